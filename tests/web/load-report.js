// How light and fast the web version is for a phone (390 x 844, touch,
// scale 3) on a 10 Mbit/s, 40 ms connection (the browser's network
// emulation): the bytes before the first interactive frame (the name
// pop-up of a first launch), the time to it, the bytes of the whole game,
// the makeup salon's frame gaps against an empty page's, and Lighthouse's
// mobile performance and accessibility scores. Prints the figures; a
// report, not a test (scripts/web-report runs it).
//
//   node tests/web/load-report.js WEB_FOLDER CHROMIUM WORK_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const { execFile } = require('child_process');
const { PHONE, NAME_POPUP, sleep, waitFor, start, phonePage, firstLaunch, folders } = require('./driver');

const { webDir, chromium, workDir } = folders('load-report.js');
const MBIT = 1e6 / 8;
const CONNECTION = { offline: false, latency: 40, downloadThroughput: 10 * MBIT, uploadThroughput: 5 * MBIT };

const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

// The gaps between animation frames over `ms`: their mean and the 95th percentile.
const frameGaps = (page, ms) => page.evaluate((ms) => new Promise((done) => {
  const gaps = [];
  let last = performance.now();
  const end = last + ms;
  (function frame(now) {
    gaps.push(now - last);
    last = now;
    if (now < end) requestAnimationFrame(frame);
    else {
      gaps.shift();
      gaps.sort((a, b) => a - b);
      done({ mean: gaps.reduce((s, g) => s + g, 0) / gaps.length, p95: gaps[Math.floor(gaps.length * 0.95)] });
    }
  })(last);
}), ms);

async function main() {
  const { server, browser } = await start(webDir, chromium, workDir);
  const figures = {};
  try {
    // --- A first visit on the emulated connection ----------------------------
    const h = await phonePage(browser);
    const { page } = h;
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', CONNECTION);
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    const started = Date.now();
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await waitFor('the name pop-up', async () => (await page.evaluate(() => typeof Module !== 'undefined' &&
      !!Module.calledRun)) && h.isActive(NAME_POPUP), 60);
    figures.interactiveSeconds = (Date.now() - started) / 1000;
    figures.bytesBeforeInteractive = bytes;
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    await waitFor('every pack', () => page.evaluate(() => {
      const s = Module.makeoverFilesState();
      return s.done === s.packs;
    }), 120);
    await sleep(2000);  // the service worker's copy comes from the browser's cache
    figures.bytesInAll = bytes;
    figures.canvas = canvas.join(' x ');

    // --- The makeup salon's frames against an empty page's ---------------------
    await cdp.send('Network.emulateNetworkConditions', { ...CONNECTION, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await firstLaunch(h, 'Mia');
    await sleep(500);
    await h.tap('Canvas/HomeScene/PlayButton');
    await h.gameReady('MakeUpSalon').catch(async (e) => {
      await page.screenshot({ path: path.join(workDir, 'failed.png') });
      throw e;
    });
    await sleep(2500);
    const salon = await frameGaps(page, 4000);
    await page.screenshot({ path: path.join(workDir, 'salon.png') });
    const empty = await browser.newPage();
    await empty.setViewport(PHONE);
    await empty.goto('about:blank');
    const blank = await frameGaps(empty, 4000);
    await empty.close();
    figures.frameGapRatio = salon.mean / blank.mean;
    figures.salonGaps = salon;
    figures.emptyGaps = blank;
    await page.close();
  } finally {
    await browser.close();
  }

  // --- Lighthouse (mobile) ----------------------------------------------------------
  const lighthouse = require.resolve('lighthouse/cli/index.js');
  const out = path.join(workDir, 'lighthouse.json');
  try {
    // Asynchronously: the game's server runs in this process.
    await new Promise((ok, fail) => execFile(process.execPath, [lighthouse, server.url, '--quiet', '--output=json', `--output-path=${out}`,
      '--only-categories=performance,accessibility', '--form-factor=mobile', '--screenEmulation.mobile',
      '--chrome-flags=--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader --mute-audio'],
    { env: { ...process.env, CHROME_PATH: chromium }, timeout: 240000, maxBuffer: 1 << 26 },
    (err, stdout, stderr) => (err ? fail(new Error(err.message + stderr.slice(-400))) : ok())));
    const report = JSON.parse(fs.readFileSync(out, 'utf8'));
    figures.performance = Math.round(100 * report.categories.performance.score);
    figures.accessibility = Math.round(100 * report.categories.accessibility.score);
    const audit = (id) => report.audits[id] && report.audits[id].displayValue;
    figures.lighthouseDetail = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
      'cumulative-layout-shift', 'speed-index'].map((id) => `${id} ${audit(id)}`).join(', ');
  } catch (e) {
    figures.performance = figures.accessibility = `not measured (${e.message.split('\n')[0]})`;
  }
  server.close();

  console.log('The web version on a phone (390 x 844, scale 3), 10 Mbit/s and 40 ms:');
  console.log(`  before the first interactive frame: ${mb(figures.bytesBeforeInteractive)}`);
  console.log(`  first interactive frame (the name pop-up): ${figures.interactiveSeconds.toFixed(1)} s, the 2 s splash included`);
  console.log(`  the whole game: ${mb(figures.bytesInAll)}`);
  console.log(`  the canvas draws ${figures.canvas} pixels`);
  console.log(`  makeup salon frame gaps: ${figures.salonGaps.mean.toFixed(1)} ms (95th percentile ` +
    `${figures.salonGaps.p95.toFixed(1)}), an empty page ${figures.emptyGaps.mean.toFixed(1)} ms: ratio ${figures.frameGapRatio.toFixed(2)}`);
  console.log(`  Lighthouse (mobile): performance ${figures.performance}, accessibility ${figures.accessibility}`);
  if (figures.lighthouseDetail) console.log(`    ${figures.lighthouseDetail}`);
}

main().catch((e) => {
  console.error('load-report: ' + (e.stack || e.message));
  process.exit(1);
});
