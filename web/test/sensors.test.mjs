// Play on a phone: the sensors' permission asked after the tap, the screen kept awake and the
// orientation locked, each surviving a browser that refuses it; gravity from DeviceMotion where
// there is no orientation; the rest position taken again on request.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PHONE, pageState, withEditorPage } from './editor-page.mjs';

// The browser's sensor, wake lock and orientation calls stubbed in the page before it loads:
// each records its call and answers `answer` ('granted', 'denied' or 'throw').
function stubbedBrowser(answer) {
  window.calls = [];
  const reply = (name, value) => async (...args) => {
    window.calls.push(`${name}(${args.join(',')})`);
    if (answer === 'throw') throw new DOMException('refused', 'NotAllowedError');
    return answer === 'denied' && typeof value === 'string' ? 'denied' : value;
  };
  DeviceOrientationEvent.requestPermission = reply('orientation', 'granted');
  DeviceMotionEvent.requestPermission = reply('motion', 'granted');
  const lock = { release: async () => { window.calls.push('release()'); } };
  Object.defineProperty(navigator, 'wakeLock', { value: { request: reply('wakeLock', lock) } });
  screen.orientation.lock = reply('lock', undefined);
  screen.orientation.unlock = () => { window.calls.push('unlock()'); };
}

const calls = (page) => page.evaluate(() => window.calls);

test('the tap on play asks for the sensors, keeps the screen awake and locks the orientation; a refusal leaves play running', async () => {
  for (const answer of ['granted', 'denied', 'throw']) {
    await withEditorPage({ ...PHONE, init: [stubbedBrowser, answer] }, async ({ page }) => {
      await page.tap('#play');
      await page.waitForFunction(() => window.varnoltPage.state().run !== null);
      await page.waitForFunction(() => window.calls.length >= 4);
      assert.deepEqual(await calls(page), ['orientation()', 'motion()', 'wakeLock(screen)', 'lock(portrait)'], answer);
      // Refused, the page says so and play goes on with the keys.
      assert.equal(await page.isVisible('#note'), answer !== 'granted', answer);
      await page.keyboard.down('ArrowRight');
      await page.waitForFunction(() => window.varnoltPage.state().run.tiltX > 0);
      await page.keyboard.up('ArrowRight');
      await page.tap('#play');
      await page.waitForFunction(() => !window.varnoltPage.state().playing);
      const after = await calls(page);
      assert.ok(after.includes('unlock()'), `${answer}: ${after}`);
      assert.equal(after.includes('release()'), answer !== 'throw', `${answer}: ${after}`);
    });
  }
});

test('Launch Teeter in the level dialog asks for the sensors in its click too', async () => {
  await withEditorPage({ init: [stubbedBrowser, 'granted'] }, async ({ page }) => {
    await page.keyboard.press('Enter');
    await page.waitForSelector('#question[open] #level-list');
    await page.click('#question-buttons button[value="launch"]');
    await page.waitForFunction(() => window.varnoltPage.state().run !== null);
    await page.waitForFunction(() => window.calls.length >= 4);
    assert.deepEqual((await calls(page)).sort(), ['lock(portrait)', 'motion()', 'orientation()', 'wakeLock(screen)']);
  });
});

test('without orientation, gravity from DeviceMotion tilts the ball; the calibrate button takes the rest position again', async () => {
  await withEditorPage(PHONE, async ({ page }) => {
    await page.tap('#play');
    await page.waitForFunction(() => window.varnoltPage.state().run !== null);
    const g = 9.81;
    // A browser without orientation sends one with no angles; then only motion.
    const feel = (x, y, z) => page.evaluate(([x, y, z]) => {
      window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', { alpha: null, beta: null, gamma: null }));
      window.dispatchEvent(new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity: { x, y, z } }));
    }, [x, y, z]);
    const tilt = async () => { const { run } = await pageState(page); return [run.tiltX, run.tiltY]; };
    const at = (degrees) => degrees * Math.PI / 180;
    // Held with the top raised 40 degrees: the rest.
    await feel(0, g * Math.sin(at(40)), g * Math.cos(at(40)));
    await page.waitForTimeout(100);
    assert.deepEqual(await tilt(), [0, 0]);
    // Then the right side lowered by 30 degrees: full tilt to the right, the top as it was.
    await feel(-g * Math.sin(at(30)), g * Math.sin(at(40)) * Math.cos(at(30)), g * Math.cos(at(40)) * Math.cos(at(30)));
    await page.waitForFunction(() => window.varnoltPage.state().run.tiltX === 1000);
    assert.equal((await tilt())[1], 0);
    // Held so, made the rest: level again.
    await page.tap('#calibrate');
    await page.waitForFunction(() => window.varnoltPage.state().run.tiltX === 0);
    assert.deepEqual(await tilt(), [0, 0]);
  });
});
