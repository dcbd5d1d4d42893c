// The phone during play: its tilt from DeviceOrientation, or from DeviceMotion's gravity where a
// browser gives no orientation; the permission iOS asks for after a tap; the rest position taken
// when play begins and again on request; the screen kept awake and its orientation locked where
// the browser allows. Each is best effort: a refusal leaves play to the keys and the pointer.

const DEGREES = 180 / Math.PI;

// The tilt, in degrees to the right and with the top raised, from gravity as the device feels it
// (m/s², the device's axes: x to the right, y to the top, z out of the screen). Lying face up it
// reads (0, 0, +g); a browser that reports it the other way round is recognised at the rest
// position, which is held face up.
export function tiltFromGravity({ x, y, z }, sign = 1) {
  return { right: Math.atan2(-sign * x, sign * z) * DEGREES, down: Math.atan2(sign * y, sign * z) * DEGREES };
}

// `page` lends the module's call for a tilt, whether play is on, and the page's note.
export function installSensors(page) {
  let playing = false;
  let calibrate = true;
  let last = null;          // the last reading, for a calibration on request
  let orientationSeen = false;
  let gravitySign = 1;
  let wakeLock = null;

  const tilted = (right, down) => {
    last = { right, down };
    page.deviceTilted(right, down, calibrate);
    calibrate = false;
  };

  window.addEventListener('deviceorientation', (event) => {
    if (!playing || event.beta == null || event.gamma == null) return;
    orientationSeen = true;
    // gamma: to the right; beta: the top away from the player, which rolls the ball down.
    tilted(event.gamma, event.beta);
  });
  window.addEventListener('devicemotion', (event) => {
    const gravity = event.accelerationIncludingGravity;
    if (!playing || orientationSeen || gravity?.x == null || gravity?.y == null || gravity?.z == null) return;
    if (calibrate) gravitySign = gravity.z < 0 ? -1 : 1;
    const { right, down } = tiltFromGravity(gravity, gravitySign);
    tilted(right, down);
  });

  async function keepAwake() {
    try {
      wakeLock = (await navigator.wakeLock?.request?.('screen')) ?? null;
    } catch {
      wakeLock = null;
    }
    if (!playing) wakeLock?.release?.().catch?.(() => {});
  }
  // The browser lets the lock go when the page is hidden; it is taken again on return.
  document.addEventListener('visibilitychange', () => {
    if (playing && document.visibilityState === 'visible') keepAwake();
  });

  // Called from the tap that starts play: iOS gives the sensors only when asked then.
  async function askPermission() {
    let refused = false;
    for (const type of [globalThis.DeviceOrientationEvent, globalThis.DeviceMotionEvent]) {
      if (typeof type?.requestPermission !== 'function') continue;
      const answer = await Promise.resolve().then(() => type.requestPermission()).catch(() => 'denied');
      if (answer !== 'granted') refused = true;
    }
    if (refused) page.showNote(page.text('sensorRefused'));
  }

  return {
    askPermission,
    started() {
      playing = true;
      calibrate = true;
      orientationSeen = false;
      last = null;
      keepAwake();
      try {
        screen.orientation?.lock?.('portrait')?.catch?.(() => {});
      } catch { /* not in this browser */ }
    },
    ended() {
      playing = false;
      wakeLock?.release?.()?.catch?.(() => {});
      wakeLock = null;
      try {
        screen.orientation?.unlock?.();
      } catch { /* nothing was locked */ }
    },
    // The device as it is held now becomes the rest position.
    calibrate() {
      if (!playing) return;
      calibrate = true;
      if (last) tilted(last.right, last.down);
    },
  };
}
