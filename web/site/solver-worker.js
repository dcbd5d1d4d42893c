// Runs the solver's searches (a script, or a difficulty) off the page's thread, one after another, on its own instance of
// the module (the page sends the compiled module first).
import { instantiateCore } from './core.js';

let core = null;
const queue = [];

async function start(module) {
  core = await instantiateCore(module);
  while (queue.length) answer(queue.shift());
}

function answer({ id, kind, levelText, options }) {
  try {
    postMessage({ id, result: kind === 'difficulty' ? core.difficulty(levelText, options) : core.solve(levelText, options) });
  } catch (error) {
    postMessage({ id, error: String(error?.message ?? error) });
  }
}

onmessage = ({ data }) => {
  if (data.module) start(data.module);
  else if (core) answer(data);
  else queue.push(data);
};
