// The web build plays offline after its first visit: a phone loads the game
// once (her name, the gift), the service worker keeps it, then the phone
// goes offline (the browser's offline emulation, and the server is gone
// too): a reload starts the game, and it plays to the makeup salon.
// Then a second visit online downloads next to nothing.
//
//   node tests/web/offline-test.js WEB_FOLDER CHROMIUM WORK_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const { PHONE, PLAY, NAME_POPUP, serveGame, launch, game, sleep } = require('./phone');

const [webDir, chromium, workDir] = process.argv.slice(2);
if (!webDir || !chromium || !workDir) {
  console.error('usage: node offline-test.js WEB_FOLDER CHROMIUM WORK_FOLDER');
  process.exit(2);
}

let passed = 0;
function check(what, ok, detail) {
  if (!ok) throw new Error(what + (detail !== undefined ? ' (' + detail + ')' : ''));
  passed++;
  console.log('ok: ' + what);
}

async function main() {
  fs.rmSync(workDir, { recursive: true, force: true });
  fs.mkdirSync(workDir, { recursive: true });
  let server = await serveGame(webDir);
  const url = server.url;
  const port = server.address().port;
  const browser = await launch(chromium, path.join(workDir, 'profile'));
  const log = [];
  let page;
  try {
    page = await browser.newPage();
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push('page error: ' + e.message));
    await page.setViewport(PHONE);
    const g = game(page);

    // --- The first visit: everything arrives, the worker keeps this version -----
    await page.goto(url);
    await g.inScene('HomeScene');
    await g.firstLaunch('Mia');
    await g.waitFor('every pack and the service worker', () => page.evaluate(async () => {
      const s = Module.makeoverFilesState();
      if (s.done !== s.packs) return `${s.done} of ${s.packs} packs`;
      const reg = await navigator.serviceWorker.getRegistration();
      return !!(reg && reg.active && reg.active.state === 'activated') || 'no active worker yet';
    }), 60);
    check('the first visit installs the service worker', true);

    // --- Offline: no network, no server -------------------------------------------
    await page.setOfflineMode(true);
    await new Promise((r) => server.close(r));
    server = null;
    await page.reload();
    await g.inScene('HomeScene', 30);
    check('offline, the game starts', true);
    check('her name and coins are kept', (await g.query('setting', 'PlayerName')) === 'PlayerName\tstring\t"Mia"' &&
      !(await g.isActive(NAME_POPUP)));
    await sleep(500);
    await g.tap(PLAY);
    await g.inScene('MakeUpSalon', 30);
    await sleep(1500);
    check('offline, Play reaches the makeup salon', (await g.query('scene')) === 'MakeUpSalon');
    await page.screenshot({ path: path.join(workDir, 'offline-salon.png') });
    const failed = log.filter((l) => /page error|Aborted|failed to build|cannot open/i.test(l));
    check('nothing failed offline', failed.length === 0, failed.join(' | '));

    // --- Online again, a second visit without the worker: validators and caching --
    await page.setOfflineMode(false);
    server = await serveGame(webDir, port);
    const second = await browser.newPage();
    await second.setViewport(PHONE);
    await second.setBypassServiceWorker(true);
    let bytes = 0;
    const cdp = await second.target().createCDPSession();
    await cdp.send('Network.enable');
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await second.goto(server.url);
    await game(second).inScene('HomeScene', 30);
    await game(second).waitFor('every pack', () => second.evaluate(() => {
      const s = Module.makeoverFilesState();
      return s.done === s.packs;
    }), 60);
    console.log(`a second visit (its own address, past the worker) downloaded ${bytes} bytes`);
    check('a second visit downloads next to nothing (the browser keeps the hashed files)', bytes < 50000, bytes);
  } catch (e) {
    console.error('FAILED: ' + e.message);
    if (page) await page.screenshot({ path: path.join(workDir, 'failed.png') }).catch(() => {});
    console.error('The page\'s log:\n  ' + log.slice(-40).join('\n  '));
    console.log(`${passed} passed, 1 failed`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    if (server) server.close();
  }
  if (!process.exitCode) console.log(`${passed} passed, 0 failed`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
