// The editor in the page: the core's Editor on the levels kept in the browser, the canvas as its
// screen, pointer events as the stylus, keys and on-screen buttons as on the desktop, HTML for
// its questions and messages, and play with keys, the pointer or the device's tilt.
import { ready, coreInstance } from './varnolt.js';
import { commentUnits } from './core.js';
import { loadTranslations, browserLanguage, translate, translateMessage, menuText, pageText, helpText } from './texts.js';
import { LevelStore, VisitStore } from './storage.js';
import { installCommands, zoomSetting, PageCommand } from './commands.js';
import { installSensors } from './sensors.js';

const DIRECTORY = '/levels/';
const PICKED_PACK = '/picked/pack.teeter';
const LEVEL_COUNT = 32;
const SCREEN = { width: 480, height: 640 };
const Command = {
  StylusPress: 1, StylusMove: 2, StylusRelease: 3, KeyRelease: 4, SelectMode: 5,
  Undo: 8, Redo: 9, StepLevel: 10, ChooseLevel: 11, ImportPack: 13, ExportPack: 14,
  LaunchGame: 15, ReloadLevel: 16, MoveLevelTo: 17, SwapLevelWith: 18, DuplicateLevelTo: 19, ClearLevel: 20,
};
// The Level menu's commands on the level files, by their buttons' values.
const LEVEL_MENU = { move: Command.MoveLevelTo, swap: Command.SwapLevelWith, duplicate: Command.DuplicateLevelTo,
                     clear: Command.ClearLevel };
const Question = { YesNoCancel: 1, LevelDialog: 2, GridDialog: 3, LevelNumber: 4, CommentDialog: 5, PackFile: 6, ChangedFile: 7 };
const VirtualKey = { ArrowUp: 0x26, ArrowDown: 0x28, Enter: 0x0d };
// PlayKey's numbers in the core.
const PLAY_KEYS = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, KeyA: 4, KeyD: 5, KeyW: 6, KeyS: 7,
                    KeyR: 8, KeyP: 9, Escape: 10, F5: 11 };
const LANGUAGE_KEY = 'varnolt-language';

const canvas = document.getElementById('screen');
const context2d = canvas.getContext('2d');
let core = null;
let store = null;
let language = 'ja';
let report = { dirty: 0, level: 1, mode: 0 };
let busy = Promise.resolve();
let play = null;

const json = (pointer) => core.resultJson(pointer);

function draw(pointer) {
  if (!pointer) return false;
  context2d.putImageData(new ImageData(core.resultView(pointer), SCREEN.width, SCREEN.height), 0, 0);
  return true;
}

// The editor's screen, with the picked item's outline and the level buttons brought up to date.
function show(pointer) {
  if (draw(pointer)) commands.followPick();
}

// Fit: whole device-pixel scales stay sharp, a screen smaller than the canvas gets a smooth
// fit. Fill: a smooth scale that fills the stage, sharp where it happens to be whole.
function fitCanvas() {
  const stage = document.getElementById('stage').getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.min(stage.width / SCREEN.width, stage.height / SCREEN.height) * ratio;
  const used = zoomSetting() === 'fit' && scale >= 1 ? Math.floor(scale) : scale;
  const whole = used >= 1 && Number.isInteger(used);
  canvas.style.width = `${(SCREEN.width * used) / ratio}px`;
  canvas.style.height = `${(SCREEN.height * used) / ratio}px`;
  canvas.classList.toggle('whole', whole);
}

function applyLanguage() {
  document.documentElement.lang = language;
  document.getElementById('language').value = language;
  for (const button of document.querySelectorAll('#buttons button[data-text], #bar button[data-text]')) {
    button.title = pageText(language, button.dataset.text);
    button.setAttribute('aria-label', button.title);
  }
  document.getElementById('level-menu-button').textContent = menuText(language, '&Level');
  for (const button of document.querySelectorAll('#level-menu button')) button.textContent = menuText(language, button.dataset.menu);
  commands.applyLanguage();
}

// ---- HTML dialogs ---------------------------------------------------------------------------

function openDialog(id) {
  const dialog = document.getElementById(id);
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(dialog.returnValue), { once: true });
    dialog.returnValue = '';
    dialog.showModal();
  });
}

function buttons(list) {
  const form = document.getElementById('question-buttons');
  form.replaceChildren(...list.map(([value, label]) => {
    const button = document.createElement('button');
    button.value = value;
    button.textContent = label;
    return button;
  }));
}

// A question in the question dialog: `text`, the elements under it, the buttons [value, label];
// `check` may refuse OK, keeping the dialog open.
async function ask(text, elements, list, check = null) {
  document.getElementById('question-text').textContent = text;
  document.getElementById('question-body').replaceChildren(...elements);
  buttons(list);
  const form = document.getElementById('question-buttons');
  const refuse = (event) => { if (event.submitter?.value === 'ok' && check && !check()) event.preventDefault(); };
  form.addEventListener('submit', refuse);
  try {
    return await openDialog('question');
  } finally {
    form.removeEventListener('submit', refuse);
  }
}

async function message(text) {
  await ask(translateMessage(language, text), [], [['ok', pageText(language, 'ok')]]);
}

function levelList(selected) {
  const select = document.createElement('select');
  select.id = 'level-list';
  select.size = 8;
  for (let i = 0; i < LEVEL_COUNT; ++i) {
    const option = new Option(`${pageText(language, 'level')} ${i + 1}`, String(i));
    option.selected = i === Math.max(0, selected);
    select.append(option);
  }
  return select;
}

// The page's answer to a question of the core, or null for Cancel.
async function answer(question) {
  const body = document.getElementById('question-body');
  const text = document.getElementById('question-text');
  body.replaceChildren();
  text.textContent = question.text ? translateMessage(language, question.text) : '';
  const t = (source) => translate(language, 'varnolt::CLevelDlg', source);
  switch (question.kind) {
  case Question.YesNoCancel: {
    buttons([['0', pageText(language, 'yes')], ['1', pageText(language, 'no')], ['2', pageText(language, 'cancel')]]);
    const choice = await openDialog('question');
    return choice === '0' || choice === '1' ? { kind: question.kind, values: [Number(choice), 0, 0] } : null;
  }
  case Question.ChangedFile: {
    buttons([['0', pageText(language, 'overwrite')], ['1', pageText(language, 'saveToLevel')], ['2', pageText(language, 'cancel')]]);
    const choice = await openDialog('question');
    return choice === '0' || choice === '1' ? { kind: question.kind, values: [Number(choice), 0, 0] } : null;
  }
  case Question.LevelDialog: {
    text.textContent = t('Level');
    const list = levelList(question.selected);
    body.append(list);
    buttons([['ok', t('OK')], ['cancel', t('Cancel')], ['exit', t('Exit Editor')], ['launch', t('Launch Teeter')],
             ['import', t('Import Level')], ['export', t('Export Level')]]);
    const choice = await openDialog('question');
    const index = Number(list.value);
    if (choice === 'ok' || choice === 'exit') return { kind: question.kind, values: [1, index, choice === 'exit' ? 1 : 0] };
    if (choice === 'launch' || choice === 'import' || choice === 'export') afterDialog = { action: choice, index };
    return null;
  }
  case Question.GridDialog: {
    const g = (source) => translate(language, 'varnolt::CGridDlg', source);
    text.textContent = g('Grid');
    const use = Object.assign(document.createElement('input'), { type: 'checkbox', checked: !!question.useGrid, id: 'grid-use' });
    const spacing = Object.assign(document.createElement('input'), { type: 'number', min: 3, max: 100, value: question.spacing, id: 'grid-spacing' });
    const label = document.createElement('label');
    label.append(use, ` ${g('Use Grid')} `);
    body.append(label, spacing);
    buttons([['ok', g('OK')], ['cancel', g('Cancel')]]);
    if (await openDialog('question') !== 'ok') return null;
    return { kind: question.kind, values: [1, use.checked ? 1 : 0, Math.min(100, Math.max(3, Number(spacing.value) || 3))] };
  }
  case Question.LevelNumber: {
    // A list rather than a number to type: a phone chooses from it without its keyboard.
    const number = document.createElement('select');
    number.id = 'level-number';
    for (let n = 1; n <= LEVEL_COUNT; ++n) number.append(new Option(`${pageText(language, 'level')} ${n}`, String(n), false, n === question.preset));
    body.append(number);
    buttons([['ok', pageText(language, 'ok')], ['cancel', pageText(language, 'cancel')]]);
    if (await openDialog('question') !== 'ok') return null;
    return { kind: question.kind, values: [1, Number(number.value), 0] };
  }
  case Question.CommentDialog: {
    const c = (source) => translate(language, 'varnolt::CCommentDlg', source);
    const caption = document.createElement('strong');
    caption.textContent = c('セット');
    const area = Object.assign(document.createElement('textarea'), { id: 'comment' });
    area.value = String.fromCharCode(...question.comment).replace(/\r\n/g, '\n');
    // 250 units as the pack keeps them, a line break being two (CR LF).
    area.addEventListener('input', () => {
      while (area.value.length + (area.value.match(/\n/g)?.length ?? 0) > 250) area.value = area.value.slice(0, -1);
    });
    body.append(caption, area);
    buttons([['ok', c('OK')], ['cancel', c('Cancel')]]);
    if (await openDialog('question') !== 'ok') return null;
    return { kind: question.kind, values: [1, 0, 0], comment: area.value };
  }
  default:
    return null;
  }
}

// ---- the editor's calls -----------------------------------------------------------------------

let afterDialog = null;

// Answers the question the command waits for (null: Cancel); the module's report comes back.
function giveAnswer(given) {
  const { kind, values, comment = '' } = given ?? { kind: 0, values: [0, 0, 0] };
  const units = commentUnits(comment);
  return json(core.withBytes(new Uint8Array(units.buffer), (pointer) =>
    core.x.vn_editor_answer(kind, ...values, pointer, units.length)));
}

// Starts a command of the editor; while it waits at a question, shows the messages so far and
// the question in HTML and answers it (with the first of `answers` of its kind where one was
// given beforehand, e.g. the pack file the page picked), until the command ends. Then saves its
// changes, shows the screen and the last messages.
async function call(command, a = 0, b = 0, answers = []) {
  const given = [...answers];
  let result = json(core.x.vn_editor_call(command, a, b));
  let close = result.close;
  while (result.question) {
    for (const text of result.messages) await message(text);
    const preset = given.findIndex((answered) => answered.kind === result.question.kind);
    const chosen = preset >= 0 ? given.splice(preset, 1)[0] : await answer(result.question);
    result = giveAnswer(chosen);
    close ||= result.close;
  }
  report = result;
  show(core.x.vn_editor_frame());
  result.changed = await saveChanges();
  for (const text of result.messages) await message(text);
  if (close) await backToStart();
  else if (result.play && core.x.vn_play_begin(0)) startPlay();
  const next = afterDialog;
  afterDialog = null;
  if (next?.action === 'launch') await call(Command.LaunchGame, next.index);
  else if (next?.action === 'import') pickPack(true);
  else if (next?.action === 'export') await exportPack(true);
  return result;
}

// One call at a time, in the order the input came.
let queued = 0;
function queue(work) {
  ++queued;
  busy = busy.then(work).catch((error) => console.error(error)).finally(() => --queued);
  return busy;
}

async function saveChanges() {
  const changes = core.takeChanges().filter((path) => path.startsWith(DIRECTORY));
  try {
    await store.write(changes.map((path) => [path.slice(DIRECTORY.length), core.getFile(path)]));
  } catch (error) {
    // The module has the changes; the browser does not: say so rather than seem saved.
    console.error(error);
    await message(pageText(language, 'storageFailed'));
  }
  return changes;
}

// Whether the pack being picked is the level dialog's import (the file input serves both). The
// level dialog's Import Level and Export Level go without the save question: the way into the
// dialog asked it already, as on the desktop.
let packFromDialog = false;

function pickPack(fromDialog) {
  packFromDialog = fromDialog;
  document.getElementById('pack-file').click();
}

async function importPackBytes(bytes, fromDialog = false) {
  core.putFile(PICKED_PACK, bytes);
  const result = await call(fromDialog ? PageCommand.DialogImportPack : Command.ImportPack, 0, 0,
                            [{ kind: Question.PackFile, values: [1, 0, 0] }]);
  core.removeFile(PICKED_PACK);
  core.takeChanges();
  // The level shown was replaced: it is shown as imported.
  if (result.changed.includes(`${DIRECTORY}${report.level}.txt`)) await call(Command.ReloadLevel);
}

async function exportPack(fromDialog = false) {
  // A download is always a new file: nothing of an older pack is kept.
  core.removeFile(PICKED_PACK);
  await call(fromDialog ? PageCommand.DialogExportPack : Command.ExportPack, 0, 0, [{ kind: Question.PackFile, values: [1, 0, 0] }]);
  const bytes = core.getFile(PICKED_PACK);
  core.removeFile(PICKED_PACK);
  core.takeChanges();
  if (bytes) download(bytes, 'levels.teeter');
}

// The save question as before another level, then the current level's file: false when the
// user cancelled.
async function settleCurrentLevel() {
  const result = await call(Command.StepLevel, 0);
  return !result.dirty;
}

// A level file in place of the current level's, kept whole as a copied file would be.
async function importLevelFile(bytes) {
  if (!(await settleCurrentLevel())) return;
  core.writeFile(`${DIRECTORY}${report.level}.txt`, bytes);
  await call(Command.ReloadLevel);
}

async function exportLevelFile() {
  if (!(await settleCurrentLevel())) return;
  const bytes = core.getFile(`${DIRECTORY}${report.level}.txt`) ?? new Uint8Array(0);
  download(bytes, `${report.level}.txt`);
}

function download(bytes, name) {
  const link = Object.assign(document.createElement('a'), {
    href: URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' })),
    download: name,
  });
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// ---- start, help and storage ------------------------------------------------------------------

// The example levels in one request: file name -> the file's bytes in hex.
async function fetchExamples() {
  const response = await fetch('examples.json');
  if (!response.ok) return [];
  const bytes = (hex) => Uint8Array.from(hex.match(/../g) ?? [], (pair) => parseInt(pair, 16));
  return Object.entries(await response.json()).map(([name, hex]) => [name, bytes(hex)]);
}
// A first visit fetches the examples while the module and the storage load, rather than after.
const FILLED_KEY = 'varnolt-filled';
const earlyExamples = localStorage.getItem(FILLED_KEY) ? null : fetchExamples().catch(() => []);

async function fillDirectory() {
  let files = await store.readAll();
  if (files.size === 0) {
    const examples = await (earlyExamples ?? fetchExamples());
    await store.write(examples);
    files = await store.readAll();
  }
  if (store instanceof LevelStore) localStorage.setItem(FILLED_KEY, '1');
  for (const [name, bytes] of files) core.putFile(DIRECTORY + name, bytes);
  core.takeChanges();
}

async function showHelp() {
  document.getElementById('help-caption').textContent = translate(language, 'varnolt::CHelpDlg', 'About');
  document.getElementById('help-text').textContent = helpText(language);
  document.getElementById('help-ok').textContent = translate(language, 'varnolt::CHelpDlg', 'OK');
  await openDialog('help');
}

async function openEditor() {
  report = json(core.x.vn_editor_open(language === 'en' ? 1 : 0));
  show(core.x.vn_editor_frame());
  for (const text of report.messages) await message(text);
  await saveChanges();
  document.body.dataset.ready = 'editor';
}

async function backToStart() {
  document.body.dataset.ready = 'help';
  await showHelp();
  await openEditor();
}

async function otherTabChanged(names) {
  const files = await store.read(names);
  for (const [name, bytes] of files) {
    if (bytes) core.putFile(DIRECTORY + name, new Uint8Array(bytes));
    else core.removeFile(DIRECTORY + name);
  }
  core.takeChanges();
  await commands.followOtherTab(names);
}

// ---- play ---------------------------------------------------------------------------------------

function startPlay() {
  play = { last: performance.now(), frame: 0 };
  sensors.started();
  document.body.dataset.playing = 'true';
  // The outline goes while the ball runs; the level and its buttons stay as they are, so the
  // frames only draw.
  commands.followPick();
  const tick = (now) => {
    if (!play) return;
    play.state = json(core.x.vn_play_advance((now - play.last) * 1e6));
    play.last = now;
    draw(core.x.vn_play_frame());
    play.frame = requestAnimationFrame(tick);
  };
  play.frame = requestAnimationFrame(tick);
}

function endPlay() {
  if (!play) return;
  cancelAnimationFrame(play.frame);
  sensors.ended();
  play = null;
  core.x.vn_play_end();
  delete document.body.dataset.playing;
  show(core.x.vn_editor_frame());
}

// Play on the level as it is, from its ball start or from screen point `start`.
async function beginPlay(start = null) {
  // iOS asks for the sensor only after a tap, and only over HTTPS.
  await sensors.askPermission();
  if (start ? core.x.vn_play_begin_at(...start) : core.x.vn_play_begin(1)) startPlay();
}

const sensors = installSensors({
  deviceTilted: (right, down, calibrate) => core.x.vn_play_device(right, down, calibrate ? 1 : 0),
  showNote: (text) => commands.showNote(text),
  text: (key) => pageText(language, key),
});
document.getElementById('calibrate').addEventListener('click', () => sensors.calibrate());
// The level dialog's Launch Teeter starts play too: the sensors are asked for in its click.
document.getElementById('question-buttons').addEventListener('click', (event) => {
  if (event.target.value === 'launch') sensors.askPermission();
});

// ---- input --------------------------------------------------------------------------------------

function screenPoint(event) {
  const rect = canvas.getBoundingClientRect();
  const x = Math.floor(((event.clientX - rect.left) * SCREEN.width) / rect.width);
  const y = Math.floor(((event.clientY - rect.top) * SCREEN.height) / rect.height);
  return [Math.min(SCREEN.width - 1, Math.max(0, x)), Math.min(SCREEN.height - 1, Math.max(0, y))];
}

let stylusDown = false;
canvas.addEventListener('pointerdown', (event) => {
  if (!core || event.button > 0) return;
  event.preventDefault();
  canvas.setPointerCapture(event.pointerId);
  const [x, y] = screenPoint(event);
  if (play) { core.x.vn_play_pointer(0, x, y); return; }
  stylusDown = true;
  queue(() => call(Command.StylusPress, x, y));
});
canvas.addEventListener('pointermove', (event) => {
  if (!play && !stylusDown) return;
  const [x, y] = screenPoint(event);
  if (play) core.x.vn_play_pointer(1, x, y);
  else queue(() => call(Command.StylusMove, x, y));
});
for (const type of ['pointerup', 'pointercancel']) {
  canvas.addEventListener(type, (event) => {
    if (play) { core.x.vn_play_pointer(2, 0, 0); return; }
    if (!stylusDown) return;
    stylusDown = false;
    const [x, y] = screenPoint(event);
    queue(() => call(Command.StylusRelease, x, y));
  });
}

const keysDown = new Set();
const anyDialogOpen = () => document.querySelector('dialog[open]') !== null;

document.addEventListener('keydown', (event) => {
  if (!core || anyDialogOpen() || document.body.dataset.ready !== 'editor') return;
  if (play) {
    const key = PLAY_KEYS[event.code];
    if (key === undefined) return;
    event.preventDefault();
    if (!event.repeat && core.x.vn_play_key(key, 1)) endPlay();
    return;
  }
  const control = event.ctrlKey || event.metaKey;
  if (event.key in VirtualKey) keysDown.add(event.key);
  let handled = true;
  if (event.key === 'F5') beginPlay();
  else if (control && event.key.toLowerCase() === 'z' && !event.shiftKey) queue(() => call(Command.Undo));
  else if (control && (event.key.toLowerCase() === 'y' || (event.key.toLowerCase() === 'z' && event.shiftKey))) queue(() => call(Command.Redo));
  else if (event.key === 'PageUp') queue(() => call(Command.StepLevel, -1));
  else if (event.key === 'PageDown') queue(() => call(Command.StepLevel, 1));
  else if (!control && event.key >= '1' && event.key <= '6') queue(() => call(Command.SelectMode, Number(event.key) - 1));
  else handled = event.key in VirtualKey;
  if (handled) event.preventDefault();
});
document.addEventListener('keyup', (event) => {
  if (!core || anyDialogOpen() || document.body.dataset.ready !== 'editor') return;
  if (play) {
    const key = PLAY_KEYS[event.code];
    if (key !== undefined) core.x.vn_play_key(key, 0);
    return;
  }
  // The desktop's view acts on these when the key goes up; the Enter that closed a dialog went
  // down in the dialog, not here.
  const virtualKey = VirtualKey[event.key];
  if (virtualKey && keysDown.delete(event.key) && !event.ctrlKey) queue(() => call(Command.KeyRelease, virtualKey));
});

const buttonCommands = {
  'previous-mode': () => call(Command.KeyRelease, VirtualKey.ArrowUp),
  'next-mode': () => call(Command.KeyRelease, VirtualKey.ArrowDown),
  enter: () => call(Command.KeyRelease, VirtualKey.Enter),
  undo: () => call(Command.Undo),
  redo: () => call(Command.Redo),
};
for (const [id, run] of Object.entries(buttonCommands))
  document.getElementById(id).addEventListener('click', () => { if (core && !play) queue(run); });
// The desktop's Level menu, from a button for the pointer or a thumb.
const levelMenu = document.getElementById('level-menu');
levelMenu.addEventListener('click', (event) => { if (event.target === levelMenu) levelMenu.close(''); });
document.getElementById('level-menu-button').addEventListener('click', () => {
  if (!core || play || document.body.dataset.ready !== 'editor') return;
  queue(async () => {
    const command = LEVEL_MENU[await openDialog('level-menu')];
    if (command) await call(command);
  });
});
document.getElementById('play').addEventListener('click', () => {
  if (!core) return;
  if (play) endPlay();
  else beginPlay();
});

document.getElementById('pack-file').addEventListener('change', async (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  const fromDialog = packFromDialog;
  packFromDialog = false;
  if (file) queue(async () => importPackBytes(new Uint8Array(await file.arrayBuffer()), fromDialog));
});
document.getElementById('level-file').addEventListener('change', async (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (file && !play) queue(async () => importLevelFile(new Uint8Array(await file.arrayBuffer())));
});
document.getElementById('import-level-file').addEventListener('click', () => {
  if (core && !play && document.body.dataset.ready === 'editor') document.getElementById('level-file').click();
});
document.getElementById('export-level-file').addEventListener('click', () => {
  if (core && !play && document.body.dataset.ready === 'editor') queue(exportLevelFile);
});
document.addEventListener('dragover', (event) => event.preventDefault());
document.addEventListener('drop', (event) => {
  event.preventDefault();
  if (!core || play || document.body.dataset.ready !== 'editor') return;
  const files = [...(event.dataTransfer?.files ?? [])];
  const pack = files.find((f) => f.name.toLowerCase().endsWith('.teeter'));
  const level = files.find((f) => f.name.toLowerCase().endsWith('.txt'));
  if (pack) queue(async () => importPackBytes(new Uint8Array(await pack.arrayBuffer())));
  else if (level) queue(async () => importLevelFile(new Uint8Array(await level.arrayBuffer())));
});

document.getElementById('language').addEventListener('change', (event) => {
  language = event.target.value;
  localStorage.setItem(LANGUAGE_KEY, language);
  applyLanguage();
  if (core && document.body.dataset.ready === 'editor') {
    core.x.vn_editor_set_language(language === 'en' ? 1 : 0);
    show(core.x.vn_editor_frame());
  }
});

window.addEventListener('beforeunload', (event) => {
  if (report.dirty) {
    event.preventDefault();
    event.returnValue = '';
  }
});
window.addEventListener('resize', fitCanvas);

// For tests and embedding: what the page is doing.
window.varnoltPage = {
  state: () => ({ ...report, playing: !!play, run: play?.state ?? null, ready: document.body.dataset.ready ?? null,
                  idle: queued === 0 && !document.querySelector('dialog[open]') }),
};

async function start() {
  fitCanvas();
  language = localStorage.getItem(LANGUAGE_KEY) ?? browserLanguage();
  applyLanguage();
  // The module, the texts and the storage load side by side.
  const [, , , opened] = await Promise.all([ready, loadTranslations('varnolt_en.ts', 'en'), loadTranslations('varnolt_ja.ts', 'ja'),
                                            LevelStore.open().catch(() => null)]);
  core = coreInstance();
  applyLanguage();
  store = opened ?? new VisitStore();
  if (!opened) await message(pageText(language, 'noStorage'));
  store.onOtherTabChange((names) => queue(() => otherTabChanged(names)));
  await fillDirectory();
  document.body.dataset.ready = 'help';
  await showHelp();
  await openEditor();
}

const commands = installCommands({
  canvas, call, queue, Command, json, openDialog, ask, message, exportPack: () => exportPack(false), pickPack, showHelp, fitCanvas, screenPoint,
  beginPlay: (start) => { if (!play) beginPlay(start); },
  core: () => core, language: () => language, state: () => report, playing: () => !!play,
});

start();
