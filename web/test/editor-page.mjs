// What the editor page's tests share: the page after its help, the screen's digest beside
// varnolt-tool's, the pointer at a screen point, and the levels the page keeps.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { decodePng } from './png.mjs';
import { openSite, runTool, examples, temporaryDirectory } from './harness.mjs';

export const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

export function toolDigest(args) {
  const dir = temporaryDirectory();
  try {
    const out = join(dir.path, 'screen.png');
    assert.equal(runTool(['render', ...args, '-o', out]).status, 0);
    return sha256(decodePng(readFileSync(out)).data);
  } finally {
    dir.remove();
  }
}

export const canvasDigest = (page) => page.evaluate(async () => {
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const digest = await crypto.subtle.digest('SHA-256', data);
  return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
});

export const BALL_START_5 = readFileSync(join(examples, '5.txt'), 'latin1').match(/^B (\d+) (\d+)/).slice(1).map(Number);

export const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

export const pageState = (page) => page.evaluate(() => window.varnoltPage.state());

// After the help (dismissed with Enter), the editor on level 1.
export async function editorPage(options) {
  const site = await openSite(options);
  await site.page.waitForFunction(() => document.body.dataset.ready === 'help');
  assert.ok(await site.page.isVisible('#help'));
  await site.page.keyboard.press('Enter');
  await site.page.waitForFunction(() => document.body.dataset.ready === 'editor');
  return site;
}

// Another tab of the same browser on the editor, after its help.
export async function secondTab(site) {
  const tab = await site.context.newPage();
  await tab.goto(site.url);
  await tab.waitForFunction(() => document.body.dataset.ready === 'help');
  await tab.keyboard.press('Enter');
  await tab.waitForFunction(() => document.body.dataset.ready === 'editor');
  return tab;
}

// The editor page for `body(site)`, which must leave no error on the page.
export async function withEditorPage(options, body) {
  const site = await editorPage(options);
  try {
    await body(site);
    assert.deepEqual(site.errors, []);
  } finally {
    await site.close();
  }
}

// varnolt-tool's picture of a level given as its text.
export function textDigest(text, args) {
  const dir = temporaryDirectory();
  try {
    const file = join(dir.path, '1.txt');
    writeFileSync(file, text, 'latin1');
    return toolDigest([file, ...args]);
  } finally {
    dir.remove();
  }
}

// A point of the 480 x 640 screen in the page's coordinates, wherever the canvas stands.
export async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + ((x + 0.5) * box.width) / 480, box.y + ((y + 0.5) * box.height) / 640];
}

export async function drag(page, from, to) {
  await page.mouse.move(...(await pagePoint(page, ...from)));
  await page.mouse.down();
  for (let i = 1; i <= 4; ++i)
    await page.mouse.move(...(await pagePoint(page, from[0] + ((to[0] - from[0]) * i) / 4, from[1] + ((to[1] - from[1]) * i) / 4)));
  await page.mouse.up();
}

// PageDown over unsaved changes, saved with Yes: the editor goes on to `level`.
export async function saveAndStepTo(page, level) {
  await page.keyboard.press('PageDown');
  await page.waitForSelector('#question[open]');
  await page.click('#question-buttons button[value="0"]');
  await page.waitForFunction((n) => window.varnoltPage.state().level === n, level);
}

export const storedLevel = (page, n) => page.evaluate((n) => new Promise((resolve, reject) => {
  const open = indexedDB.open('varnolt');
  open.onsuccess = () => {
    const get = open.result.transaction('files').objectStore('files').get(`${n}.txt`);
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result) : null);
    get.onerror = () => reject(get.error);
  };
}), n);
