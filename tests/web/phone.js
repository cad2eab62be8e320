// What the browser tests and the load report share: the game's page in a
// headless Chromium as a phone (390 x 844, touch, device scale 3), and the
// game's answers to the page's queries (makeover_page_query).
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');

const NAME_POPUP = 'Canvas/PopUps/PopUpEnterYourName';
const NAME_FIELD = NAME_POPUP + '/AnimationHolder/Body/InputField';
const NAME_OK = NAME_POPUP + '/AnimationHolder/Body/ButtonOk';
const GIFT_POPUP = 'Canvas/PopUps/PopUpGift';
const GIFT = GIFT_POPUP + '/AnimationHolder/Body/GiftsHolder/Gift2';
const MESSAGE_OK = 'Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk';
const PLAY = 'Canvas/HomeScene/PlayButton';
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function serveGame(webDir, port = 0) {
  const { serve } = await import(path.join(__dirname, '..', '..', 'scripts', 'web-serve.mjs'));
  return serve(webDir, port);
}

function launch(chromium, profileDir, extraArgs = []) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profileDir,
    // WebGL on the CPU (no GPU here); root needs --no-sandbox.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', ...extraArgs],
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game on `page`: queries, waits and taps in the game's own terms.
function game(page) {
  const query = (what, arg = '') =>
    page.evaluate((w, a) => Module.ccall('makeover_page_query', 'string', ['string', 'string'], [w, a]), what, arg);
  const waitFor = async (what, test, seconds = 20) => {
    const end = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < end) {
      try {
        last = await test();
        if (last === true) return;
      } catch (e) {
        last = e.message;
      }
      await sleep(100);
    }
    throw new Error('timed out waiting for ' + what + (last !== undefined && last !== false ? ' (' + last + ')' : ''));
  };
  const rect = async (p) => {
    const r = await query('rect', p);
    if (!r) return null;
    const [x, y, w, h, active] = r.split(' ').map(Number);
    return { x, y, w, h, active: active === 1 };
  };
  const isActive = async (p) => {
    const r = await rect(p);
    return !!r && r.active;
  };
  // The game's screen (1080 x 1920) sits letterboxed in the canvas.
  const tap = async (p) => {
    const r = await rect(p);
    if (!r || !r.active) throw new Error(p + ' is not on screen');
    const where = await page.evaluate((cx, cy) => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      const s = Math.min(c.width / 1080, c.height / 1920);
      return { x: c.left + (c.width - 1080 * s) / 2 + cx * s, y: c.top + (c.height - 1920 * s) / 2 + cy * s };
    }, r.x + r.w / 2, r.y + r.h / 2);
    await page.touchscreen.tap(where.x, where.y);
  };
  const running = () => page.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun);
  const inScene = (name, seconds) =>
    waitFor('the scene ' + name, async () => (await running()) && (await query('scene')) === name, seconds);
  // A first launch: her name, then the daily gift.
  const firstLaunch = async (name) => {
    await waitFor('the name pop-up', () => isActive(NAME_POPUP));
    await tap(NAME_FIELD);
    await page.keyboard.type(name);
    await waitFor('the typed name', async () => (await query('text', NAME_FIELD)) === name, 5);
    await tap(NAME_OK);
    await waitFor('the gift pop-up', () => isActive(GIFT_POPUP));
    const coins = Number(await query('probe', 'coins'));
    await sleep(1000);  // it has arrived
    await tap(GIFT);
    await waitFor('the gift\'s coins', async () => Number(await query('probe', 'coins')) > coins, 5);
    await waitFor('the gift\'s message', () => isActive(MESSAGE_OK), 5);
    await sleep(500);
    await tap(MESSAGE_OK);
    await waitFor('the message to close', async () => !(await isActive(MESSAGE_OK)), 10);
  };
  return { query, waitFor, rect, isActive, tap, inScene, firstLaunch };
}

module.exports = { NAME_POPUP, NAME_FIELD, NAME_OK, GIFT_POPUP, GIFT, PLAY, PHONE, serveGame, launch, game, sleep };
