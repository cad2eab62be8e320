// Serves a folder on 127.0.0.1 (the web version of the game), for players on
// this machine and for the browser test. Only files inside the folder are
// served; nothing is written.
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
};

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
    res.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-cache',
    });
    if (req.method === 'HEAD') return res.end();
    createReadStream(file).pipe(res);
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
