// The browser edition's JavaScript API, for the page itself, for embedding and for tests:
//   ready                                   a promise, settled once the module is loaded
//   render(levelText, {level, mode, panel:[x,y], grid, language, noPanel}) -> {width, height, data}
//   play(levelText, scriptText, {start:[x,y], maxSeconds}) -> {outcome, hole, steps, seconds, ball, hash}
//   solve(levelText, {budget, maxStates, name}) -> a promise of solve's JSON (run in a worker)
//   difficulty(levelText, {budget, maxStates}) -> a promise of check --difficulty's JSON (the same)
//   exportPack(levels, comment) -> the pack's bytes; importPack(bytes) -> {comment, levels, levelBytes}
// A level text is a string (UTF-8) or a Uint8Array of the file's bytes. See docs/web.md.
import { instantiateCore } from './core.js';

const moduleUrl = new URL('./varnolt.wasm', import.meta.url);
const workerUrl = new URL('./solver-worker.js', import.meta.url);

let compiled = null;
let core = null;

export const ready = (async () => {
  compiled = await WebAssembly.compileStreaming(fetch(moduleUrl));
  core = await instantiateCore(compiled);
  return core;
})();

function loaded() {
  if (!core) throw new Error('varnolt: the module is not loaded yet; await varnolt.ready first');
  return core;
}

export function render(levelText, options) {
  return loaded().render(levelText, options);
}

export function play(levelText, scriptText, options) {
  return loaded().play(levelText, scriptText, options);
}

export function exportPack(levels, comment) {
  return loaded().exportPack(levels, comment);
}

export function importPack(bytes) {
  return loaded().importPack(bytes);
}

// The search runs in a worker of its own, so the page goes on drawing; one worker serves every
// search in turn.
let worker = null;
let nextRequest = 1;
const pending = new Map();

function solverWorker() {
  if (worker) return worker;
  worker = new Worker(workerUrl, { type: 'module' });
  worker.postMessage({ module: compiled });
  worker.onmessage = ({ data }) => {
    const request = pending.get(data.id);
    pending.delete(data.id);
    if (data.error) request.reject(new Error(data.error));
    else request.resolve(data.result);
  };
  return worker;
}

async function search(kind, levelText, options = {}) {
  await ready;
  const id = nextRequest++;
  return new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject });
    const text = levelText instanceof Uint8Array ? levelText : String(levelText ?? '');
    solverWorker().postMessage({ id, kind, levelText: text, options });
  });
}

export function solve(levelText, options) {
  return search('solve', levelText, options);
}

export function difficulty(levelText, options) {
  return search('difficulty', levelText, options);
}

export function coreInstance() {
  return loaded();
}

if (typeof window !== 'undefined')
  window.varnolt = { ready, render, play, solve, difficulty, exportPack, importPack };
