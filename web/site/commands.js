// The desktop's menu commands on the page: the menus (one sheet that a thumb reaches on a phone),
// Save, Choose/Previous/Next Level, Coordinates…, Delete, Deselect, the clipboard, nudging with
// Ctrl+arrows, the right-click (long-press) item menu, Grid…, Zoom, Play From Pointer, the
// picked item's outline and the notes the desktop shows in its status bar.
import { translate, labelText, pageText } from './texts.js';

// The module's numbers of these commands (PageCommands.cpp).
export const PageCommand = {
  Save: 101, DeletePicked: 102, Deselect: 103, Nudge: 104, CommitEdit: 105, PickAt: 106, SetCoordinates: 107,
  Paste: 108, ChangeGrid: 109, FollowLevel: 110, DialogImportPack: 111, DialogExportPack: 112,
};
// ItemKind's numbers in the core.
const Item = { None: 0, Ball: 1, Goal: 2, Hole: 3, Wall: 4 };
const LEVEL_COUNT = 32;
const SCREEN = { width: 480, height: 640 };
const MAX_WALLS = 100;
const MAX_HOLES = 100;
const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;
// As the desktop's status bar: a note stays this long.
const NOTE_MILLISECONDS = 4000;
// A finger held this long without moving this far (CSS pixels) is a right click.
const LONG_PRESS_MILLISECONDS = 500;
const LONG_PRESS_SLOP = 8;
// The item menu's room, and how far from a finger it opens (CSS pixels).
const ITEM_MENU_SIZE = { width: 200, height: 120 };
const FINGER_OFFSET = 24;
const ZOOM_KEY = 'varnolt-zoom';
const MENUS = 'varnolt::MainMenus';
const CLIPBOARD = 'varnolt::ClipboardActions';
const COORDINATES = 'varnolt::CCoordinatesDlg';
// The picked item's outline keeps clear of it by this many CSS pixels, as the desktop's.
const OUTLINE_GAP = 3;

// The menus of the desktop, as far as the page has them: [title, [command, text, context, keys]].
const MENU = [
  ['&File', [['save', '&Save', MENUS, 'Ctrl+S'], ['importPack', '&Import Pack…'], ['exportPack', '&Export Pack…']]],
  ['&Edit', [['undo', '&Undo', MENUS, 'Ctrl+Z'], ['redo', '&Redo', MENUS, 'Ctrl+Y'],
             ['copy', '&Copy', CLIPBOARD, 'Ctrl+C'], ['copyLevel', 'Copy &Level', CLIPBOARD, 'Ctrl+Shift+C'],
             ['paste', '&Paste', CLIPBOARD, 'Ctrl+V'], ['coordinates', '&Coordinates…'], ['delete', '&Delete', MENUS, 'Del'],
             ['deselect', 'De&select', MENUS, 'Esc']]],
  ['&Level', [['chooseLevel', '&Choose Level…'], ['previousLevel', '&Previous Level', MENUS, 'PgUp'],
              ['nextLevel', '&Next Level', MENUS, 'PgDn'], ['moveLevelTo', '&Move Level To…'], ['swapLevelWith', '&Swap With…'],
              ['duplicateLevelTo', '&Duplicate To…'], ['clearLevel', 'C&lear Level']]],
  ['&View', [['grid', '&Grid…'], ['fullScreen', '&Full Screen', MENUS, 'F11'], ['zoomFit', '&Fit (Sharp)'],
             ['zoomFill', 'F&ill (Smooth)']]],
  ['&Play', [['play', 'Pl&ay', MENUS, 'F5'], ['playFromPointer', 'Play From &Pointer', MENUS, 'Shift+F5']]],
  ['&Help', [['howToUse', '&How to Use']]],
];

export function zoomSetting() {
  return localStorage.getItem(ZOOM_KEY) === 'fill' ? 'fill' : 'fit';
}

// `page` is what page.js lends: its core, its call and queue, its dialogs and its state.
export function installCommands(page) {
  const { canvas, call, queue, Command, json, ask } = page;
  const core = () => page.core();
  const language = () => page.language();
  const ready = () => core() && !page.playing() && document.body.dataset.ready === 'editor';
  const dialogOpen = () => document.querySelector('dialog[open]') !== null;
  const format = (text, ...values) => values.reduce((t, v, i) => t.replace(`%${i + 1}`, String(v)), text);
  const clipboardText = (source, ...values) => format(translate(language(), CLIPBOARD, source), ...values);
  const picked = () => json(core().x.vn_page_picked());
  // Where the pointer was last over the canvas, for Paste and Play From Pointer.
  let pointer = null;

  // ---- the note, the desktop's status bar message --------------------------------------------

  const note = document.getElementById('note');
  let noteTimer = 0;
  function showNote(text) {
    note.textContent = text;
    note.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { note.hidden = true; }, NOTE_MILLISECONDS);
  }

  // ---- the pick's outline, drawn over the canvas, never into it -------------------------------

  const outline = document.getElementById('pick');
  const chooseLevel = document.getElementById('choose-level');
  const previousLevel = document.getElementById('previous-level');
  const nextLevel = document.getElementById('next-level');
  function followPick() {
    const { level } = page.state();
    chooseLevel.textContent = String(level);
    previousLevel.disabled = level <= 1;
    nextLevel.disabled = level >= LEVEL_COUNT;
    const box = core() && !page.playing() && document.body.dataset.ready === 'editor' ? picked().box : null;
    if (!box) {
      outline.hidden = true;
      return;
    }
    const [left, top, right, bottom, round] = box;
    const rect = canvas.getBoundingClientRect();
    // The outline stands in the canvas's stage (its containing block), hidden or not.
    const stage = canvas.parentElement.getBoundingClientRect();
    const sx = rect.width / SCREEN.width;
    const sy = rect.height / SCREEN.height;
    // Far outside the screen the outline stops a little beyond its edge.
    const clamp = (v, limit) => Math.min(limit + 64, Math.max(-64, v));
    const x0 = clamp(left, SCREEN.width) * sx - OUTLINE_GAP;
    const y0 = clamp(top, SCREEN.height) * sy - OUTLINE_GAP;
    const x1 = clamp(right, SCREEN.width) * sx + OUTLINE_GAP;
    const y1 = clamp(bottom, SCREEN.height) * sy + OUTLINE_GAP;
    Object.assign(outline.style, {
      left: `${rect.left - stage.left + x0}px`, top: `${rect.top - stage.top + y0}px`,
      width: `${x1 - x0}px`, height: `${y1 - y0}px`, borderRadius: round ? '50%' : '0',
    });
    outline.hidden = false;
  }
  window.addEventListener('resize', followPick);

  // ---- the commands ----------------------------------------------------------------------------

  async function pageCall(command, a = 0, b = 0) {
    const result = await call(command, a, b);
    return { ...result, outcome: json(core().x.vn_page_outcome()) };
  }

  const pointerOrCentre = () => pointer ?? [SCREEN.width / 2, SCREEN.height / 2];

  // The desktop puts plain text on the clipboard; a browser without the Clipboard API (or one
  // that refuses it) gets it through a selected text area. False when neither took it.
  async function writeClipboard(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch {
      const area = Object.assign(document.createElement('textarea'), { value: text });
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.append(area);
      area.select();
      const copied = document.execCommand('copy');
      area.remove();
      return copied;
    }
  }

  // The clipboard's text; where the browser gives none, the user pastes it into a text area.
  async function readClipboard() {
    try {
      const text = await navigator.clipboard.readText();
      if (typeof text === 'string') return text;
    } catch { /* asked below */ }
    const area = Object.assign(document.createElement('textarea'), { id: 'paste-text' });
    const result = await ask(pageText(language(), 'pasteHere'), [area],
      [['ok', pageText(language(), 'ok')], ['cancel', pageText(language(), 'cancel')]]);
    return result === 'ok' ? area.value : null;
  }

  async function copy(wholeLevel) {
    const copied = json(core().x.vn_page_copy(wholeLevel ? 1 : 0));
    if (!wholeLevel && !copied.text) {
      showNote(clipboardText('Nothing to copy: pick an item first.'));
      return;
    }
    if (!(await writeClipboard(copied.text))) {
      showNote(pageText(language(), 'clipboardRefused'));
      return;
    }
    showNote(wholeLevel ? clipboardText('Copied level %1: ball start, goal, %2 walls, %3 holes', copied.level, copied.walls, copied.holes)
                        : clipboardText('Copied %1', copied.text));
  }

  async function paste(text, [x, y]) {
    if (text == null) return;
    core().withText(text, (p, n) => core().x.vn_page_stage_text(p, n));
    const { outcome } = await pageCall(PageCommand.Paste, x, y);
    switch (outcome.paste) {
    case 'pasted': showNote(clipboardText('Pasted at (%1, %2)', x, y)); break;
    case 'noItems': showNote(clipboardText('Nothing pasted: the clipboard holds no item line such as W 100 200 140 216.')); break;
    case 'tooManyWalls': await page.message(clipboardText('Nothing pasted: the level would hold %1 walls, and it holds at most %2.', outcome.walls, MAX_WALLS)); break;
    case 'tooManyHoles': await page.message(clipboardText('Nothing pasted: the level would hold %1 holes, and it holds at most %2.', outcome.holes, MAX_HOLES)); break;
    case 'outOfRange': showNote(clipboardText('Nothing pasted: moved to the pointer, the items\' numbers would not fit.')); break;
    default: break;
    }
  }

  // A whole number as the desktop's field takes it: blanks around it, a sign, decimal digits,
  // within 32 bits.
  function readInteger(text) {
    const trimmed = text.trim();
    if (!/^[+-]?\d+$/.test(trimmed)) return null;
    const value = Number(trimmed);
    return value >= INT32_MIN && value <= INT32_MAX ? value : null;
  }

  // The desktop's Coordinates dialog for the picked item.
  async function editCoordinates() {
    const item = picked();
    if (item.kind === Item.None) return;
    const t = (source) => translate(language(), COORDINATES, source);
    const names = item.values.length === 4 ? ['&left:', '&top:', '&right:', '&bottom:'] : ['&x:', '&y:'];
    const fields = item.values.map((value, i) => Object.assign(document.createElement('input'),
      { type: 'text', inputMode: 'numeric', value: String(value), id: `coordinate-${i}` }));
    const rows = fields.map((field, i) => {
      const label = document.createElement('label');
      label.className = 'field';
      label.append(labelText(language(), COORDINATES, names[i]), field);
      return label;
    });
    const refused = document.createElement('p');
    refused.id = 'coordinates-refused';
    refused.setAttribute('role', 'alert');
    // OK with a field that is no 32-bit whole number says so and stays, as the desktop's.
    const check = () => {
      const bad = fields.find((field) => readInteger(field.value) === null);
      if (!bad) return true;
      refused.textContent = format(translate(language(), 'varnolt::ValidationMessages', 'Please enter an integer between %1 and %2.'),
                                   INT32_MIN, INT32_MAX);
      bad.focus();
      bad.select();
      return false;
    };
    const choice = await ask(t('Coordinates'), [...rows, refused],
      [['ok', labelText(language(), COORDINATES, '&OK')], ['cancel', labelText(language(), COORDINATES, '&Cancel')]], check);
    if (choice !== 'ok') return;
    const values = fields.map((field) => readInteger(field.value));
    core().x.vn_page_stage_values(values.length, ...values, 0, 0, 0, 0);
    await pageCall(PageCommand.SetCoordinates);
  }

  function playFromPointer() {
    const [x, y] = pointer ?? [];
    page.beginPlay(pointer ? [x, y] : null);
  }

  // ---- the menus ----------------------------------------------------------------------------

  const state = () => page.state();
  const enabled = {
    undo: () => state().canUndo,
    redo: () => state().canRedo,
    copy: () => picked().kind !== Item.None,
    coordinates: () => picked().kind !== Item.None,
    delete: () => [Item.Hole, Item.Wall].includes(picked().kind),
    previousLevel: () => state().level > 1,
    nextLevel: () => state().level < LEVEL_COUNT,
  };
  const run = {
    save: () => call(PageCommand.Save),
    importPack: () => page.pickPack(false),
    exportPack: () => page.exportPack(),
    undo: () => call(Command.Undo),
    redo: () => call(Command.Redo),
    copy: () => copy(false),
    copyLevel: () => copy(true),
    paste: async () => paste(await readClipboard(), pointerOrCentre()),
    coordinates: editCoordinates,
    delete: () => call(PageCommand.DeletePicked),
    deselect: () => call(PageCommand.Deselect),
    chooseLevel: () => call(Command.ChooseLevel),
    previousLevel: () => call(Command.StepLevel, -1),
    nextLevel: () => call(Command.StepLevel, 1),
    moveLevelTo: () => call(Command.MoveLevelTo),
    swapLevelWith: () => call(Command.SwapLevelWith),
    duplicateLevelTo: () => call(Command.DuplicateLevelTo),
    clearLevel: () => call(Command.ClearLevel),
    grid: () => call(PageCommand.ChangeGrid),
    // The browser's full screen: on a phone the whole screen for the canvas, as on the desktop.
    fullScreen: () => (document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen?.())
      ?.catch?.(() => {}),
    zoomFit: () => setZoom('fit'),
    zoomFill: () => setZoom('fill'),
    play: () => page.beginPlay(null),
    playFromPointer,
    howToUse: () => page.showHelp(),
  };

  function setZoom(zoom) {
    localStorage.setItem(ZOOM_KEY, zoom);
    page.fitCanvas();
    followPick();
  }

  const menu = document.getElementById('menu');
  const menuCommands = document.getElementById('menu-commands');
  // A press beside a menu closes it; not a click, which the finger that opened it makes as it
  // lifts.
  const closeOnBackdrop = (dialog) => dialog.addEventListener('pointerdown', (event) => { if (event.target === dialog) dialog.close(''); });
  closeOnBackdrop(menu);
  function buildMenu() {
    const entries = [];
    for (const [title, commands] of MENU) {
      const heading = document.createElement('h2');
      heading.textContent = labelText(language(), MENUS, title);
      entries.push(heading);
      for (const [name, text, context = MENUS, keys] of commands) {
        const button = document.createElement('button');
        button.value = name;
        button.dataset.command = name;
        const label = document.createElement('span');
        label.textContent = labelText(language(), context, text);
        button.append(label);
        if (keys) {
          const hint = document.createElement('kbd');
          hint.textContent = keys;
          button.append(hint);
        }
        if (name === 'zoomFit' || name === 'zoomFill') button.setAttribute('aria-checked', String(zoomSetting() === name.slice(4).toLowerCase()));
        if (name === 'fullScreen') button.setAttribute('aria-checked', String(document.fullscreenElement !== null));
        button.disabled = enabled[name] ? !enabled[name]() : false;
        entries.push(button);
      }
    }
    menuCommands.replaceChildren(...entries);
  }

  document.getElementById('menu-button').addEventListener('click', () => {
    if (!ready() || dialogOpen()) return;
    queue(async () => {
      buildMenu();
      const name = await page.openDialog('menu');
      if (run[name]) await run[name]();
    });
  });

  // The Level buttons: the level dialog, the previous and the next level.
  document.getElementById('choose-level').addEventListener('click', () => { if (ready()) queue(run.chooseLevel); });
  document.getElementById('previous-level').addEventListener('click', () => { if (ready()) queue(run.previousLevel); });
  document.getElementById('next-level').addEventListener('click', () => { if (ready()) queue(run.nextLevel); });

  // ---- the right-click menu: the item under the pointer -----------------------------------------

  const itemMenu = document.getElementById('item-menu');
  closeOnBackdrop(itemMenu);
  async function openItemMenu([x, y], clientX, clientY) {
    await call(PageCommand.PickAt, x, y);
    const item = picked();
    if (item.kind === Item.None) return;
    const [coordinates, remove] = itemMenu.querySelectorAll('button');
    coordinates.textContent = labelText(language(), MENUS, '&Coordinates…');
    remove.textContent = labelText(language(), MENUS, '&Delete');
    // Delete Item removes holes and walls; the ball start and the goal always stay.
    remove.disabled = !enabled.delete();
    // Beside a finger rather than under it.
    const offset = lastPointerType === 'touch' ? FINGER_OFFSET : 0;
    itemMenu.style.left = `${Math.max(0, Math.min(clientX + offset, window.innerWidth - ITEM_MENU_SIZE.width))}px`;
    itemMenu.style.top = `${Math.max(0, Math.min(clientY - (offset ? ITEM_MENU_SIZE.height + offset : 0), window.innerHeight - ITEM_MENU_SIZE.height))}px`;
    const choice = await page.openDialog('item-menu');
    if (choice === 'coordinates') await editCoordinates();
    else if (choice === 'delete') await call(PageCommand.DeletePicked);
  }

  let touch = null;  // a finger down, not yet a stylus press or a right click
  canvas.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    // A finger's long press is timed here; the browser's own is not used.
    if (!ready() || touch || lastPointerType === 'touch') return;
    const at = page.screenPoint(event);
    queue(() => openItemMenu(at, event.clientX, event.clientY));
  });

  // A finger becomes the stylus once it moves or lifts; held still it opens the item menu. The
  // press goes to the editor where the finger went down, so drawing starts where it touched.
  let lastPointerType = 'mouse';
  const stage = canvas.parentElement;
  stage.addEventListener('pointerdown', (event) => {
    lastPointerType = event.pointerType;
    if (event.target !== canvas || event.pointerType !== 'touch' || !ready()) return;
    event.stopPropagation();
    // One finger is the stylus; another meanwhile does nothing.
    if (!event.isPrimary) return;
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    const at = page.screenPoint(event);
    pointer = at;
    touch = { id: event.pointerId, at, clientX: event.clientX, clientY: event.clientY, pressed: false };
    touch.timer = setTimeout(() => {
      const held = touch;
      touch = null;
      if (held) queue(() => openItemMenu(held.at, held.clientX, held.clientY));
    }, LONG_PRESS_MILLISECONDS);
  }, true);
  const press = (held) => {
    clearTimeout(held.timer);
    if (!held.pressed) {
      held.pressed = true;
      queue(() => call(Command.StylusPress, ...held.at));
    }
  };
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType !== 'touch' || page.playing()) {
      if (!page.playing()) pointer = page.screenPoint(event);
      return;
    }
    if (!touch || event.pointerId !== touch.id) return;
    const at = page.screenPoint(event);
    pointer = at;
    if (!touch.pressed && Math.hypot(event.clientX - touch.clientX, event.clientY - touch.clientY) < LONG_PRESS_SLOP) return;
    press(touch);
    queue(() => call(Command.StylusMove, ...at));
  });
  for (const type of ['pointerup', 'pointercancel']) {
    canvas.addEventListener(type, (event) => {
      if (!touch || event.pointerId !== touch.id) return;
      const held = touch;
      touch = null;
      press(held);
      const at = page.screenPoint(event);
      queue(() => call(Command.StylusRelease, ...at));
    });
  }

  // ---- keys ------------------------------------------------------------------------------------

  // Ctrl+arrows nudge the picked item; a held key repeats, the whole hold one undo step.
  const NUDGE = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  const nudging = new Set();
  const endNudge = () => {
    if (nudging.size === 0) return;
    nudging.clear();
    queue(() => call(PageCommand.CommitEdit));
  };
  window.addEventListener('blur', endNudge);

  window.addEventListener('keydown', (event) => {
    if (!ready() || dialogOpen()) return;
    const control = event.ctrlKey || event.metaKey;
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    let work = null;
    if (NUDGE[event.key] && control) {
      nudging.add(event.key);
      work = () => call(PageCommand.Nudge, ...NUDGE[event.key]);
    } else if (control && !event.shiftKey && key === 's') work = run.save;
    else if (control && event.shiftKey && key === 'c') work = run.copyLevel;
    else if (control && !event.shiftKey && key === 'c') work = run.copy;
    else if (!control && event.key === 'Delete') work = run.delete;
    else if (!control && event.key === 'Escape') work = run.deselect;
    else if (event.shiftKey && event.key === 'F5') { event.preventDefault(); event.stopImmediatePropagation(); playFromPointer(); return; }
    if (!work) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (!event.repeat || nudging.has(event.key)) queue(work);
  }, true);
  window.addEventListener('keyup', (event) => {
    if (!nudging.has(event.key)) return;
    event.stopImmediatePropagation();
    nudging.delete(event.key);
    queue(() => call(PageCommand.CommitEdit));
  }, true);
  // Ctrl+V: the browser hands the text to the page with the paste, no permission needed.
  document.addEventListener('paste', (event) => {
    if (!ready() || dialogOpen()) return;
    event.preventDefault();
    const text = event.clipboardData?.getData('text/plain') ?? '';
    queue(() => paste(text, pointerOrCentre()));
  });

  function applyLanguage() {
    const title = (id, context, source) => {
      const button = document.getElementById(id);
      button.title = labelText(language(), context, source);
      button.setAttribute('aria-label', button.title);
    };
    title('choose-level', MENUS, '&Choose Level…');
    title('previous-level', MENUS, '&Previous Level');
    title('next-level', MENUS, '&Next Level');
  }

  // What another tab changed: a level moved elsewhere is followed there, as the desktop follows
  // another program's move, with its note; else the level is read again unless this tab holds
  // unsaved changes of its own.
  async function followOtherTab(names) {
    const { level } = state();
    if (!names.includes(`${level}.txt`)) return;
    const { outcome } = await pageCall(PageCommand.FollowLevel);
    if (outcome.follow === 'moved')
      showNote(format(translate(language(), 'Varnolt', 'Level %1 moved to %2 by another program'), outcome.from, outcome.to));
    else if (outcome.follow === 'changed' && !state().dirty) await call(Command.ReloadLevel);
  }

  return { followPick, applyLanguage, followOtherTab, showNote };
}
