// The site's server for trying the page: its files and nothing else, on 127.0.0.1 only.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { serveSite } from '../serve.mjs';
import { temporaryDirectory } from './harness.mjs';

let dir;
let server;
before(async () => {
  dir = temporaryDirectory();
  mkdirSync(join(dir.path, 'site'));
  writeFileSync(join(dir.path, 'site', 'index.html'), '<p>page');
  writeFileSync(join(dir.path, 'site', 'varnolt.wasm'), Buffer.from([0, 97, 115, 109]));
  writeFileSync(join(dir.path, 'secret.txt'), 'outside');
  server = await serveSite(join(dir.path, 'site'));
});
after(() => {
  server?.close();
  dir?.remove();
});

// The raw path is sent as it stands, as a hostile client would send it.
function get(path) {
  return new Promise((resolve, reject) => {
    const r = request({ host: '127.0.0.1', port: server.address().port, path }, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, type: response.headers['content-type'], body }));
    });
    r.on('error', reject);
    r.end();
  });
}

test('serves the site\'s files with their types, and nothing outside the site', async () => {
  assert.equal(server.address().address, '127.0.0.1');
  const page = await get('/');
  assert.deepEqual([page.status, page.type, page.body], [200, 'text/html; charset=utf-8', '<p>page']);
  assert.equal((await get('/varnolt.wasm')).type, 'application/wasm');
  for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%2e%2e%5csecret.txt', '/missing.js', '/%00', '/%E0%A4%A'])
    assert.notEqual((await get(path)).status, 200, path);
});
