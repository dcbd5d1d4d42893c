// The editor page as a user meets it: help first, the editor's screen as the tool draws it,
// the pointer as the stylus, the levels kept across visits, a phone's viewport and its tilt.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { openSite, runTool, examples, temporaryDirectory } from './harness.mjs';
import { BALL_START_5, PHONE, canvasDigest, drag, editorPage, pagePoint, pageState, saveAndStepTo, secondTab, storedLevel, textDigest,
         toolDigest, withEditorPage } from './editor-page.mjs';

test('the page opens on the help, then shows the example levels as varnolt-tool renders them', async () => {
  await withEditorPage(undefined, async (site) => {
      // Headless chromium speaks English, so the page does.
      assert.equal(await site.page.textContent('#help-caption'), 'About');
      assert.equal(await canvasDigest(site.page), toolDigest([join(examples, '1.txt'), '--language', 'en']));
      for (const n of [2, 3]) {
        await site.page.keyboard.press('PageDown');
        await site.page.waitForFunction((n) => window.varnoltPage.state().level === n, n);
        assert.equal(await canvasDigest(site.page), toolDigest([join(examples, `${n}.txt`), '--language', 'en']));
      }
      await site.page.keyboard.press('2');
      await site.page.waitForFunction(() => window.varnoltPage.state().mode === 1);
      assert.equal(await canvasDigest(site.page), toolDigest([join(examples, '3.txt'), '--language', 'en', '--mode', 'PlaceWall']));
  });
});

test('a wall drawn with the pointer is one undo step, deleted with a tap, and saving it keeps it for the next visit', async () => {
  await withEditorPage(undefined, async (site) => {
      const { page } = site;
      const before = await storedLevel(page, 1);
      assert.equal(before, readFileSync(join(examples, '1.txt'), 'latin1'));
      await page.keyboard.press('2');
      await drag(page, [100, 480], [200, 520]);
      await page.waitForFunction(() => window.varnoltPage.state().dirty === 1);
      assert.equal((await pageState(page)).canUndo, true);
      await page.keyboard.press('Control+z');
      await page.waitForFunction(() => window.varnoltPage.state().dirty === 0);
      await page.keyboard.press('Control+y');
      await page.waitForFunction(() => window.varnoltPage.state().dirty === 1);
      // Deleted with a tap in Delete Item, the level is the one loaded again, and looks it.
      await page.keyboard.press('5');
      await page.mouse.click(...(await pagePoint(page, 150, 500)));
      await page.waitForFunction(() => window.varnoltPage.state().dirty === 0);
      assert.equal(await canvasDigest(page), toolDigest([join(examples, '1.txt'), '--language', 'en', '--mode', 'DeleteItem']));
      await page.keyboard.press('Control+z');
      await page.waitForFunction(() => window.varnoltPage.state().dirty === 1);

      // Leaving the level asks to save, in HTML; Yes saves it.
      await page.keyboard.press('PageDown');
      await page.waitForSelector('#question[open]');
      assert.equal(await page.textContent('#question-text'), 'Do you want to save the changes to this level?');
      await page.click('#question-buttons button[value="0"]');
      await page.waitForFunction(() => window.varnoltPage.state().level === 2);
      const saved = await storedLevel(page, 1);
      assert.equal(saved, `${before}W 100 480 200 520\r\n`);

      // A new visit reads the stored levels, not the examples.
      await page.reload();
      await page.waitForFunction(() => document.body.dataset.ready === 'help');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.body.dataset.ready === 'editor');
      assert.equal(await canvasDigest(page), textDigest(saved, ['--language', 'en']));
  });
});

test('an item dragged in Level Select moves by the pointer\'s way', async () => {
  await withEditorPage(undefined, async (site) => {
    const { page } = site;
    const before = readFileSync(join(examples, '1.txt'), 'latin1');
    assert.ok(before.includes('W 120 312 360 328\r\n'));
    await drag(page, [240, 320], [250, 420]);
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 1);
    await saveAndStepTo(page, 2);
    assert.equal(await storedLevel(page, 1), before.replace('W 120 312 360 328', 'W 130 412 370 428'));
  });
});

test('on a phone the whole canvas shows, smooth below one, and the on-screen buttons work', async () => {
  await withEditorPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }, async (site) => {
      const { page } = site;
      const box = await page.locator('#screen').boundingBox();
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 390 && box.y + box.height <= 844, JSON.stringify(box));
      assert.ok(Math.abs(box.width / box.height - 480 / 640) < 0.01);
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering), 'auto');
      for (const id of ['previous-mode', 'next-mode', 'enter', 'undo', 'redo', 'play']) {
        const button = await page.locator(`#${id}`).boundingBox();
        assert.ok(button.width >= 44 && button.height >= 44 && button.y + button.height <= 844, `${id}: ${JSON.stringify(button)}`);
      }
      await page.tap('#next-mode');
      await page.waitForFunction(() => window.varnoltPage.state().mode === 1);
      await page.tap('#previous-mode');
      await page.waitForFunction(() => window.varnoltPage.state().mode === 0);
      // The level dialog from its button, and a level chosen in it.
      await page.tap('#enter');
      await page.waitForSelector('#question[open] #level-list');
      await page.selectOption('#level-list', '4');
      await page.tap('#question-buttons button[value="ok"]');
      await page.waitForFunction(() => window.varnoltPage.state().level === 5);
  });
});

test('in play the keys tilt while held, and a device tilted away from its rest position rolls the ball that way', async () => {
  await withEditorPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }, async (site) => {
      const { page } = site;
      await page.tap('#play');
      await page.waitForFunction(() => window.varnoltPage.state().run !== null);
      // The keys tilt as on the desktop while held.
      await page.keyboard.down('ArrowLeft');
      await page.waitForFunction(() => window.varnoltPage.state().run.tiltX === -1000);
      await page.keyboard.up('ArrowLeft');
      await page.waitForFunction(() => window.varnoltPage.state().run.tiltX === 0);
      await page.keyboard.press('KeyR');
      const tilt = (gamma, beta) => page.evaluate(([gamma, beta]) =>
        window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', { alpha: 0, beta, gamma })), [gamma, beta]);
      // The first reading is the rest: held at 40 degrees, the ball stays.
      await tilt(0, 40);
      await page.waitForTimeout(200);
      const rest = (await pageState(page)).run;
      assert.deepEqual([rest.tiltX, rest.tiltY], [0, 0]);
      // Tipped to the right.
      await tilt(30, 40);
      await page.waitForFunction(() => window.varnoltPage.state().run.tiltX === 1000);
      await page.waitForFunction((x) => window.varnoltPage.state().run.x > x + 5, rest.x);
      assert.equal((await pageState(page)).run.tiltY, 0);
      // Escape leaves play for the editor.
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !window.varnoltPage.state().playing);
  });
});

test('Export Level downloads the pack of varnolt-tool pack export, Import Level takes one in, and so for one level file', async () => {
  const site = await editorPage();
  const dir = temporaryDirectory();
  try {
    const { page } = site;
    const comment = async (text) => {
      await page.waitForSelector('#question[open] #comment');
      await page.fill('#comment', text);
      await page.click('#question-buttons button[value="ok"]');
    };
    const okMessage = async () => {
      await page.waitForSelector('#question[open] #question-buttons button[value="ok"]');
      await page.click('#question-buttons button[value="ok"]');
    };
    await page.keyboard.press('Enter');
    await page.waitForSelector('#question[open] #level-list');
    const downloading = page.waitForEvent('download');
    await page.click('#question-buttons button[value="export"]');
    await comment('Varnolt の面\n二行目');
    await okMessage();
    const exported = readFileSync(await (await downloading).path());
    const expectedPath = join(dir.path, 'expected.teeter');
    assert.equal(runTool(['pack', 'export', examples, expectedPath, '--comment', 'Varnolt の面\n二行目']).status, 0);
    assert.ok(exported.equals(readFileSync(expectedPath)), 'the downloaded pack differs from the tool\'s');

    // A pack whose level 1 is another level: imported, level 1 shows it.
    mkdirSync(join(dir.path, 'other'));
    copyFileSync(join(examples, '17.txt'), join(dir.path, 'other', '1.txt'));
    const packPath = join(dir.path, 'other.teeter');
    assert.equal(runTool(['pack', 'export', join(dir.path, 'other'), packPath, '--comment', 'x']).status, 0);
    await page.setInputFiles('#pack-file', packPath);
    await comment('x');
    await page.waitForFunction(() => window.varnoltPage.state().idle);
    const shown = join(dir.path, 'other', '1.txt');
    assert.equal((await pageState(page)).level, 1);
    assert.equal(await canvasDigest(page), toolDigest([shown, '--language', 'en', '--level', '1']), 'the imported pack\'s level 1');
    assert.equal(await storedLevel(page, 1), readFileSync(join(examples, '17.txt'), 'latin1'));
    assert.equal(await storedLevel(page, 2), readFileSync(join(examples, '2.txt'), 'latin1'));

    // One level file out and another in, in place of level 2's.
    await page.keyboard.press('PageDown');
    await page.waitForFunction(() => window.varnoltPage.state().level === 2);
    const levelDownload = page.waitForEvent('download');
    await page.click('#export-level-file');
    const levelFile = await levelDownload;
    assert.equal(levelFile.suggestedFilename(), '2.txt');
    assert.ok(readFileSync(await levelFile.path()).equals(readFileSync(join(examples, '2.txt'))));
    await page.setInputFiles('#level-file', join(examples, '23.txt'));
    await page.waitForFunction(() => window.varnoltPage.state().changed?.includes('/levels/2.txt') && window.varnoltPage.state().idle);
    assert.equal(await storedLevel(page, 2), readFileSync(join(examples, '23.txt'), 'latin1'));
    assert.equal(await canvasDigest(page), toolDigest([join(examples, '23.txt'), '--language', 'en', '--level', '2']), 'the imported level file');
    assert.deepEqual(site.errors, []);
  } finally {
    dir.remove();
    await site.close();
  }
});

test('a Japanese browser gets the Japanese help and panel; the language can be switched', async () => {
  await withEditorPage({ locale: 'ja-JP' }, async (site) => {
      const { page } = site;
      assert.equal(await canvasDigest(page), toolDigest([join(examples, '1.txt')]));
      // The desktop's menu texts, without their mnemonics.
      const menu = () => page.$$eval('#level-menu-button, #level-menu button', (buttons) => buttons.map((b) => b.textContent));
      assert.deepEqual(await menu(), ['レベル', 'レベルを移動…', '入れ替え…', '複製…', 'レベルを空にする']);
      await page.selectOption('#language', 'en');
      assert.equal(await canvasDigest(page), toolDigest([join(examples, '1.txt'), '--language', 'en']));
      assert.deepEqual(await menu(), ['Level', 'Move Level To…', 'Swap With…', 'Duplicate To…', 'Clear Level']);
  });
});

test('two tabs: what one saves, the other shows; a tab with unsaved changes asks before it is left', async () => {
  await withEditorPage(undefined, async (site) => {
      const first = site.page;
      const second = await secondTab(site);

      await first.keyboard.press('2');
      await drag(first, [60, 300], [140, 340]);
      await first.waitForFunction(() => window.varnoltPage.state().dirty === 1);
      // Leaving the page now asks (the browser's own question).
      const asked = new Promise((resolve) => first.once('dialog', async (dialog) => { resolve(dialog.type()); await dialog.dismiss(); }));
      await first.close({ runBeforeUnload: true });
      assert.equal(await asked, 'beforeunload');
      assert.equal(first.isClosed(), false);

      await saveAndStepTo(first, 2);
      const saved = await storedLevel(first, 1);
      assert.ok(saved.endsWith('W 60 300 140 340\r\n'), saved);
      // The other tab, clean on level 1, shows the saved level.
      const expected = textDigest(saved, ['--language', 'en']);
      for (let i = 0; i < 50 && await canvasDigest(second) !== expected; ++i) await second.waitForTimeout(100);
      assert.equal(await canvasDigest(second), expected);
  });
});

test('a browser that keeps no levels, or fails to keep a save, is said to, not passed over', async () => {
  const site = await openSite({ init: () => Object.defineProperty(window, 'indexedDB', { value: undefined }) });
  try {
    await site.page.waitForSelector('#question[open]');
    assert.match(await site.page.textContent('#question-text'), /keeps no levels/);
    await site.page.click('#question-buttons button[value="ok"]');
    await site.page.waitForFunction(() => document.body.dataset.ready === 'help');
  } finally {
    await site.close();
  }

  await withEditorPage(undefined, async ({ page }) => {
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = () => { throw new DOMException('no room', 'QuotaExceededError'); };
      console.error = () => {};
    });
    await page.keyboard.press('2');
    await drag(page, [100, 480], [200, 520]);
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 1);
    await page.keyboard.press('PageDown');
    await page.waitForSelector('#question[open]');
    await page.click('#question-buttons button[value="0"]');
    await page.waitForSelector('#question[open] #question-buttons button[value="ok"]');
    assert.match(await page.textContent('#question-text'), /could not keep the levels/);
  });
});

test('the level dialog\'s Import Level, after the save question\'s No, imports without asking it again', async () => {
  const dir = temporaryDirectory();
  try {
    await withEditorPage(undefined, async ({ page }) => {
      mkdirSync(join(dir.path, 'other'));
      copyFileSync(join(examples, '17.txt'), join(dir.path, 'other', '3.txt'));
      const packPath = join(dir.path, 'other.teeter');
      assert.equal(runTool(['pack', 'export', join(dir.path, 'other'), packPath, '--comment', 'x']).status, 0);
      await drag(page, [240, 320], [250, 420]);
      await page.waitForFunction(() => window.varnoltPage.state().dirty === 1);
      await page.keyboard.press('Enter');
      await page.waitForSelector('#question[open]');
      await page.click('#question-buttons button[value="1"]');  // No: the changes are not saved
      await page.waitForSelector('#question[open] #level-list');
      const chooser = page.waitForEvent('filechooser');
      await page.click('#question-buttons button[value="import"]');
      await (await chooser).setFiles(packPath);
      // The next question is the pack's comment, not the save question again.
      await page.waitForSelector('#question[open] #comment');
      await page.click('#question-buttons button[value="ok"]');
      await page.waitForFunction(() => window.varnoltPage.state().idle);
      assert.equal(await storedLevel(page, 3), readFileSync(join(examples, '17.txt'), 'latin1'));
      assert.equal(await storedLevel(page, 1), readFileSync(join(examples, '1.txt'), 'latin1'), 'level 1 was not saved');
    });
  } finally {
    dir.remove();
  }
});

test('the level dialog\'s Launch Teeter plays the selected level, and Exit Editor returns to the help', async () => {
  await withEditorPage(undefined, async ({ page }) => {
    await page.keyboard.press('Enter');
    await page.waitForSelector('#question[open] #level-list');
    await page.selectOption('#level-list', '4');
    await page.click('#question-buttons button[value="launch"]');
    await page.waitForFunction(() => window.varnoltPage.state().run !== null);
    // Level 5's ball start, as its file has it, while the editor stays on level 1.
    const run = (await pageState(page)).run;
    assert.deepEqual([run.outcome, Math.round(run.x), Math.round(run.y)], ['running', ...BALL_START_5]);
    assert.equal((await pageState(page)).level, 1);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !window.varnoltPage.state().playing);

    await page.keyboard.press('Enter');
    await page.waitForSelector('#question[open] #level-list');
    await page.click('#question-buttons button[value="exit"]');
    await page.waitForFunction(() => document.body.dataset.ready === 'help');
    assert.ok(await page.isVisible('#help'));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.ready === 'editor');
    assert.equal((await pageState(page)).level, 1);
  });
});

test('the grid dialog of Grid Change sets the grid the panel and the scene show', async () => {
  await withEditorPage(undefined, async ({ page }) => {
    await page.keyboard.press('6');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#question[open] #grid-spacing');
    assert.equal(await page.textContent('#question-text'), 'Grid');
    await page.check('#grid-use');
    await page.fill('#grid-spacing', '12');
    await page.click('#question-buttons button[value="ok"]');
    await page.waitForFunction(() => window.varnoltPage.state().idle);
    assert.equal(await canvasDigest(page), toolDigest([join(examples, '1.txt'), '--language', 'en', '--mode', 'GridChange', '--grid', '12']));
  });
});

test('the comment dialog keeps a pack comment to 250 units, a line break counting two', async () => {
  await withEditorPage(undefined, async ({ page }) => {
    await page.keyboard.press('Enter');
    await page.waitForSelector('#question[open] #level-list');
    const downloading = page.waitForEvent('download');
    await page.click('#question-buttons button[value="export"]');
    await page.waitForSelector('#question[open] #comment');
    await page.fill('#comment', 'ab\n'.repeat(100));
    await page.click('#question-buttons button[value="ok"]');
    await page.waitForSelector('#question[open] #question-buttons button[value="ok"]');
    await page.click('#question-buttons button[value="ok"]');
    const exported = readFileSync(await (await downloading).path());
    const dir = temporaryDirectory();
    try {
      const expected = join(dir.path, 'expected.teeter');
      assert.equal(runTool(['pack', 'export', examples, expected, '--comment', `${'ab\n'.repeat(62)}ab`]).status, 0);
      assert.ok(exported.equals(readFileSync(expected)));
    } finally {
      dir.remove();
    }
  });
});

test('a save over a level another tab saved meanwhile asks first, and Overwrite keeps this tab\'s', async () => {
  await withEditorPage(undefined, async (site) => {
      const before = readFileSync(join(examples, '1.txt'), 'latin1');
      const first = site.page;
      const second = await secondTab(site);

      // Both change level 1; the first saves.
      await second.keyboard.press('2');
      await drag(second, [60, 300], [140, 340]);
      await second.waitForFunction(() => window.varnoltPage.state().dirty === 1);
      await first.keyboard.press('2');
      await drag(first, [100, 480], [200, 520]);
      await first.waitForFunction(() => window.varnoltPage.state().dirty === 1);
      await saveAndStepTo(first, 2);
      assert.equal(await storedLevel(first, 1), `${before}W 100 480 200 520\r\n`);

      // The second tab keeps its own changes; its save names the file the first one changed.
      await second.waitForTimeout(1000);
      await second.waitForFunction(() => window.varnoltPage.state().idle);
      await second.keyboard.press('PageDown');
      await second.waitForSelector('#question[open]');
      assert.equal(await second.textContent('#question-text'), 'Do you want to save the changes to this level?');
      await second.click('#question-buttons button[value="0"]');
      await second.waitForFunction(() => document.querySelector('#question[open]')
        && document.getElementById('question-text').textContent.startsWith('1.txt '));
      assert.equal(await second.textContent('#question-text'),
                   '1.txt now holds a different level (changed by another program since you opened it)');
      assert.deepEqual(await second.$$eval('#question-buttons button', (buttons) => buttons.map((b) => b.textContent)),
                       ['Overwrite', 'Save to Level…', 'Cancel']);
      await second.click('#question-buttons button[value="0"]');
      await second.waitForFunction(() => window.varnoltPage.state().level === 2 && window.varnoltPage.state().idle);
      assert.equal(await storedLevel(second, 1), `${before}W 60 300 140 340\r\n`);
  });
});

test('a command with two questions, the save question then the level dialog, runs once with both answers', async () => {
  await withEditorPage(undefined, async ({ page }) => {
    const before = readFileSync(join(examples, '1.txt'), 'latin1');
    await page.keyboard.press('2');
    await drag(page, [100, 480], [200, 520]);
    await page.keyboard.press('1');
    await page.waitForFunction(() => window.varnoltPage.state().dirty === 1 && window.varnoltPage.state().mode === 0);
    await page.keyboard.press('Enter');
    await page.waitForSelector('#question[open] #question-buttons button[value="0"]');
    await page.click('#question-buttons button[value="0"]');
    await page.waitForSelector('#question[open] #level-list');
    await page.selectOption('#level-list', '2');
    await page.click('#question-buttons button[value="ok"]');
    await page.waitForFunction(() => window.varnoltPage.state().level === 3 && window.varnoltPage.state().idle);
    assert.equal(await storedLevel(page, 1), `${before}W 100 480 200 520\r\n`);
    assert.equal(await canvasDigest(page), toolDigest([join(examples, '3.txt'), '--language', 'en']));
  });
});

// Every file the page keeps, name -> bytes.
const storedFiles = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('varnolt');
  open.onsuccess = () => {
    const store = open.result.transaction('files').objectStore('files');
    const keys = store.getAllKeys();
    const values = store.getAll();
    values.onsuccess = () => resolve(Object.fromEntries(keys.result.map((k, i) => [k, [...new Uint8Array(values.result[i])]])));
    values.onerror = () => reject(values.error);
  };
}));

function directoryFiles(dir) {
  return Object.fromEntries(readdirSync(dir).filter((name) => /^\d+\.txt$/.test(name))
    .map((name) => [name, [...readFileSync(join(dir, name))]]));
}

// On a phone, without keys: the level dialog to reach level n, then a command of the Level menu.
async function levelMenuCommand(page, n, command) {
  if ((await pageState(page)).level !== n) {
    await page.tap('#enter');
    await page.waitForSelector('#question[open] #level-list');
    await page.selectOption('#level-list', String(n - 1));
    await page.tap('#question-buttons button[value="ok"]');
    await page.waitForFunction((n) => window.varnoltPage.state().level === n && window.varnoltPage.state().idle, n);
  }
  await page.tap('#level-menu-button');
  await page.tap(`#level-menu button[value="${command}"]`);
}

async function chooseLevel(page, prompt, preset, choice) {
  await page.waitForSelector('#question[open] #level-number');
  assert.equal(await page.textContent('#question-text'), prompt);
  assert.equal(await page.inputValue('#level-number'), String(preset));
  if (choice) await page.selectOption('#level-number', String(choice));
  await page.tap(`#question-buttons button[value="${choice ? 'ok' : 'cancel'}"]`);
}

async function answerYesNo(page, question, yes) {
  await page.waitForFunction((text) => document.querySelector('#question[open]')
    && document.getElementById('question-text').textContent === text, question);
  await page.tap(`#question-buttons button[value="${yes ? 0 : 1}"]`);
}

const PROMPTS = { move: 'Move this level to level:', swap: 'Swap this level with level:', duplicate: 'Duplicate this level to level:' };
const CLEAR_QUESTION = 'Clear this level? Its file is removed.';
const OVERWRITE_QUESTION = 'The level to duplicate to is not empty. Overwrite it?';

// One after another on the same levels, each as varnolt-tool levels does it on a copy of the
// examples: [menu command, level shown, level chosen, tool arguments, level shown after].
const LEVEL_ORDER_STEPS = [
  ['move', 2, 6, ['move', 2, 6], 6],
  ['swap', 6, 3, ['swap', 6, 3], 3],
  ['duplicate', 3, 9, ['copy', 3, 9, '--force'], 3],
  ['move', 9, 1, ['move', 9, 1], 1],
  ['clear', 4, null, ['clear', 4], 4],
  ['duplicate', 4, 30, ['copy', 4, 30, '--force'], 4],
];

test('the Level menu moves, swaps, duplicates and clears levels as varnolt-tool levels does, on a phone', async () => {
  const dir = temporaryDirectory();
  try {
    for (const name of readdirSync(examples)) copyFileSync(join(examples, name), join(dir.path, name));
    await withEditorPage(PHONE, async ({ page }) => {
      const box = await page.locator('#level-menu-button').boundingBox();
      assert.ok(box.width >= 44 && box.height >= 44 && box.y >= 0, JSON.stringify(box));
      assert.equal(await page.textContent('#level-menu-button'), 'Level');
      for (const [command, at, to, toolArgs, after] of LEVEL_ORDER_STEPS) {
        const step = `${command} ${at} ${to}`;
        await levelMenuCommand(page, at, command);
        if (command === 'clear') await answerYesNo(page, CLEAR_QUESTION, true);
        else await chooseLevel(page, PROMPTS[command], at, to);
        // The examples hold no empty level: a duplicate asks before it overwrites.
        if (command === 'duplicate') await answerYesNo(page, OVERWRITE_QUESTION, true);
        await page.waitForFunction(() => window.varnoltPage.state().idle);
        assert.equal(runTool(['levels', toolArgs[0], dir.path, ...toolArgs.slice(1).map(String)]).status, 0, step);
        assert.deepEqual(await storedFiles(page), directoryFiles(dir.path), step);
        assert.equal((await pageState(page)).level, after, step);
        assert.equal(await canvasDigest(page), toolDigest([join(dir.path, `${after}.txt`), '--language', 'en', '--level', String(after)]), step);
      }
    });
  } finally {
    dir.remove();
  }
});

// [menu command, level chosen in the chooser or null for Cancel, the yes/no question then answered No]
const LEVEL_ORDER_CANCELS = [
  ['move', null],
  ['swap', null],
  ['duplicate', null],
  ['duplicate', 9, OVERWRITE_QUESTION],
  ['clear', null, CLEAR_QUESTION],
];

test('a Level menu command cancelled in its chooser or answered No changes nothing', async () => {
  await withEditorPage(PHONE, async ({ page }) => {
    const before = await storedFiles(page);
    assert.equal(Object.keys(before).length, 32);
    for (const [command, choice, question] of LEVEL_ORDER_CANCELS) {
      const step = `${command} ${choice} ${question ?? ''}`;
      await levelMenuCommand(page, 5, command);
      if (command !== 'clear') await chooseLevel(page, PROMPTS[command], 5, choice);
      if (question) await answerYesNo(page, question, false);
      await page.waitForFunction(() => window.varnoltPage.state().idle);
      assert.deepEqual(await storedFiles(page), before, step);
      assert.equal((await pageState(page)).level, 5, step);
      assert.equal(await canvasDigest(page), toolDigest([join(examples, '5.txt'), '--language', 'en', '--level', '5']), step);
    }
  });
});
