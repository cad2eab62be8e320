// The page in the player's own language: a browser whose navigator.language
// is Brazilian Portuguese opens the game in Brazilian Portuguese (the
// catalog reaches the page with the cooked files), without storing a
// choice; the language pop-up then switches to Spanish at once, and a reload
// keeps that choice.
//
//   node tests/web/language-test.js WEB_FOLDER CHROMIUM WORK_FOLDER
'use strict';
const path = require('path');
const { NAME_POPUP, checker, sleep, waitFor, start, phonePage, firstLaunch, folders } = require('./driver.js');

const { webDir, chromium, workDir } = folders('language-test.js');

const LANGUAGES = 'Canvas/PopUps/PopUpLanguage';
const PLAY = 'Canvas/HomeScene/PlayButton/Text';

async function main() {
  const c = checker();
  const { server, browser } = await start(webDir, chromium, workDir);
  let h;
  try {
    h = await phonePage(browser);
    // A Brazilian phone's browser, whatever the machine's own locale.
    await h.page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'language', { get: () => 'pt-BR' });
      Object.defineProperty(navigator, 'languages', { get: () => ['pt-BR', 'pt', 'en'] });
    });
    const textIs = (p, want) => waitFor(p + ' to read "' + want + '"', async () => {
      const t = await h.query('text', p);
      return t === want || t;
    }, 10);

    await h.page.goto(server.url);
    await h.gameReady();
    await waitFor('the name pop-up', () => h.isActive(NAME_POPUP));
    await textIs(NAME_POPUP + '/AnimationHolder/Body/Header/Text', 'Seu nome');
    await textIs(PLAY, 'Jogar');
    c.check('a Brazilian browser opens the game in Brazilian Portuguese', true);
    c.check('the browser\'s language is not stored as a choice', (await h.query('setting', 'Language')) === '',
      await h.query('setting', 'Language'));
    c.check('no text fell back to English', !h.log.some((l) => l.includes('showing English')),
      h.log.filter((l) => l.includes('showing English')).join('; '));
    await h.page.screenshot({ path: path.join(workDir, '1-pt-BR.png') });
    c.check('the page\'s own words are Portuguese too', await h.page.evaluate(() =>
      document.querySelector('#makeover-ended > div').textContent === 'Obrigado por jogar!' &&
      document.querySelector('#makeover-progress > div').textContent === 'Carregando…'));

    await firstLaunch(h, 'Bia');
    await h.tap('Canvas/HomeScene/LanguageButton');
    await waitFor('the language pop-up', () => h.isActive(LANGUAGES));
    await textIs(LANGUAGES + '/AnimationHolder/Body/Header/Text', 'Idioma');
    await sleep(500);  // the pop-up's opening
    await h.page.screenshot({ path: path.join(workDir, '2-languages.png') });
    await h.tap(LANGUAGES + '/AnimationHolder/Body/Language_es');
    await textIs(PLAY, 'Jugar');
    c.check('the language pop-up switches to Spanish at once', true);
    await waitFor('the stored choice', async () => (await h.query('setting', 'Language')) === 'Language\tstring\t"es"', 5);

    await h.page.reload();
    await h.gameReady();
    await textIs(PLAY, 'Jugar');
    c.check('after a reload the chosen Spanish stays, over the browser\'s Portuguese', true);
  } catch (e) {
    console.error('FAILED: ' + e.message);
    if (h) await h.page.screenshot({ path: path.join(workDir, 'failed.png') }).catch(() => {});
    if (h) console.error('The page\'s log:\n  ' + h.log.slice(-40).join('\n  '));
    console.log(`${c.passed} passed, 1 failed`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
  if (!process.exitCode) console.log(`${c.passed} passed, 0 failed`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
