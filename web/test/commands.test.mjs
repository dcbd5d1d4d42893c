// The desktop's menu commands on the page: keys, the menus, the item menu, the clipboard, the
// coordinates dialog, zoom, play from the pointer, a finger as the stylus, and following a
// level that another tab moved.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { examples } from './harness.mjs';
import { PHONE, canvasDigest, pagePoint, pageState, secondTab, storedLevel, toolDigest, withEditorPage } from './editor-page.mjs';

const LEVEL_1 = readFileSync(join(examples, '1.txt'), 'latin1');
// Level 1 as the editor writes it, with `wall` in place of its one wall.
const level1With = (...walls) => `B 240 80\r\nE 240 560\r\n${walls.map((w) => `W ${w}\r\n`).join('')}`;
const idle = (page) => page.waitForFunction(() => window.varnoltPage.state().idle);
const dialogOpen = (page) => page.evaluate(() => document.querySelector('dialog[open]')?.id ?? null);

async function click(page, x, y, options) {
  await page.mouse.click(...(await pagePoint(page, x, y)), options);
}

// The picked item's outline against the item's screen rectangle [left, top, right, bottom].
async function outlineAround(page, [left, top, right, bottom]) {
  const box = await page.locator('#pick').boundingBox();
  const screen = await page.locator('#screen').boundingBox();
  const sx = screen.width / 480, sy = screen.height / 640;
  assert.ok(box, 'the outline shows');
  assert.ok(box.x < screen.x + left * sx && box.x + box.width > screen.x + right * sx, JSON.stringify(box));
  assert.ok(box.y < screen.y + top * sy && box.y + box.height > screen.y + bottom * sy, JSON.stringify(box));
  assert.ok(box.x > screen.x + left * sx - 10 && box.y + box.height < screen.y + bottom * sy + 10, JSON.stringify(box));
}

async function menuCommand(page, command, tap = false) {
  await (tap ? page.tap('#menu-button') : page.click('#menu-button'));
  await page.waitForSelector('#menu[open]');
  await (tap ? page.tap(`#menu button[value="${command}"]`) : page.click(`#menu button[value="${command}"]`));
}

test('keys as on the desktop: Ctrl+arrows nudge the picked item, Ctrl+S saves, Delete removes it, Esc deselects', async () => {
  await withEditorPage(undefined, async ({ page }) => {
    assert.ok(!(await page.isVisible('#pick')));
    await click(page, 240, 320);
    await idle(page);
    await outlineAround(page, [120, 312, 360, 328]);
    // The outline lies over the canvas: its pixels are the tool's.
    assert.equal(await canvasDigest(page), toolDigest([join(examples, '1.txt'), '--language', 'en']));
    // Each press one step; held, Ctrl's arrows repeat and the hold is one step.
    await page.keyboard.down('Control');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.down('ArrowDown');
    await page.keyboard.down('ArrowDown');  // a repeat
    await page.keyboard.up('ArrowDown');
    await page.keyboard.up('Control');
    await idle(page);
    // The arrows moved the item, not the mode.
    assert.equal((await pageState(page)).mode, 0);
    await outlineAround(page, [121, 314, 361, 330]);
    await page.keyboard.press('Control+z');
    await idle(page);
    await page.keyboard.press('Control+s');
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 0 && window.varnoltPage.state().idle);
    assert.equal(await storedLevel(page, 1), level1With('121 312 361 328'));

    await page.keyboard.press('Delete');
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 1);
    assert.ok(!(await page.isVisible('#pick')));
    await page.keyboard.press('Control+z');
    await click(page, 240, 80);  // the ball start: picked, and not deleted
    await idle(page);
    await page.keyboard.press('Delete');
    await page.keyboard.press('Escape');
    await idle(page);
    assert.ok(!(await page.isVisible('#pick')));
    await page.keyboard.press('Control+s');
    await idle(page);
    assert.equal(await storedLevel(page, 1), level1With('121 312 361 328'));
  });
});

test('the item menu of a right click, and the coordinates dialog with the desktop\'s limits', async () => {
  await withEditorPage(undefined, async ({ page }) => {
    // Nowhere near an item: no menu.
    await click(page, 40, 600, { button: 'right' });
    await idle(page);
    assert.equal(await dialogOpen(page), null);
    // The ball start stays: its Delete is off.
    await click(page, 240, 80, { button: 'right' });
    await page.waitForSelector('#item-menu[open]');
    // Picked by the right click alone, and outlined where it is.
    await outlineAround(page, [215, 55, 266, 106]);
    assert.deepEqual(await page.$$eval('#item-menu button', (b) => b.map((x) => [x.textContent, x.disabled])),
                     [['Coordinates…', false], ['Delete', true]]);
    await page.keyboard.press('Escape');
    await idle(page);

    await click(page, 240, 320, { button: 'right' });
    await page.waitForSelector('#item-menu[open]');
    await page.click('#item-menu button[value="coordinates"]');
    await page.waitForSelector('#question[open] #coordinate-3');
    assert.equal(await page.textContent('#question-text'), 'Coordinates');
    assert.deepEqual(await page.$$eval('#question-body label', (l) => l.map((x) => x.textContent)), ['left:', 'top:', 'right:', 'bottom:']);
    assert.deepEqual(await page.$$eval('#question-body input', (i) => i.map((x) => x.value)), ['120', '312', '360', '328']);
    // What no 32-bit whole number is, is refused, and the dialog stays.
    for (const typed of ['x1', '2147483648', '1.5', '']) {
      await page.fill('#coordinate-0', typed);
      await page.click('#question-buttons button[value="ok"]');
      assert.equal(await page.textContent('#coordinates-refused'), 'Please enter an integer between -2147483648 and 2147483647.', typed);
      assert.equal(await dialogOpen(page), 'question', typed);
    }
    await page.fill('#coordinate-0', '-2147483648');
    await page.fill('#coordinate-3', ' +330 ');
    await page.click('#question-buttons button[value="ok"]');
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 1 && window.varnoltPage.state().idle);
    await menuCommand(page, 'save');
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 0 && window.varnoltPage.state().idle);
    assert.equal(await storedLevel(page, 1), level1With('-2147483648 312 360 330'));
  });
});

test('copy, copy level and paste at the pointer give the desktop\'s clipboard text, with or without the Clipboard API', async () => {
  await withEditorPage(undefined, async ({ page, context }) => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
    await page.keyboard.press('Control+c');
    await page.waitForSelector('#note:not([hidden])');
    assert.equal(await page.textContent('#note'), 'Nothing to copy: pick an item first.');
    await click(page, 240, 320);
    await page.keyboard.press('Control+c');
    await page.waitForFunction(() => document.getElementById('note').textContent.startsWith('Copied W'));
    assert.equal(await clipboard(), 'W 120 312 360 328');
    assert.equal(await page.textContent('#note'), 'Copied W 120 312 360 328');

    // Pasted with its centre at the pointer.
    await page.mouse.move(...(await pagePoint(page, 100, 500)));
    await page.keyboard.press('Control+v');
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 1 && window.varnoltPage.state().idle);
    assert.equal(await page.textContent('#note'), 'Pasted at (100, 500)');
    await page.keyboard.press('Control+Shift+c');
    await idle(page);
    assert.equal(await clipboard(), 'B 240 80\nE 240 560\nW 120 312 360 328\nW -20 492 220 508');
    assert.equal(await page.textContent('#note'), 'Copied level 1: ball start, goal, 2 walls, 0 holes');

    // A browser that gives the page no clipboard: the text is pasted into a text area.
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'clipboard', { value: { readText: () => Promise.reject(new DOMException('no', 'NotAllowedError')) } });
    });
    // Nor takes the text by the browser's copy command: nothing copied is said so.
    await page.evaluate(() => { document.execCommand = () => false; });
    await click(page, 240, 320);
    await page.keyboard.press('Control+c');
    await page.waitForFunction(() => document.getElementById('note').textContent.startsWith('Nothing copied'));
    assert.equal(await page.textContent('#note'), 'Nothing copied: the browser did not let the page use the clipboard.');
    await page.mouse.move(...(await pagePoint(page, 400, 200)));
    for (const [text, note] of [['no items here', 'Nothing pasted: the clipboard holds no item line such as W 100 200 140 216.'],
                                ['H 10 10\nW 0 0 20 4', 'Pasted at (400, 200)']]) {
      await menuCommand(page, 'paste');
      await page.waitForSelector('#question[open] #paste-text');
      await page.fill('#paste-text', text);
      await page.click('#question-buttons button[value="ok"]');
      await page.waitForFunction((note) => document.getElementById('note').textContent === note, note);
    }
    await page.keyboard.press('Control+s');
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 0 && window.varnoltPage.state().idle);
    assert.equal(await storedLevel(page, 1), `${level1With('120 312 360 328', '-20 492 220 508', '390 190 410 194')}H 400 200\r\n`);
  });
});

test('on a phone the menu sheet reaches every command with a thumb; level buttons, Grid… and Zoom', async () => {
  await withEditorPage(PHONE, async ({ page }) => {
    await page.tap('#menu-button');
    await page.waitForSelector('#menu[open]');
    const commands = await page.$$eval('#menu button', (b) => b.map((x) => x.value));
    for (const command of ['save', 'importPack', 'exportPack', 'undo', 'redo', 'copy', 'copyLevel', 'paste', 'coordinates', 'delete',
                           'deselect', 'chooseLevel', 'previousLevel', 'nextLevel', 'moveLevelTo', 'swapLevelWith', 'duplicateLevelTo',
                           'clearLevel', 'grid', 'fullScreen', 'zoomFit', 'zoomFill', 'play', 'playFromPointer', 'howToUse'])
      assert.ok(commands.includes(command), command);
    // Each a thumb's height, within the screen's width; what needs a pick or a step is off.
    for (const box of await page.$$eval('#menu button', (b) => b.map((x) => x.getBoundingClientRect().toJSON())))
      assert.ok(box.height >= 44 && box.left >= 0 && box.right <= 390, JSON.stringify(box));
    const off = await page.$$eval('#menu button:disabled', (b) => b.map((x) => x.value));
    assert.deepEqual(off, ['undo', 'redo', 'copy', 'coordinates', 'delete', 'previousLevel']);
    assert.equal(await page.isDisabled('#previous-level'), true);
    await page.tap('#menu button[value="nextLevel"]');
    await page.waitForFunction(() => window.varnoltPage.state().level === 2);

    for (const id of ['previous-level', 'choose-level', 'next-level', 'menu-button']) {
      const button = await page.locator(`#${id}`).boundingBox();
      assert.ok(button.width >= 44 && button.height >= 44 && button.y + button.height <= 844, `${id}: ${JSON.stringify(button)}`);
    }
    await page.tap('#next-level');
    await page.waitForFunction(() => window.varnoltPage.state().level === 3);
    assert.equal(await page.isDisabled('#previous-level'), false);
    assert.equal(await page.textContent('#choose-level'), '3');
    await page.tap('#previous-level');
    await page.waitForFunction(() => window.varnoltPage.state().level === 2 && window.varnoltPage.state().idle);
    await page.tap('#choose-level');
    await page.waitForSelector('#question[open] #level-list');
    await page.selectOption('#level-list', '0');
    await page.tap('#question-buttons button[value="ok"]');
    await page.waitForFunction(() => window.varnoltPage.state().level === 1 && window.varnoltPage.state().idle);

    await menuCommand(page, 'grid', true);
    await page.waitForSelector('#question[open] #grid-spacing');
    await page.check('#grid-use');
    await page.fill('#grid-spacing', '20');
    await page.tap('#question-buttons button[value="ok"]');
    await idle(page);
    assert.equal(await canvasDigest(page), toolDigest([join(examples, '1.txt'), '--language', 'en', '--grid', '20']));
  });

  await withEditorPage(undefined, async ({ page }) => {
    const fit = await page.locator('#screen').boundingBox();
    assert.equal(fit.width % 480, 0);
    await menuCommand(page, 'zoomFill');
    await page.waitForFunction(() => !document.getElementById('screen').classList.contains('whole'));
    const fill = await page.locator('#screen').boundingBox();
    const stage = await page.locator('#stage').boundingBox();
    assert.ok(fill.width > fit.width && Math.abs(fill.height - stage.height) < 1, JSON.stringify([fill, stage]));
    await menuCommand(page, 'fullScreen');
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    await menuCommand(page, 'fullScreen');
    await page.waitForFunction(() => document.fullscreenElement === null);
    // Kept for the next visit.
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === 'help');
    assert.equal((await page.locator('#screen').boundingBox()).width, fill.width);
  });
});

test('Play From Pointer starts the ball at the pointer, and the menu\'s Play at the level\'s start', async () => {
  await withEditorPage(undefined, async ({ page }) => {
    await page.mouse.move(...(await pagePoint(page, 100, 200)));
    await page.keyboard.press('Shift+F5');
    await page.waitForFunction(() => window.varnoltPage.state().run !== null);
    const run = (await pageState(page)).run;
    assert.deepEqual([Math.round(run.x), Math.round(run.y)], [100, 200]);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !window.varnoltPage.state().playing);
    await menuCommand(page, 'play');
    await page.waitForFunction(() => window.varnoltPage.state().run !== null);
    const fromStart = (await pageState(page)).run;
    assert.deepEqual([Math.round(fromStart.x), Math.round(fromStart.y)], [240, 80]);
  });
});

// Touch as Chromium gets it from a screen: touch points, which it turns into pointer events.
async function fingerDrag(page, session, from, to, holdMilliseconds = 0) {
  const point = async ([x, y]) => {
    const [px, py] = await pagePoint(page, x, y);
    return [{ x: px, y: py, id: 1 }];
  };
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: await point(from) });
  if (holdMilliseconds) await page.waitForTimeout(holdMilliseconds);
  for (let i = 1; i <= 4; ++i)
    await session.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: await point([from[0] + ((to[0] - from[0]) * i) / 4, from[1] + ((to[1] - from[1]) * i) / 4]),
    });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('a finger draws a wall as the mouse does, and a finger held still opens the item menu', async () => {
  await withEditorPage(PHONE, async ({ page, context }) => {
    const session = await context.newCDPSession(page);
    await page.evaluate(() => {
      window.pointerTypes = new Set();
      window.addEventListener('pointerdown', (e) => window.pointerTypes.add(e.pointerType), true);
    });
    await page.tap('#next-mode');
    await page.waitForFunction(() => window.varnoltPage.state().mode === 1);
    await fingerDrag(page, session, [100, 480], [200, 520]);
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 1 && window.varnoltPage.state().idle);
    assert.deepEqual(await page.evaluate(() => [...window.pointerTypes]), ['touch']);
    await page.tap('#previous-mode');
    await idle(page);
    // Held still on the new wall: the item menu, and nothing moved.
    const [x, y] = await pagePoint(page, 150, 500);
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 2 }] });
    await page.waitForSelector('#item-menu[open]');
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.tap('#item-menu button[value="delete"]');
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 0 && window.varnoltPage.state().idle);
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+s');
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 0 && window.varnoltPage.state().idle);
    assert.equal(await storedLevel(page, 1), `${LEVEL_1}W 100 480 200 520\r\n`);
  });
});

test('a level another tab moves is followed to its new place, with the desktop\'s note', async () => {
  await withEditorPage(undefined, async (site) => {
    const first = site.page;
    const second = await secondTab(site);
    for (const page of [first, second]) {
      await page.keyboard.press('PageDown');
      await page.waitForFunction(() => window.varnoltPage.state().level === 2 && window.varnoltPage.state().idle);
    }
    await first.click('#level-menu-button');
    await first.click('#level-menu button[value="move"]');
    await first.waitForSelector('#question[open] #level-number');
    await first.selectOption('#level-number', '12');
    await first.click('#question-buttons button[value="ok"]');
    await first.waitForFunction(() => window.varnoltPage.state().level === 12 && window.varnoltPage.state().idle);

    await second.waitForFunction(() => window.varnoltPage.state().level === 12, undefined, { timeout: 5000 });
    assert.equal(await second.textContent('#note'), 'Level 2 moved to 12 by another program');
    assert.ok(await second.isVisible('#note'));
    assert.equal(await canvasDigest(second), toolDigest([join(examples, '2.txt'), '--language', 'en', '--level', '12']));
  });
});

test('the menus in Japanese use the desktop\'s texts, and the page\'s own come from the same translation files', async () => {
  await withEditorPage({ locale: 'ja-JP' }, async ({ page }) => {
    assert.deepEqual(await page.$$eval('#choose-level, #play, #menu-button', (b) => b.map((x) => x.title)),
                     ['レベルを選ぶ…', 'プレイ', 'メニュー']);
    await page.click('#menu-button');
    await page.waitForSelector('#menu[open]');
    const labels = await page.$$eval('#menu h2, #menu button span', (e) => e.map((x) => x.textContent));
    for (const text of ['ファイル', '保存', 'コピー', '座標…', '合わせる・くっきり']) assert.ok(labels.includes(text), `${text} in ${labels}`);
  });
});
