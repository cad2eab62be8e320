// Serves a folder on 127.0.0.1 (the web version of the game), for players on
// this machine and for the browser test. Only files inside the folder are
// served; nothing is written.
//
// As any static server should for the game (see the README): a file's
// brotli or gzip twin (NAME.br, NAME.gz) when the browser takes it, an ETag
// for every answer (304 when the browser has it already), and files with a
// content hash in their name (index.3f2a9c01b2d4.wasm) kept for a year; the
// page, the service worker and the manifest are checked on every visit.
//
//   node scripts/web-serve.mjs FOLDER [PORT]   (PORT 0: any free port)
//
// As a module: `const server = await serve(folder, 0)`; server.url is the
// address, server.close() stops it.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { resolve, sep, extname } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.pack': 'application/octet-stream',
};
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;

// The variant to send: [file, encoding or null].
function pick(file, accept) {
  const taken = new Set();
  for (const part of (accept || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && (!q || Number(q.slice(2)) > 0)) taken.add(name);
  }
  const takes = (enc) => taken.has(enc);
  for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!takes(enc)) continue;
    try {
      if (statSync(file + ext).isFile()) return [file + ext, enc];
    } catch {}
  }
  return [file, null];
}

export function serve(folder, port) {
  const root = resolve(folder);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end('bad address');
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = resolve(root, '.' + path);
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end('outside the game folder');
      return;
    }
    let info;
    try {
      info = statSync(file);
    } catch {
      res.writeHead(404).end('not found');
      return;
    }
    if (!info.isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    const [sent, encoding] = pick(file, req.headers['accept-encoding']);
    const sentInfo = sent === file ? info : statSync(sent);
    const etag = `"${sentInfo.size.toString(36)}-${Math.floor(sentInfo.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    const known = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
    if (known.includes(etag)) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = sentInfo.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    createReadStream(sent).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      ok(server);
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node scripts/web-serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  try {
    statSync(resolve(folder, 'index.html'));
  } catch {
    console.error(`web-serve: no index.html in ${folder}: build the web version first (bash scripts/web --build-only)`);
    process.exit(1);
  }
  serve(folder, Number(port)).then(
    (s) => console.log(`The game is at ${s.url} (Ctrl+C stops the server)`),
    (e) => {
      console.error(`web-serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
      process.exit(1);
    });
}
