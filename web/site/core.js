// The wasm module and the plain calls into it, usable on the page, in a worker and in Node.
// Every function here runs synchronously once the module is instantiated.

const encoder = new TextEncoder();
const utf8 = new TextDecoder();
const SCREEN_WIDTH = 480;
const SCREEN_HEIGHT = 640;
const MODES = ['LevelSelect', 'PlaceWall', 'ResizeWall', 'PlaceHole', 'DeleteItem', 'GridChange'];
const STEPS_PER_SECOND = 240;
const DEFAULT_PLAY_SECONDS = 60;
const DEFAULT_SOLVE_BUDGET = 30;
const DEFAULT_DIFFICULTY_BUDGET = 5;
const COMMENT_MAX_UNITS = 250;
const LEVEL_COUNT = 32;
const PACK_DIRECTORY = '/pack/';
const IMPORT_DIRECTORY = '/import/';
// Why bytes are not a usable pack, by the module's numbers.
const PACK_FAULTS = ['unwritable', 'short header', 'bad version', 'size out of range', 'truncated data'];

// The few system calls the module makes: the clock (the solver's budget) and writes to the
// console; it has no files outside its own memory.
function systemInterface(getMemory) {
  const ENOSYS = 52;
  return {
    clock_time_get(_clock, _precision, out) {
      const nanoseconds = BigInt(Math.round(performance.now() * 1e6));
      new DataView(getMemory().buffer).setBigUint64(out, nanoseconds, true);
      return 0;
    },
    fd_write(fd, iovs, count, written) {
      const view = new DataView(getMemory().buffer);
      let text = '';
      let total = 0;
      for (let i = 0; i < count; ++i) {
        const base = view.getUint32(iovs + 8 * i, true);
        const length = view.getUint32(iovs + 8 * i + 4, true);
        text += utf8.decode(new Uint8Array(getMemory().buffer, base, length));
        total += length;
      }
      (fd === 2 ? console.error : console.log)(text);
      view.setUint32(written, total, true);
      return 0;
    },
    fd_close: () => 0,
    fd_seek: () => ENOSYS,
  };
}

export function bytesOf(text) {
  if (text instanceof Uint8Array) return text;
  if (text instanceof ArrayBuffer) return new Uint8Array(text);
  return encoder.encode(String(text ?? ''));
}

// Line breaks in a pack comment are CR LF, as the comment edit makes them.
export function commentUnits(comment) {
  const text = String(comment ?? '').replace(/\r\n|\r|\n/g, '\r\n');
  const units = new Uint16Array(text.length);
  for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
  return units;
}

export async function instantiateCore(source) {
  let memory = null;
  const imports = { wasi_snapshot_preview1: systemInterface(() => memory) };
  const { instance } = source instanceof WebAssembly.Module
    ? { instance: await WebAssembly.instantiate(source, imports) }
    : await WebAssembly.instantiate(source, imports);
  memory = instance.exports.memory;
  instance.exports._initialize();
  return new Core(instance.exports);
}

export class Core {
  constructor(exports) {
    this.x = exports;
  }

  // Copies `bytes` into the module for the call `use(pointer, length)`.
  withBytes(bytes, use) {
    const pointer = this.x.vn_alloc(bytes.length);
    new Uint8Array(this.x.memory.buffer, pointer, bytes.length).set(bytes);
    try {
      return use(pointer, bytes.length);
    } finally {
      this.x.vn_free(pointer);
    }
  }

  withText(text, use) {
    return this.withBytes(bytesOf(text), use);
  }

  resultBytes(pointer) {
    if (pointer === 0) return null;
    return new Uint8Array(this.x.memory.buffer, pointer, this.x.vn_result_size()).slice();
  }

  // The latest result in place, valid until the next call into the module.
  resultView(pointer) {
    if (pointer === 0) return null;
    return new Uint8ClampedArray(this.x.memory.buffer, pointer, this.x.vn_result_size());
  }

  resultJson(pointer) {
    return JSON.parse(utf8.decode(this.resultBytes(pointer)));
  }

  putFile(path, bytes) {
    this.withText(path, (p, n) => this.withBytes(bytesOf(bytes), (b, m) => this.x.vn_put_file(p, n, b, m)));
  }

  writeFile(path, bytes) {
    return this.withText(path, (p, n) => this.withBytes(bytesOf(bytes), (b, m) => this.x.vn_write_file(p, n, b, m))) === 1;
  }

  getFile(path) {
    return this.withText(path, (p, n) => this.resultBytes(this.x.vn_get_file(p, n)));
  }

  removeFile(path) {
    this.withText(path, (p, n) => this.x.vn_remove_file(p, n));
  }

  takeChanges() {
    return this.resultJson(this.x.vn_take_changes());
  }

  render(levelText, options = {}) {
    const level = options.level ?? 1;
    const mode = typeof options.mode === 'string'
      ? MODES.findIndex((m) => m.toLowerCase() === options.mode.toLowerCase())
      : (options.mode ?? 0);
    const [panelX, panelY] = options.panel ?? [0, 0];
    const language = options.language ?? 'ja';
    if (language !== 'ja' && language !== 'en') throw new RangeError(`no language "${language}"`);
    const pointer = this.withText(levelText, (p, n) => this.x.vn_render(
      p, n, level, mode, options.grid ?? 0, panelX, panelY, language === 'en' ? 1 : 0, options.noPanel ? 0 : 1));
    if (pointer === 0) throw new RangeError('render: an option is out of range');
    return { width: SCREEN_WIDTH, height: SCREEN_HEIGHT, data: new Uint8ClampedArray(this.resultBytes(pointer).buffer) };
  }

  play(levelText, scriptText = '', options = {}) {
    const start = options.start;
    const steps = Math.round((options.maxSeconds ?? DEFAULT_PLAY_SECONDS) * STEPS_PER_SECOND);
    const result = this.withText(levelText, (p, n) => this.withText(scriptText, (s, m) => this.resultJson(
      this.x.vn_play(p, n, s, m, start ? 1 : 0, start?.[0] ?? 0, start?.[1] ?? 0, steps))));
    if (result.error) throw new SyntaxError(`tilt script: ${result.error}`);
    return result;
  }

  solve(levelText, options = {}) {
    const budget = options.budget ?? DEFAULT_SOLVE_BUDGET;
    const name = options.name ?? 'level.txt';
    return this.withText(levelText, (p, n) => this.withText(name, (q, m) => this.resultJson(
      this.x.vn_solve(p, n, q, m, budget, options.maxStates ?? 0))));
  }

  difficulty(levelText, options = {}) {
    return this.withText(levelText, (p, n) => this.resultJson(
      this.x.vn_difficulty(p, n, options.budget ?? DEFAULT_DIFFICULTY_BUDGET, options.maxStates ?? 0)));
  }

  exportPack(levels, comment = '') {
    if (!Array.isArray(levels) || levels.length !== LEVEL_COUNT)
      throw new TypeError(`exportPack: ${LEVEL_COUNT} levels (a text or null each)`);
    const units = commentUnits(comment);
    if (units.length > COMMENT_MAX_UNITS)
      throw new RangeError(`the comment has ${units.length} UTF-16 units, at most ${COMMENT_MAX_UNITS} fit`);
    levels.forEach((level, i) => {
      const path = `${PACK_DIRECTORY}${i + 1}.txt`;
      if (level == null) this.removeFile(path);
      else this.putFile(path, level);
    });
    const bytes = this.withText(PACK_DIRECTORY, (d, n) => this.withBytes(new Uint8Array(units.buffer),
      (c) => this.resultBytes(this.x.vn_export_pack(d, n, c, units.length))));
    this.takeChanges();
    return bytes;
  }

  importPack(bytes) {
    for (let n = 1; n <= LEVEL_COUNT; ++n) this.removeFile(`${IMPORT_DIRECTORY}${n}.txt`);
    const result = this.withBytes(bytesOf(bytes), (b, n) => this.withText(IMPORT_DIRECTORY,
      (d, m) => this.resultJson(this.x.vn_import_pack(b, n, d, m))));
    this.takeChanges();
    if (!result.ok) {
      const error = new Error('not a level pack');
      Object.assign(error, { fault: PACK_FAULTS[result.fault], level: result.level });
      throw error;
    }
    const levelBytes = result.sizes.map((size, i) => (size > 0 ? this.getFile(`${IMPORT_DIRECTORY}${i + 1}.txt`) : null));
    return {
      comment: String.fromCharCode(...result.comment),
      levels: levelBytes.map((b) => (b ? utf8.decode(b) : null)),
      levelBytes,
    };
  }
}
