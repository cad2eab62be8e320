// The web build plays offline after its first visit: a phone loads the game
// once (her name, the gift), the service worker keeps it, then the phone
// goes offline (the browser's offline emulation, and the server is gone
// too): a reload starts the game, and it plays to the makeup salon.
// Then a second visit online downloads next to nothing, and a new version
// on the server is used from the next launch on, never in the open game.
//
//   node tests/web/offline-test.js WEB_FOLDER CHROMIUM WORK_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const { NAME_POPUP, checker, sleep, waitFor, start, phonePage, firstLaunch, folders } = require('./driver');

const { webDir, chromium, workDir } = folders('offline-test.js');
const PLAY = 'Canvas/HomeScene/PlayButton';
const allPacks = (page) => page.evaluate(() => {
  const s = Module.makeoverFilesState();
  return s.done === s.packs || `${s.done} of ${s.packs} packs`;
});

async function main() {
  const c = checker();
  let { server, browser } = await start(webDir, chromium, workDir);
  const port = server.address().port;
  let h;
  const { serve } = await import(path.join(__dirname, '..', '..', 'scripts', 'web-serve.mjs'));
  try {
    h = await phonePage(browser);
    const { page } = h;

    // --- The first visit: everything arrives, the worker keeps this version -----
    await page.goto(server.url);
    await h.gameReady();
    await firstLaunch(h, 'Mia');
    await waitFor('every pack', () => allPacks(page), 60);
    await waitFor('the service worker', () => page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return !!(reg && reg.active && reg.active.state === 'activated');
    }), 60);
    c.check('the first visit installs the service worker', true);

    // --- Offline: no network, no server -------------------------------------------
    await page.setOfflineMode(true);
    await new Promise((r) => server.close(r));
    server = null;
    await page.reload();
    await h.gameReady();
    c.check('offline, the game starts', true);
    c.check('her name is kept', (await h.query('setting', 'PlayerName')) === 'PlayerName\tstring\t"Mia"' &&
      !(await h.isActive(NAME_POPUP)));
    await sleep(500);
    await h.tap(PLAY);
    await h.gameReady('MakeUpSalon');
    await sleep(1500);
    c.check('offline, Play reaches the makeup salon', (await h.scene()) === 'MakeUpSalon');
    await page.screenshot({ path: path.join(workDir, 'offline-salon.png') });
    const failed = h.log.filter((l) => /page error|Aborted|failed to build|cannot open/i.test(l));
    c.check('nothing failed offline', failed.length === 0, failed.join(' | '));

    // --- Online again, a second visit past the worker: the browser's cache ---------
    await page.setOfflineMode(false);
    server = await serve(webDir, port);  // the same address: the same cached files
    const second = await phonePage(browser);
    await second.page.setBypassServiceWorker(true);
    let bytes = 0;
    const cdp = await second.page.target().createCDPSession();
    await cdp.send('Network.enable');
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await second.page.goto(server.url);
    await second.gameReady();
    await waitFor('every pack', () => allPacks(second.page), 60);
    console.log(`a second visit (past the worker) downloaded ${bytes} bytes`);
    c.check('a second visit downloads next to nothing (the browser keeps the hashed files)', bytes < 50000, bytes);
    await second.page.close();

    // --- A new version on the server: the open game keeps its own ------------------
    const v2 = path.join(workDir, 'v2');
    fs.cpSync(webDir, v2, { recursive: true });
    const marked = (html) => html.replace('<head>', '<head>\n<meta name="makeover-version" content="2">');
    fs.writeFileSync(path.join(v2, 'index.html'), marked(fs.readFileSync(path.join(v2, 'index.html'), 'utf8')));
    for (const twin of ['index.html.br', 'index.html.gz']) fs.rmSync(path.join(v2, twin), { force: true });
    const sw = fs.readFileSync(path.join(v2, 'sw.js'), 'utf8').replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = '$1-2'");
    fs.writeFileSync(path.join(v2, 'sw.js'), sw);
    for (const twin of ['sw.js.br', 'sw.js.gz']) fs.rmSync(path.join(v2, twin), { force: true });
    await new Promise((r) => server.close(r));
    server = await serve(v2, port);
    const version = (p) => p.evaluate(() => {
      const m = document.querySelector('meta[name="makeover-version"]');
      return m ? m.content : '1';
    });
    await page.reload();
    await h.gameReady();
    c.check('a reload of the open game keeps its version', (await version(page)) === '1');
    await waitFor('the new version to be ready beside the old', () => page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return !!(reg && reg.waiting);
    }), 60);
    await page.close();
    await sleep(1000);  // the last page of the old version is gone: the new one takes over
    const next = await phonePage(browser);
    await next.page.goto(server.url);
    await next.gameReady();
    c.check('the next launch plays the new version', (await version(next.page)) === '2');
  } catch (e) {
    console.error('FAILED: ' + e.message);
    if (h) await h.page.screenshot({ path: path.join(workDir, 'failed.png') }).catch(() => {});
    if (h) console.error('The page\'s log:\n  ' + h.log.slice(-40).join('\n  '));
    console.log(`${c.passed} passed, 1 failed`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    if (server) server.close();
  }
  if (!process.exitCode) console.log(`${c.passed} passed, 0 failed`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
