// The page in the player's own language: a browser whose navigator.language
// is Brazilian Portuguese opens the game in Brazilian Portuguese (the
// catalog reaches the page with the cooked files), without storing a
// choice; the language pop-up then switches to Spanish at once, and a reload
// keeps that choice.
//
//   node tests/web/language-test.js WEB_FOLDER CHROMIUM WORK_FOLDER
//
// Needs puppeteer-core (scripts/test --web installs it; NODE_PATH finds it).
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [webDir, chromium, workDir] = process.argv.slice(2);
if (!webDir || !chromium || !workDir) {
  console.error('usage: node language-test.js WEB_FOLDER CHROMIUM WORK_FOLDER');
  process.exit(2);
}

const NAME_POPUP = 'Canvas/PopUps/PopUpEnterYourName';
const LANGUAGES = 'Canvas/PopUps/PopUpLanguage';

let passed = 0;
function check(what, ok, detail) {
  if (!ok) throw new Error(what + (detail !== undefined ? ' (' + detail + ')' : ''));
  passed++;
  console.log('ok: ' + what);
}

async function main() {
  fs.rmSync(workDir, { recursive: true, force: true });
  fs.mkdirSync(workDir, { recursive: true });
  const { serve } = await import(path.join(__dirname, '..', '..', 'scripts', 'web-serve.mjs'));
  const server = await serve(webDir, 0);
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: path.join(workDir, 'profile'),
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', '--lang=pt-BR'],
  });
  const log = [];
  let page;
  try {
    page = await browser.newPage();
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push('page error: ' + e.message));
    // A Brazilian phone's browser, whatever the machine's own locale.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'language', { get: () => 'pt-BR' });
      Object.defineProperty(navigator, 'languages', { get: () => ['pt-BR', 'pt', 'en'] });
    });
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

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
        await new Promise((r) => setTimeout(r, 100));
      }
      throw new Error('timed out waiting for ' + what + (last !== undefined && last !== false ? ' (' + last + ')' : ''));
    };
    const rect = async (p) => {
      const r = await query('rect', p);
      if (!r) return null;
      const [x, y, w, h, active] = r.split(' ').map(Number);
      return { x, y, w, h, active: active === 1 };
    };
    const isActive = async (p) => !!(await rect(p)) && (await rect(p)).active;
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
    const gameReady = () => waitFor('the home scene', async () =>
      (await page.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun)) && (await query('scene')) === 'HomeScene');
    const textIs = (p, want) => waitFor(p + ' to read "' + want + '"', async () => {
      const t = await query('text', p);
      return t === want || t;
    }, 10);

    await page.goto(server.url);
    await gameReady();
    await waitFor('the name pop-up', () => isActive(NAME_POPUP));
    await textIs(NAME_POPUP + '/AnimationHolder/Body/Header/Text', 'Seu nome');
    await textIs('Canvas/HomeScene/PlayButton/Text', 'Jogar');
    check('a Brazilian browser opens the game in Brazilian Portuguese', true);
    check('the browser\'s language is not stored as a choice', (await query('setting', 'Language')) === '',
      await query('setting', 'Language'));
    check('no text fell back to English', !log.some((l) => l.includes('showing English')),
      log.filter((l) => l.includes('showing English')).join('; '));
    await page.screenshot({ path: path.join(workDir, '1-pt-BR.png') });

    await tap(NAME_POPUP + '/AnimationHolder/Body/InputField');
    await page.keyboard.type('Bia');
    await tap(NAME_POPUP + '/AnimationHolder/Body/ButtonOk');
    await waitFor('the name pop-up to close', async () => !(await isActive(NAME_POPUP)), 5);
    // The gift comes next; take it so the home scene is free.
    await waitFor('the gift pop-up', () => isActive('Canvas/PopUps/PopUpGift'));
    await tap('Canvas/PopUps/PopUpGift/AnimationHolder/Body/GiftsHolder/Gift1');
    await waitFor('the reward message', () => isActive('Canvas/PopUps/PopUpMessage'));
    await textIs('Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Header/Text', 'Prêmio!');
    // Tapped again until it takes (the pop-up is still coming in at first).
    await waitFor('the message to close', async () => {
      if (!(await isActive('Canvas/PopUps/PopUpMessage'))) return true;
      await tap('Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk').catch(() => {});
      await new Promise((r) => setTimeout(r, 400));
      return false;
    }, 10);

    await tap('Canvas/HomeScene/LanguageButton');
    await waitFor('the language pop-up', () => isActive(LANGUAGES));
    await textIs(LANGUAGES + '/AnimationHolder/Body/Header/Text', 'Idioma');
    await page.screenshot({ path: path.join(workDir, '2-languages.png') });
    await new Promise((r) => setTimeout(r, 500));  // the pop-up's opening
    await tap(LANGUAGES + '/AnimationHolder/Body/Language_es');
    await textIs('Canvas/HomeScene/PlayButton/Text', 'Jugar');
    check('the language pop-up switches to Spanish at once', true);
    await waitFor('the stored choice', async () => (await query('setting', 'Language')) === 'Language\tstring\t"es"', 5);

    await page.reload();
    await gameReady();
    await textIs('Canvas/HomeScene/PlayButton/Text', 'Jugar');
    check('after a reload the chosen Spanish stays, over the browser\'s Portuguese', true);
  } catch (e) {
    console.error('FAILED: ' + e.message);
    if (page) await page.screenshot({ path: path.join(workDir, 'failed.png') }).catch(() => {});
    console.error('The page\'s log:\n  ' + log.slice(-40).join('\n  '));
    console.log(`${passed} passed, 1 failed`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
  if (!process.exitCode) console.log(`${passed} passed, 0 failed`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
