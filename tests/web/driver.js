// What the browser tests share: the web build served on 127.0.0.1, a
// headless Chromium as a phone (390 x 844, touch, device scale 3), and a
// player's hands on the game: ask it through makeover_page_query, wait for
// a state, tap an object by its path.
//
// Needs puppeteer-core (scripts/test --web installs it; NODE_PATH finds it).
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function checker() {
  const c = {
    passed: 0,
    check(what, ok, detail) {
      if (!ok) throw new Error(what + (detail !== undefined ? ' (' + detail + ')' : ''));
      c.passed++;
      console.log('ok: ' + what);
    },
  };
  return c;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The folders a page test is run with: node SCRIPT WEB_FOLDER CHROMIUM WORK_FOLDER.
function folders(script) {
  const [webDir, chromium, workDir] = process.argv.slice(2);
  if (!webDir || !chromium || !workDir) {
    console.error('usage: node ' + script + ' WEB_FOLDER CHROMIUM WORK_FOLDER');
    process.exit(2);
  }
  return { webDir, chromium, workDir };
}

async function waitFor(what, test, seconds = 20) {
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
}

// Serves `webDir` and starts Chromium with a fresh profile in `workDir`.
async function start(webDir, chromium, workDir) {
  fs.rmSync(workDir, { recursive: true, force: true });
  fs.mkdirSync(workDir, { recursive: true });
  const { serve } = await import(path.join(__dirname, '..', '..', 'scripts', 'web-serve.mjs'));
  const server = await serve(webDir, 0);
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: path.join(workDir, 'profile'),
    // WebGL on the CPU (no GPU here); root needs --no-sandbox.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
  return { server, browser };
}

// A tab at phone size with the game's hands on it; `log` collects the
// console and uncaught errors.
async function phonePage(browser) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.setViewport(PHONE);
  const query = (what, arg = '') =>
    page.evaluate((w, a) => Module.ccall('makeover_page_query', 'string', ['string', 'string'], [w, a]), what, arg);
  const rect = async (p) => {
    const r = await query('rect', p);
    if (!r) return null;
    const [x, y, w, h, active, interactable] = r.split(' ').map(Number);
    return { x, y, w, h, active: active === 1, interactable: interactable !== 0 };
  };
  const isActive = async (p) => {
    const r = await rect(p);
    return !!r && r.active;
  };
  // The game's screen (1080 x 1920) sits letterboxed in the canvas.
  const tap = async (p, by = 'touch') => {
    const r = await rect(p);
    if (!r || !r.active) throw new Error(p + ' is not on screen');
    const where = await page.evaluate((cx, cy) => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      const s = Math.min(c.width / 1080, c.height / 1920);
      return { x: c.left + (c.width - 1080 * s) / 2 + cx * s, y: c.top + (c.height - 1920 * s) / 2 + cy * s };
    }, r.x + r.w / 2, r.y + r.h / 2);
    if (by === 'mouse') await page.mouse.click(where.x, where.y);
    else await page.touchscreen.tap(where.x, where.y);
  };
  const scene = () => query('scene');
  const gameReady = (name = 'HomeScene') => waitFor('the scene ' + name, async () =>
    (await page.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun)) && (await scene()) === name);
  const errors = () => log.filter((l) => /page error|Aborted|exception|uncaught/i.test(l));
  return { page, log, query, rect, isActive, tap, scene, gameReady, errors };
}

// A first launch on `h` (a phonePage): her name, then the daily gift and
// its message.
const NAME_POPUP = 'Canvas/PopUps/PopUpEnterYourName';
async function firstLaunch(h, name) {
  const field = NAME_POPUP + '/AnimationHolder/Body/InputField';
  const gifts = 'Canvas/PopUps/PopUpGift';
  const messageOk = 'Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk';
  await waitFor('the name pop-up', () => h.isActive(NAME_POPUP));
  await h.tap(field);
  await h.page.keyboard.type(name);
  await waitFor('the typed name', async () => (await h.query('text', field)) === name, 5);
  await h.tap(NAME_POPUP + '/AnimationHolder/Body/ButtonOk');
  await waitFor('the gift pop-up', () => h.isActive(gifts));
  const coins = Number(await h.query('probe', 'coins'));
  await sleep(1000);  // it has arrived
  await h.tap(gifts + '/AnimationHolder/Body/GiftsHolder/Gift2');
  await waitFor('the gift\'s coins', async () => Number(await h.query('probe', 'coins')) > coins, 5);
  await waitFor('the gift\'s message', () => h.isActive(messageOk), 5);
  // Its OK takes a tap once the pop-up has arrived: tapped until it closes.
  for (let tries = 0; ; tries++) {
    await sleep(500);
    if (await h.isActive(messageOk)) await h.tap(messageOk).catch(() => {});
    try {
      await waitFor('the message to close', async () => !(await h.isActive(messageOk)), 2);
      return;
    } catch (e) {
      if (tries >= 5) throw e;
    }
  }
}

module.exports = { PHONE, NAME_POPUP, checker, sleep, folders, waitFor, start, phonePage, firstLaunch };
