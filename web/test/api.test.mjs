// The page's JavaScript API against varnolt-tool: the same pixels, runs, searches and packs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync, existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { decodePng } from './png.mjs';
import { openSite, runTool, examples, fixtures, repository, temporaryDirectory } from './harness.mjs';

let site;
let scratch;
before(async () => {
  site = await openSite();
  scratch = temporaryDirectory();
});
after(async () => {
  await site?.close();
  scratch?.remove();
});

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const levelFile = (n) => readFileSync(join(examples, `${n}.txt`));

// The API's picture of a level, as a digest and its first pixels that differ from `expected`.
async function renderInPage(text, options, expected) {
  return site.page.evaluate(async ({ text, options, expected }) => {
    const image = window.varnolt.render(new Uint8Array(text), options);
    const digest = await crypto.subtle.digest('SHA-256', image.data);
    const hex = [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
    let firstDifference = null;
    if (hex !== expected.digest) {
      const probe = expected.probe;
      for (let i = 0; i < probe.length && !firstDifference; i += 3) {
        const at = probe[i] * 4;
        const got = [...image.data.subarray(at, at + 3)];
        if (got.join() !== [probe[i + 1] >> 16, (probe[i + 1] >> 8) & 255, probe[i + 1] & 255].join())
          firstDifference = { pixel: probe[i], got };
      }
    }
    return { width: image.width, height: image.height, digest: hex, firstDifference };
  }, { text: [...text], options, expected: { digest: expected.digest, probe: expected.probe } });
}

// Every pixel of the tool's picture as a digest, and every 97th pixel to point at a difference.
function toolPicture(args) {
  const out = join(scratch.path, 'render.png');
  const run = runTool(['render', ...args, '-o', out]);
  assert.equal(run.status, 0, run.text);
  const image = decodePng(readFileSync(out));
  const probe = [];
  for (let i = 0; i < image.width * image.height; i += 97)
    probe.push(i, (image.data[4 * i] << 16) | (image.data[4 * i + 1] << 8) | image.data[4 * i + 2], 0);
  return { digest: sha256(image.data), probe };
}

test('every example level renders as varnolt-tool renders it, pixel for pixel', async () => {
  for (let n = 1; n <= 32; ++n) {
    const expected = toolPicture([join(examples, `${n}.txt`)]);
    const got = await renderInPage(levelFile(n), { level: n }, expected);
    assert.deepEqual([got.width, got.height], [480, 640]);
    assert.equal(got.digest, expected.digest, `level ${n}: ${JSON.stringify(got.firstDifference)}`);
  }
});

test('the render options draw what the same options of varnolt-tool draw', async () => {
  const cases = [
    { level: 7, args: ['--mode', 'PlaceWall', '--grid', '8'], options: { mode: 'PlaceWall', grid: 8 } },
    { level: 12, args: ['--mode', 'DeleteItem', '--panel', '360,600', '--level', '3'], options: { mode: 4, panel: [360, 600], level: 3 } },
    { level: 20, args: ['--language', 'en', '--mode', 'GridChange', '--panel', '500,-20'], options: { language: 'en', mode: 'GridChange', panel: [500, -20] } },
    { level: 32, args: ['--no-panel', '--grid', '3'], options: { noPanel: true, grid: 3 } },
  ];
  for (const c of cases) {
    const expected = toolPicture([join(examples, `${c.level}.txt`), ...c.args]);
    const got = await renderInPage(levelFile(c.level), { level: c.level, ...c.options }, expected);
    assert.equal(got.digest, expected.digest, `${c.args.join(' ')}: ${JSON.stringify(got.firstDifference)}`);
  }
  const refused = await site.page.evaluate(() => {
    const messages = [];
    for (const options of [{ level: 33 }, { grid: 2 }, { mode: 'Nothing' }, { language: 'fr' }]) {
      try {
        window.varnolt.render('B 1 1', options);
      } catch (error) {
        messages.push(error.name);
      }
    }
    return messages;
  });
  assert.deepEqual(refused, ['RangeError', 'RangeError', 'RangeError', 'RangeError']);
});

test('play runs end as varnolt-tool play --json says: outcome, steps, ball and hash', async () => {
  const scripts = readdirSync(fixtures).filter((f) => f.endsWith('.script')).sort().map((f) => join(fixtures, f));
  scripts.push(join(repository, 'tests/golden/play/example26.script'));
  const cases = [];
  for (const script of scripts)
    for (const n of [1, 5, 11, 26, 30]) cases.push({ n, script });
  cases.push({ n: 3, script: scripts[0], start: [100, 100] });
  const outcomes = new Set();
  for (const c of cases) {
    const args = ['play', join(examples, `${c.n}.txt`), '--script', c.script, '--json'];
    if (c.start) args.push('--start', c.start.join(','));
    const expected = JSON.parse(runTool(args).text);
    const got = await site.page.evaluate(({ level, script, start }) =>
      window.varnolt.play(new Uint8Array(level), new Uint8Array(script), { start }),
    { level: [...levelFile(c.n)], script: [...readFileSync(c.script)], start: c.start });
    assert.deepEqual(got, expected, `level ${c.n} under ${c.script}`);
    outcomes.add(got.outcome);
  }
  // The scripts reach the goal, fall into holes and run out of time, so all three ends are compared.
  assert.deepEqual([...outcomes].sort(), ['goal', 'hole', 'timeout']);
  const error = await site.page.evaluate(() => {
    try {
      window.varnolt.play('B 240 80\r\nE 240 560\r\n', '10 0 0\n5 1 1\n');
    } catch (e) {
      return e.name;
    }
  });
  assert.equal(error, 'SyntaxError');
});

test('solve in the worker gives varnolt-tool solve --json, apart from its time, with a state limit', async () => {
  // Two searches that find the goal (the script is compared too) and two cut short.
  const solved = [];
  for (const [n, maxStates] of [[13, 100000], [5, 100000], [22, 3000], [9, 400]]) {
    const expected = JSON.parse(runTool(['solve', `${n}.txt`, '--json', '--budget', '600', '--max-states', String(maxStates)], examples).text);
    const got = await site.page.evaluate(({ level, name, maxStates }) =>
      window.varnolt.solve(new Uint8Array(level), { budget: 600, maxStates, name }),
    { level: [...levelFile(n)], name: `${n}.txt`, maxStates });
    delete expected.searchSeconds;
    delete got.searchSeconds;
    assert.deepEqual(got, expected, `level ${n}`);
    solved.push(got.solved);
  }
  assert.deepEqual(solved, [true, true, false, false]);
});

test('difficulty in the worker gives check --difficulty --json, with a state limit', async () => {
  const rated = [];
  for (const [n, maxStates] of [[13, 100000], [3, 100000], [22, 2000]]) {
    const findings = JSON.parse(runTool(['check', `${n}.txt`, '--difficulty', '--json', '--max-states', String(maxStates), '--budget', '600'], examples).text);
    const finding = findings.find((f) => f.code === 'difficulty');
    const got = await site.page.evaluate(({ level, maxStates }) =>
      window.varnolt.difficulty(new Uint8Array(level), { budget: 600, maxStates }),
    { level: [...levelFile(n)], maxStates });
    assert.deepEqual(got, finding.difficulty, `level ${n}`);
    rated.push(got.rating);
  }
  assert.ok(rated[0] >= 1 && rated[1] >= 1 && rated[2] === null, String(rated));
});

test('a pack exported by the page has the bytes of pack export, and imports to the same files', async () => {
  // Examples with gaps, an empty file and one longer than a pack keeps of a level.
  const dir = join(scratch.path, 'levels');
  mkdirSync(dir);
  const levels = [];
  for (let n = 1; n <= 32; ++n) {
    let bytes = n % 5 === 0 ? null : levelFile(n);
    if (n === 7) bytes = Buffer.alloc(0);
    if (n === 9) bytes = Buffer.concat([levelFile(n), Buffer.from('H 10 10\r\n'.repeat(600))]);
    if (bytes) writeFileSync(join(dir, `${n}.txt`), bytes);
    levels.push(bytes ? [...bytes] : null);
  }
  const comment = 'Varnolt の面\n二行目 ✓';
  const packPath = join(scratch.path, 'out.teeter');
  assert.equal(runTool(['pack', 'export', dir, packPath, '--comment', comment]).status, 0);
  const expected = readFileSync(packPath);
  const got = Buffer.from(await site.page.evaluate(({ levels, comment }) =>
    [...window.varnolt.exportPack(levels.map((l) => (l ? new Uint8Array(l) : null)), comment)], { levels, comment }));
  assert.equal(got.length, expected.length);
  assert.ok(got.equals(expected), 'the exported pack differs from the tool\'s');

  const imported = join(scratch.path, 'imported');
  mkdirSync(imported);
  assert.equal(runTool(['pack', 'import', packPath, imported]).status, 0);
  const back = await site.page.evaluate((bytes) => {
    const pack = window.varnolt.importPack(new Uint8Array(bytes));
    return { comment: pack.comment, levels: pack.levelBytes.map((b) => (b ? [...b] : null)), texts: pack.levels };
  }, [...expected]);
  assert.equal(back.comment, comment.replace(/\n/g, '\r\n'));
  for (let n = 1; n <= 32; ++n) {
    const file = join(imported, `${n}.txt`);
    assert.deepEqual(back.levels[n - 1] ? Buffer.from(back.levels[n - 1]) : null, existsSync(file) ? readFileSync(file) : null, `level ${n}`);
  }
  assert.equal(back.texts[0], levelFile(1).toString('utf8'));

  const refusals = await site.page.evaluate(() => {
    const out = [];
    const short = new Uint8Array(100);
    short[0] = 1;
    try { window.varnolt.importPack(short); } catch (e) { out.push(e.fault); }
    try { window.varnolt.importPack(new Uint8Array(700)); } catch (e) { out.push(e.fault); }
    try { window.varnolt.exportPack(new Array(32).fill(null), 'x'.repeat(251)); } catch (e) { out.push(e.name); }
    return out;
  });
  assert.deepEqual(refusals, ['short header', 'bad version', 'RangeError']);
});
