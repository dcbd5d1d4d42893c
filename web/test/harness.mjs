// What every browser test needs: the built site served on 127.0.0.1, Debian's chromium through
// playwright-core (no browser of its own), and varnolt-tool beside them.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serveSite } from '../serve.mjs';

export const repository = resolve(new URL('../..', import.meta.url).pathname);
export const examples = join(repository, 'examples');
export const fixtures = resolve(new URL('./fixtures', import.meta.url).pathname);
const tool = process.env.VARNOLT_TOOL ?? join(repository, 'build/bin/varnolt-tool');
const site = process.env.VARNOLT_SITE ?? join(repository, 'build-web/site');
const browserPath = process.env.VARNOLT_CHROMIUM ?? '/usr/bin/chromium';

// varnolt-tool's output and exit code, run in `cwd`.
export function runTool(args, cwd = repository) {
  const run = spawnSync(tool, args, { cwd, encoding: 'buffer', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.error) throw run.error;
  return { status: run.status, stdout: run.stdout, text: run.stdout.toString('utf8') };
}

export function temporaryDirectory() {
  const dir = mkdtempSync(join(tmpdir(), 'varnolt-web-'));
  return { path: dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// The site in a fresh browser; `page` has window.varnolt ready.
export async function openSite({ viewport = { width: 1280, height: 900 }, hasTouch = false, isMobile = false, locale = 'en-US', path = '/', init = null } = {}) {
  const server = await serveSite(site);
  const browser = await chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'] });
  const context = await browser.newContext({ viewport, hasTouch, isMobile, locale });
  // A function run in every page before its scripts, or [function, its argument].
  if (init) await context.addInitScript(...(Array.isArray(init) ? init : [init]));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  const url = `http://127.0.0.1:${server.address().port}${path}`;
  await page.goto(url);
  await page.waitForFunction(() => window.varnolt !== undefined);
  await page.evaluate(() => window.varnolt.ready);
  return {
    page, context, browser, url, errors,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

