// The browser edition's figures in headless chromium, beside the native ones of `make bench`:
// `node web/bench.mjs [SITE_DIR]`. Prints one line per measure.
import { chromium } from 'playwright-core';
import { resolve } from 'node:path';
import { serveSite } from './serve.mjs';

const site = resolve(process.argv[2] ?? new URL('../build-web/site', import.meta.url).pathname);
const server = await serveSite(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: process.env.VARNOLT_CHROMIUM ?? '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  const page = await (await browser.newContext()).newPage();
  await page.goto(`${base}bench.html`);
  const figures = await page.evaluate(() => window.benchFigures);

  // A first visit: from navigation start to the help shown, with the module loaded and the
  // levels stored; then the editor's first frame after the help. Long tasks are watched while
  // the editor is used and a level is played.
  const visit = await (await browser.newContext()).newPage();
  await visit.addInitScript(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
    }).observe({ type: 'longtask', buffered: true });
  });
  await visit.goto(base);
  await visit.waitForFunction(() => document.body.dataset.ready === 'help');
  const helpShown = await visit.evaluate(() => performance.now());
  await visit.keyboard.press('Enter');
  await visit.waitForFunction(() => document.body.dataset.ready === 'editor');
  const editorShown = await visit.evaluate(() => performance.now());
  await visit.keyboard.press('2');
  const box = await visit.locator('#screen').boundingBox();
  await visit.mouse.move(box.x + 100, box.y + 500);
  await visit.mouse.down();
  for (let i = 0; i < 20; ++i) await visit.mouse.move(box.x + 100 + 5 * i, box.y + 500 + 2 * i);
  await visit.mouse.up();
  await visit.keyboard.press('Control+z');
  await visit.keyboard.press('F5');
  await visit.keyboard.down('ArrowDown');
  await visit.waitForTimeout(1500);
  await visit.keyboard.up('ArrowDown');
  await visit.keyboard.press('Escape');
  const longestTask = await visit.evaluate(() => window.longestTask);

  const lines = [
    `render_busy            ${figures.renderBusyMicroseconds.toFixed(1)} us`,
    `frame_busy             ${figures.frameBusyMilliseconds.toFixed(3)} ms (render + RGBA + putImageData)`,
    `play_step_busy         ${figures.playStepNanoseconds.toFixed(1)} ns`,
    `first_load_gzip        ${(figures.firstLoadGzipBytes / 1024).toFixed(1)} KB`,
    `navigation_to_help     ${helpShown.toFixed(0)} ms (module loaded, levels stored)`,
    `help_to_editor_frame   ${(editorShown - helpShown).toFixed(0)} ms (including the key press)`,
    `longest_main_task      ${longestTask.toFixed(0)} ms (editing and play; 0: none over 50 ms)`,
  ];
  console.log(lines.join('\n'));
} finally {
  await browser.close();
  server.close();
}
