// The web build in a real headless Chromium, as a player on a phone: the
// page loads, she taps the name field and types her name, takes the daily
// gift (while the browser's storage fails twice), reloads, and finds her
// coins and name kept. Then a mouse click plays too, the back gesture acts as
// the back key, the makeup salon's frame time is measured, and a look kept in
// the dress-up salon is still in My looks after a reload; last, a visit whose
// storage cannot be read leaves the saved game alone.
//
//   node tests/web/browser-test.js WEB_FOLDER CHROMIUM WORK_FOLDER
//
// Needs puppeteer-core (scripts/test --web installs it; NODE_PATH finds it).
'use strict';
const path = require('path');
const { NAME_POPUP, start, phonePage, sleep, waitFor, folders } = require('./driver');

const { webDir, chromium, workDir } = folders('browser-test.js');

const NAME_FIELD = NAME_POPUP + '/AnimationHolder/Body/InputField';
const NAME_OK = NAME_POPUP + '/AnimationHolder/Body/ButtonOk';
const GIFT_POPUP = 'Canvas/PopUps/PopUpGift';
const GIFT = GIFT_POPUP + '/AnimationHolder/Body/GiftsHolder/Gift2';
const PLAY = 'Canvas/HomeScene/PlayButton';
const PRIVACY = 'Canvas/HomeScene/PrivacyButton';
const DIALOG = 'Canvas/PopUps/PopUpDialog';

let passed = 0;
function check(what, ok, detail) {
  if (!ok) throw new Error(what + (detail !== undefined ? ' (' + detail + ')' : ''));
  passed++;
  console.log('ok: ' + what);
}

async function main() {
  const { server, browser } = await start(webDir, chromium, workDir);
  let log = [];
  let page;
  try {
    // The phone's tab and the game's hands on it, as the other page tests have them.
    const h = await phonePage(browser);
    ({ page, log } = h);
    const { query, isActive, tap } = h;
    const gameReady = () => h.gameReady();

    // --- First visit: the name, by tapping and typing --------------------------
    await page.goto(server.url);
    await gameReady();
    check('the page loads and plays the home scene', true);
    await waitFor('the name pop-up', () => isActive(NAME_POPUP));
    await page.screenshot({ path: path.join(workDir, '1-name.png') });
    await tap(NAME_FIELD);
    await waitFor('the text field to take the focus', () =>
      page.evaluate(() => document.activeElement && document.activeElement.id === 'makeover-text'));
    check('a tap on the name field opens the keyboard', true);
    // The browser suspends sound (before the first gesture, on a phone call):
    // the next touch resumes it.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    await waitFor('sound to stop', async () => (await page.evaluate(() => Module.SDL2.audioContext.state)) === 'suspended');
    await tap(NAME_FIELD);
    await waitFor('sound to resume', async () => (await page.evaluate(() => Module.SDL2.audioContext.state)) === 'running');
    check('a touch resumes the sound', true);
    await page.keyboard.type('Mia');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('a');
    await waitFor('the typed name in the field', async () => (await query('text', NAME_FIELD)) === 'Mia' ||
      await query('text', NAME_FIELD), 5);
    check('typing and backspace reach the name field', true);
    await page.screenshot({ path: path.join(workDir, '2-typed.png') });
    await tap(NAME_OK);
    await waitFor('the stored name', async () => (await query('setting', 'PlayerName')) === 'PlayerName\tstring\t"Mia"',
      5);
    check('the typed name is stored', true);
    await waitFor('the text field to let the focus go', () =>
      page.evaluate(() => !document.activeElement || document.activeElement.id !== 'makeover-text'));

    // --- The daily gift, while the browser's storage fails twice -----------------
    await page.evaluate(() => {
      const real = FS.syncfs;
      let failures = 2;
      FS.syncfs = function (populate, callback) {
        if (!populate && failures > 0) {
          failures--;
          setTimeout(() => callback(new Error('storage refused the write (test)')), 0);
          return;
        }
        return real.apply(this, arguments);
      };
    });
    await waitFor('the name pop-up to close', async () => !(await isActive(NAME_POPUP)), 5);
    await waitFor('the gift pop-up', () => isActive(GIFT_POPUP));
    await tap(GIFT);
    await waitFor('200 coins more', async () => (await query('probe', 'coins')) === '500', 5);
    check('the gift pays 200 coins', true);
    await waitFor('the storage to take the data after its failures', async () => {
      const s = await page.evaluate(() => Module.makeoverPage.syncState());
      return (s.failures === 2 && !s.running && !s.waiting) || JSON.stringify(s);
    });
    check('a failed copy to the storage is logged', log.some((l) => l.includes('saving the data folder failed')));
    await page.screenshot({ path: path.join(workDir, '3-gift.png') });

    // --- Reload: everything kept ---------------------------------------------------
    await page.reload();
    await gameReady();
    await sleep(1500);  // past the moment the name would be asked
    check('the coins are kept', (await query('probe', 'coins')) === '500', await query('probe', 'coins'));
    check('the name is kept', (await query('setting', 'PlayerName')) === 'PlayerName\tstring\t"Mia"');
    check('the name is not asked again', !(await isActive(NAME_POPUP)));
    await page.screenshot({ path: path.join(workDir, '4-reloaded.png') });

    // --- The privacy link: a new tab (caught here, so that nothing leaves the machine)
    await page.evaluate(() => {
      window.__opened = [];
      window.open = (url, target) => { window.__opened.push([url, target]); return {}; };
    });
    await tap(PRIVACY);
    await waitFor('an address to open', async () => (await page.evaluate(() => window.__opened.length)) > 0, 5);
    const [opened, target] = (await page.evaluate(() => window.__opened))[0];
    check('the privacy link opens in a new tab', /^https:\/\//.test(opened) && target === '_blank', opened + ' ' + target);

    // --- The makeup salon (by mouse): frame time, and the back gesture --------------
    await tap(PLAY, 'mouse');
    await waitFor('the makeup salon', async () => (await query('scene')) === 'MakeUpSalon');
    await sleep(1500);
    const measure = async (mode, what) => {
      await query('frames', mode);
      await sleep(3000);
      const [frames, avg, max] = (await query('frames')).split(' ').map(Number);
      console.log(`makeup salon in headless Chromium, ${what}: ${frames} frames in 3 s, ` +
        `${avg.toFixed(2)} ms a frame on average, ${max.toFixed(2)} ms at most`);
      return frames;
    };
    const frames = await measure('reset', 'the frame callback');
    await measure('finish', 'each frame drawn to its end');
    await query('frames', 'reset');
    check('the salon runs frames', frames > 10, frames);
    await page.screenshot({ path: path.join(workDir, '5-salon.png') });
    await page.goBack();
    await waitFor('the back key\'s question', () => isActive(DIALOG), 5);
    check('the back gesture acts as the back key', (await query('scene')) === 'MakeUpSalon');
    await page.screenshot({ path: path.join(workDir, '6-back.png') });

    // --- A look kept in My looks: its key and picture survive a reload ------------
    await tap(DIALOG + '/AnimationHolder/Body/ButtonNo');
    await waitFor('the question to close', async () => !(await isActive(DIALOG)), 5);
    await tap('Canvas/MakeUpSalon/NextButton');
    await waitFor('the dress-up salon', async () => (await query('scene')) === 'DressUp');
    await sleep(1500);
    if (await isActive('SimulatedAd/Close')) await tap('SimulatedAd/Close');
    await waitFor('no ad over the salon', async () => !(await isActive('SimulatedAd/Close')), 5);
    await tap('Canvas/DressUp/SaveLookButton');
    await waitFor('the kept look', async () => (await query('setting', 'SavedLook_1')).startsWith('SavedLook_1\tstring'), 5);
    await waitFor('the storage to take the look', async () => {
      const s = await page.evaluate(() => Module.makeoverPage.syncState());
      return (!s.running && !s.waiting) || JSON.stringify(s);
    });
    await page.reload();
    await gameReady();
    check('a kept look and its picture survive a reload',
      (await query('setting', 'SavedLook_1')).startsWith('SavedLook_1\tstring') &&
      (await page.evaluate(() => FS.analyzePath('/data/looks/look-1.png').exists)));
    await tap('Canvas/HomeScene/MyLooksButton');
    await waitFor('My looks with the kept look', async () => (await query('scene')) === 'MyLooks' &&
      (await isActive('Canvas/MyLooks/Grid/Viewport/Content/Look1')));
    await page.screenshot({ path: path.join(workDir, '7-my-looks.png') });

    const errors = log.filter((l) => /page error|Aborted|exception/i.test(l));
    check('the page logged no errors', errors.length === 0, errors.join(' | '));

    // --- Storage that cannot be read: play, but never write over the save -----------
    const broken = await browser.newPage();
    const brokenLog = [];
    broken.on('console', (m) => brokenLog.push(m.text()));
    // Reading fails every time it is tried; writing would work afterwards.
    await broken.evaluateOnNewDocument(() => {
      const open = IDBFactory.prototype.open;
      let refusals = 4;
      IDBFactory.prototype.open = function () {
        if (refusals-- > 0) throw new Error('storage unavailable (test)');
        return open.apply(this, arguments);
      };
    });
    await broken.goto(server.url);
    await waitFor('the game without its storage', async () =>
      (await broken.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun &&
        Module.ccall('makeover_page_query', 'string', ['string', 'string'], ['scene', '']))) === 'HomeScene');
    check('without its storage the game plays and says it will not save',
      brokenLog.some((l) => l.includes('plays without saving')));
    await sleep(1500);  // the game saves at start: nothing may reach the storage
    await broken.close();
    await page.reload();
    await gameReady();
    check('the saved game is untouched by that visit', (await query('probe', 'coins')) === '500' &&
      (await query('setting', 'PlayerName')) === 'PlayerName\tstring\t"Mia"');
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
