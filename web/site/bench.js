// The benchmark page: runs the module's timed scenes and the page's frame, and sums the gzip
// size of what a first visit to the editor loads. Its figures go to window.benchFigures.
import { instantiateCore } from './core.js';

// What the editor page fetches on a first visit.
const FIRST_LOAD = ['index.html', 'page.css', 'page.js', 'varnolt.js', 'core.js', 'texts.js', 'page-texts.js', 'storage.js',
  'commands.js', 'sensors.js', 'varnolt.wasm', 'varnolt_en.ts', 'varnolt_ja.ts', 'examples.json'];

const PASSES = 6;
const PASS_PAUSE_MILLISECONDS = 200;

async function gzipBytes(url) {
  const response = await fetch(url);
  if (!response.ok) return 0;
  const stream = response.body.pipeThrough(new CompressionStream('gzip'));
  return (await new Response(stream).arrayBuffer()).byteLength;
}

// The fastest of `rounds` batches, each the mean of 20 runs: the page's clock may be coarse.
function fastest(rounds, run) {
  const batch = 20;
  let best = Infinity;
  for (let i = 0; i < rounds; ++i) {
    const begin = performance.now();
    for (let k = 0; k < batch; ++k) run();
    best = Math.min(best, (performance.now() - begin) / batch);
  }
  return best;
}

async function measure() {
  const core = await instantiateCore(await WebAssembly.compileStreaming(fetch('varnolt-bench.wasm')));
  const x = core.x;
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  // The engine first runs a module's functions as compiled in one quick pass and compiles the
  // busy ones again, optimised, meanwhile: the fastest of passes a while apart is the steady state.
  let render = Infinity, step = Infinity;
  for (let pass = 0; pass < PASSES; ++pass) {
    render = Math.min(render, x.vn_bench_render_busy(30) / 1000);
    step = Math.min(step, x.vn_bench_play_busy(20));
    await new Promise((resolve) => setTimeout(resolve, PASS_PAUSE_MILLISECONDS));
  }
  const figures = {
    renderBusyMicroseconds: render,
    playStepNanoseconds: step,
    frameBusyMilliseconds: fastest(30, () => {
      context.putImageData(new ImageData(core.resultView(x.vn_bench_frame_busy()), 480, 640), 0, 0);
    }),
    firstLoadGzipBytes: (await Promise.all(FIRST_LOAD.map(gzipBytes))).reduce((a, b) => a + b, 0),
  };
  const rows = [
    ['busy render', `${figures.renderBusyMicroseconds.toFixed(0)} µs`, '≤ 2.5× native'],
    ['busy frame (render, RGBA, putImageData)', `${figures.frameBusyMilliseconds.toFixed(2)} ms`, '≤ 1 ms'],
    ['play step (busy scene)', `${figures.playStepNanoseconds.toFixed(0)} ns`, '≤ 1.2× native'],
    ['first load, gzip', `${(figures.firstLoadGzipBytes / 1024).toFixed(0)} KB`, '≤ 400 KB'],
  ];
  document.getElementById('figures').replaceChildren(...rows.map((cells) => {
    const row = document.createElement('tr');
    for (const cell of cells) row.append(Object.assign(document.createElement('td'), { textContent: cell }));
    return row;
  }));
  return figures;
}

window.benchFigures = measure();
