// Packs the web version for serving (run by cmake/Web.cmake after the link):
//
// - The game's files go into a few packs: "start" holds what the splash
//   opens (and every file read before it), then one pack per later scene,
//   home's first, in the order a demo run first opens them (a file trace of
//   the node build, see node.js; groupFiles says where the files the demo
//   never opened go). The page fetches "start" before the game runs and the
//   others, in order, in the background (home's during the splash); a scene
//   waits until its pack and those before it have arrived (a scene the demo
//   never visited waits for all of them).
// - Every file but index.html, the service worker and the manifest has its
//   content's hash in its name, so a server can let browsers keep it for
//   good; index.html names them.
// - The service worker (sw.js) lists this version's files; the manifest
//   and its icons make the game installable.
// - The cooked pictures are cut to palettes (pngquant) where that keeps
//   their quality: about half the bytes, still PNG.
// - Each file gets a gzip and a brotli twin (.gz, .br) when they are smaller.
//
//   node pack.mjs --page LINK_DIR --out DIR --trace TRACE --sw SW_TEMPLATE
//                 [--ship DIR]... [--ship-file SOURCE=PATH]... [--icon SIZE=PNG]...
//                 [--art COOKED_DIR] [--pngquant PROGRAM --picture-cache DIR]
//                 [--start-scenes A,B] [--front-scenes C,D]
//                 [--theme COLOUR] [--background COLOUR]
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync, readdirSync, statSync, mkdirSync, rmSync, existsSync } from 'node:fs';
import { join, dirname, basename, resolve } from 'node:path';
import { gzipSync, brotliCompressSync, constants as zc } from 'node:zlib';
import { execFile } from 'node:child_process';
import { cpus } from 'node:os';

function parseArgs(argv) {
  const a = { ship: [], shipFile: [], icon: [] };
  for (let i = 0; i < argv.length; i += 2) {
    const k = argv[i], v = argv[i + 1];
    if (v === undefined) throw new Error(`${k} needs a value`);
    if (k === '--ship') a.ship.push(v);
    else if (k === '--ship-file') a.shipFile.push(v);
    else if (k === '--icon') a.icon.push(v);
    else a[k.replace(/^--/, '').replace(/-(\w)/g, (_, c) => c.toUpperCase())] = v;
  }
  for (const need of ['page', 'out', 'trace', 'sw'])
    if (!a[need]) throw new Error(`--${need} is missing`);
  return a;
}

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

function walk(dir, out) {
  for (const name of readdirSync(dir).sort()) {
    if (name.startsWith('.')) continue;  // the cook's parts and the like
    const p = join(dir, name);
    if (statSync(p).isDirectory()) walk(p, out);
    else out.push(p);
  }
}

// [{ path (in the game's files), source }] in a stable order.
function shippedFiles(a) {
  const files = [];
  for (const d of a.ship) {
    const found = [];
    walk(resolve(d), found);
    for (const f of found) files.push({ path: f, source: f });
  }
  for (const s of a.shipFile) {
    const at = s.indexOf('=');
    files.push({ source: s.slice(0, at), path: s.slice(at + 1) });
  }
  return files;
}

// The packs, in download order: [{ name, scenes: [...], files: [...] }].
export function groupFiles(files, traceText, startScenes, frontScenes, isArt) {
  const groups = [{ name: 'start', scenes: [...startScenes], files: [] }];
  const byScene = new Map(startScenes.map((s) => [s, groups[0]]));
  const of = new Map();  // path -> group
  let current = groups[0];
  for (const line of traceText.split('\n')) {
    if (line.startsWith('scene ')) {
      const scene = line.slice(6);
      if (!byScene.has(scene)) {
        const g = { name: scene, scenes: [scene], files: [] };
        groups.push(g);
        byScene.set(scene, g);
      }
      current = byScene.get(scene);
    } else if (line.startsWith('file ')) {
      const path = line.slice(5);
      if (!of.has(path)) of.set(path, current);
    }
  }
  // A file the demo never opened: a picture goes with its family (the
  // pictures of its kind: "blush_04_icon.png" with "blush_01.png"), in the
  // first pack after home's that holds one of them (home wears one dress of
  // the dress-up salon's: the others wait for the salon), in home's only
  // when the family is home's alone; a picture without one goes with the
  // first scene after home, the earliest any scene but home could want it.
  // Any other file (a font, the catalogue, a language) goes into the start.
  const family = (path) => {
    const name = basename(path);
    return /\d/.test(name) ? join(dirname(path), name.replace(/\d.*$/, '')) : null;
  };
  const order = (g) => groups.indexOf(g);
  const front = groups.filter((g) => g === groups[0] || g.scenes.some((s) => frontScenes.includes(s))).length;
  const later = new Map(), early = new Map();
  for (const [path, g] of of) {
    const k = family(path);
    if (!k) continue;
    const m = order(g) >= front ? later : early;
    if (!m.has(k) || order(g) < order(m.get(k))) m.set(k, g);
  }
  const afterFront = groups[Math.min(front, groups.length - 1)];
  for (const f of files) {
    let g = of.get(f.path);
    if (!g) {
      const k = family(f.path);
      g = !isArt(f.path) ? groups[0] : later.get(k) || early.get(k) || afterFront;
    }
    g.files.push(f);
  }
  return groups.filter((g, i) => i === 0 || g.files.length > 0);
}

function compressBeside(path, bytes) {
  const gz = gzipSync(bytes, { level: 9 });
  // Pictures packed together hardly compress: no twins (and no slow brotli).
  if (gz.length >= bytes.length * 0.99) return;
  writeFileSync(path + '.gz', gz);
  const br = brotliCompressSync(bytes, {
    params: { [zc.BROTLI_PARAM_QUALITY]: 11, [zc.BROTLI_PARAM_SIZE_HINT]: bytes.length, [zc.BROTLI_PARAM_LGWIN]: 24 },
  });
  if (br.length < bytes.length * 0.95) writeFileSync(path + '.br', br);
}

// The cooked pictures as the page ships them: each cut to a palette of at
// most 256 colours with pngquant where that keeps its quality (80 or more
// of its 100; else the cooked file itself), whichever is smaller. Still
// PNG, so the game reads them as ever. Kept by content in `cacheDir`, so a
// later build only cuts the pictures that changed.
async function quantized(files, isArt, pngquant, cacheDir, jobs) {
  const out = new Map();  // source -> bytes
  if (!pngquant) return out;
  mkdirSync(cacheDir, { recursive: true });
  const todo = files.filter((f) => isArt(f.path));
  let next = 0;
  const one = async () => {
    while (next < todo.length) {
      const f = todo[next++];
      const bytes = readFileSync(f.source);
      const cached = join(cacheDir, hashOf(bytes) + '.png');
      if (!existsSync(cached)) {
        const tmp = cached + '.tmp';
        rmSync(tmp, { force: true });
        await new Promise((done) => execFile(pngquant, ['--quality=80-100', '--speed', '8', '--nofs', '--strip',
          '--force', '--output', tmp, '--', f.source], () => done()));
        const cut = existsSync(tmp) ? readFileSync(tmp) : null;
        writeFileSync(cached, cut && cut.length < bytes.length ? cut : bytes);
        rmSync(tmp, { force: true });
      }
      out.set(f.source, readFileSync(cached));
    }
  };
  await Promise.all(Array.from({ length: Math.max(1, jobs) }, one));
  return out;
}

async function main() {
  const a = parseArgs(process.argv.slice(2));
  const out = resolve(a.out);
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const written = [];  // names in out, for the service worker
  const put = (name, bytes) => {
    writeFileSync(join(out, name), bytes);
    compressBeside(join(out, name), bytes);
    written.push(name);
    return name;
  };
  const hashed = (stem, ext, bytes) => put(`${stem}.${hashOf(bytes)}.${ext}`, bytes);

  // The game's files.
  const startScenes = (a.startScenes || 'SplashScene').split(',');
  const frontScenes = (a.frontScenes || '').split(',').filter(Boolean);
  const art = a.art ? resolve(a.art) + '/' : null;
  const isArt = (path) => art !== null && path.startsWith(art) && path.endsWith('.png');
  const groups = groupFiles(shippedFiles(a), readFileSync(a.trace, 'utf8'), startScenes, frontScenes, isArt);
  const cut = await quantized(groups.flatMap((g) => g.files), isArt, a.pngquant,
    a.pictureCache || join(out, '..', 'web-pictures'), Number(process.env.MAKEOVER_WEB_JOBS) || cpus().length);
  const packs = groups.map((g) => {
    const parts = g.files.map((f) => cut.get(f.source) || readFileSync(f.source));
    const blob = Buffer.concat(parts);
    const file = hashed(`files-${g.name.replace(/[^A-Za-z0-9]/g, '')}`, 'pack', blob);
    return { file, size: blob.length, scenes: g.scenes, files: g.files.map((f, i) => [f.path, parts[i].length]) };
  });

  // The code: the wasm's name goes into the script, the script's into the page.
  const page = resolve(a.page);
  const wasm = readFileSync(join(page, 'index.wasm'));
  const wasmName = hashed('index', 'wasm', wasm);
  let js = readFileSync(join(page, 'index.js'), 'utf8');
  if (!js.includes("'index.wasm'") && !js.includes('"index.wasm"')) throw new Error('index.js does not name index.wasm');
  js = js.replace(/(['"])index\.wasm\1/g, `'${wasmName}'`);
  const jsName = hashed('index', 'js', Buffer.from(js));

  // Icons and the manifest.
  const icons = a.icon.map((s) => {
    const at = s.indexOf('=');
    const size = s.slice(0, at);
    return { src: hashed(`icon-${size}`, 'png', readFileSync(s.slice(at + 1))), sizes: `${size}x${size}`, type: 'image/png' };
  });
  const theme = a.theme || '#f6dce6';
  const manifest = {
    name: 'Makeover',
    short_name: 'Makeover',
    description: 'Make up, dress and style your model, take her photo and win the fashion contest.',
    start_url: './',
    scope: './',
    display: 'fullscreen',
    orientation: 'portrait',
    theme_color: theme,
    background_color: a.background || theme,
    icons: icons.flatMap((i) => [{ ...i, purpose: 'any' }, { ...i, purpose: 'maskable' }]),
  };
  put('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 1) + '\n'));
  const appleIcon = icons.find((i) => i.sizes === '180x180') || icons[icons.length - 1];

  // The page.
  let html = readFileSync(join(page, 'index.html'), 'utf8');
  const scriptTag = /<script[^>]*src="index\.js"[^>]*><\/script>/;
  if (!scriptTag.test(html)) throw new Error('index.html has no <script src="index.js">');
  // The packs the first interactive frame needs (the start's, home's): the
  // others wait until home plays, so as not to slow it.
  const front = packs.filter((p, i) => i === 0 || p.scenes.some((sc) => frontScenes.includes(sc))).length;
  const table = JSON.stringify({ front, packs });
  // The page paints its own "Loading…" cover first, then fetches the code:
  // the script (which runs the game's loader) and the wasm (which starts
  // compiling as it streams in) would otherwise compete with the first paint
  // for the phone's main thread. The start pack is only data: it is fetched
  // at once (preloaded from the head), using the line while the page paints.
  // A page opened out of sight paints nothing: it starts after half a
  // second all the same.
  const loader = `(function () {
  var started = false;
  function start() {
    if (started) return;
    started = true;
    var l = document.createElement('link');
    l.rel = 'preload';
    l.as = 'fetch';
    l.href = ${JSON.stringify(wasmName)};
    l.type = 'application/wasm';
    l.crossOrigin = 'anonymous';
    document.head.appendChild(l);
    var s = document.createElement('script');
    s.src = ${JSON.stringify(jsName)};
    s.async = true;
    document.body.appendChild(s);
  }
  var types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
  if (types && types.indexOf('paint') >= 0) {
    new PerformanceObserver(function (list, observer) {
      observer.disconnect();
      setTimeout(start, 0);
    }).observe({ type: 'paint', buffered: true });
  } else {
    requestAnimationFrame(function () { setTimeout(start, 0); });
  }
  setTimeout(start, 500);
})();`;
  html = html.replace(scriptTag, () => `<script>var makeoverFiles = ${table};\n${loader}</script>`);
  html = html.replace('</title>', () =>
    '</title>\n<link rel="manifest" href="manifest.webmanifest">' +
    (appleIcon ? `\n<link rel="apple-touch-icon" href="${appleIcon.src}">` : '') +
    `\n<link rel="preload" href="${packs[0].file}" as="fetch" crossorigin>`);
  put('index.html', Buffer.from(html));

  // The service worker: this version's files, the page first.
  const version = hashOf(Buffer.from(written.filter((n) => n !== 'index.html').join('\n') + html));
  const list = ['./', ...written.filter((n) => n !== 'index.html')];
  const sw = readFileSync(a.sw, 'utf8').replace('/* makeover:version */', () =>
    `const VERSION = '${version}';\nconst FILES = ${JSON.stringify(list)};`);
  if (!sw.includes(version)) throw new Error(`${a.sw} has no /* makeover:version */ line`);
  writeFileSync(join(out, 'sw.js'), sw);
  compressBeside(join(out, 'sw.js'), Buffer.from(sw));

  const size = (n) => statSync(join(out, n)).size;
  const total = written.reduce((s, n) => s + size(n), 0);
  const sent = (n) => (existsSync(join(out, n + '.br')) ? size(n + '.br') : size(n));
  console.log(`pack: ${packs.length} packs (${packs.map((p) => `${p.scenes[0]}: ${p.files.length} files, ${(p.size / 1e6).toFixed(2)} MB`).join('; ')}); ` +
    `${(total / 1e6).toFixed(2)} MB in all, ${(written.reduce((s, n) => s + sent(n), 0) / 1e6).toFixed(2)} MB as brotli`);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  try {
    await main();
  } catch (e) {
    console.error(`pack: ${e.message}`);
    process.exit(1);
  }
}
