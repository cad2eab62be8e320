// The game on a phone's browser, played as a new player plays it: the
// keyboard opens on the tap itself and a word-composing keyboard's name
// counts; the back gesture is the back key every time; the photo she keeps
// is there after a reload at once, goes to her phone when exported, and
// stays gone once deleted; a hidden page pauses the game; storage cleared
// while she plays is saved to again.
//
//   node tests/web/phone-test.js WEB_FOLDER CHROMIUM WORK_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { NAME_POPUP, checker, sleep, waitFor, start, phonePage, folders } = require('./driver');

const { webDir, chromium, workDir } = folders('phone-test.js');

const BODY = '/AnimationHolder/Body/';
const NAME_FIELD = NAME_POPUP + BODY + 'InputField';
const NAME_OK = NAME_POPUP + BODY + 'ButtonOk';
const GIFT_POPUP = 'Canvas/PopUps/PopUpGift';
const MESSAGE = 'Canvas/PopUps/PopUpMessage';
const DIALOG = 'Canvas/PopUps/PopUpDialog';
const SALON_NEXT = { MakeUpSalon: 'Canvas/MakeUpSalon/NextButton', DressUp: 'Canvas/DressUp/NextButton',
  HairSalon: 'Canvas/HairSalon/NextButton', ChooseLocation: 'Canvas/ChooseLocation/ConfirmButton' };
const SHOOT = 'Canvas/AnimationHolder/';
const VIEWER = 'Canvas/Album/Viewer';

// A PNG that decodes: signature, chunks with their checksums, and image
// data that inflates to exactly its rows. Returns "WIDTHxHEIGHT" or why not.
function decodePng(buf) {
  if (!buf.subarray(0, 8).equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]))) return 'no PNG signature';
  let at = 8, w = 0, h = 0, channels = 0, ended = false;
  const data = [];
  while (at + 12 <= buf.length && !ended) {
    const len = buf.readUInt32BE(at), type = buf.toString('latin1', at + 4, at + 8);
    if (zlib.crc32(buf.subarray(at + 4, at + 8 + len)) !== buf.readUInt32BE(at + 8 + len)) return 'bad checksum in ' + type;
    const body = buf.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      w = body.readUInt32BE(0);
      h = body.readUInt32BE(4);
      channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels) return 'an unusual pixel format';
    }
    if (type === 'IDAT') data.push(body);
    if (type === 'IEND') ended = true;
    at += 12 + len;
  }
  if (!ended || !w) return 'cut short';
  const rows = zlib.inflateSync(Buffer.concat(data));
  return rows.length === h * (1 + w * channels) ? w + 'x' + h : 'image data of the wrong size';
}

async function main() {
  const { server, browser } = await start(webDir, chromium, workDir);
  const c = checker();
  let g;
  try {
    g = await phonePage(browser);
    const { page, log, query, rect, isActive, tap, scene, gameReady } = g;
    const cdp = await page.createCDPSession();
    const setting = async (key) => (await query('setting', key)).split('\t').slice(2).join('\t');
    const syncState = () => page.evaluate(() => Module.makeoverPage.syncState());
    const synced = async (after) => {
      await waitFor('the data folder in the storage', async () => {
        const s = await syncState();
        return (s.done > after && !s.running && !s.waiting) || JSON.stringify(s);
      });
    };
    const message = async () => (await isActive(MESSAGE)) &&
      [await query('text', MESSAGE + BODY + 'Header/Text'), await query('text', MESSAGE + BODY + 'Content/Text')];
    // Taps a pop-up's button until the pop-up has gone (a tap while it
    // still slides in is not taken).
    const answer = async (popUp, button) => {
      for (let i = 0; i < 6 && (await isActive(popUp)); i++) {
        await sleep(500);
        if (await isActive(popUp + BODY + button)) await tap(popUp + BODY + button);
        await sleep(300);
      }
      if (await isActive(popUp)) throw new Error(popUp + ' does not close');
    };
    // The dress-up salon opens with a full-screen ad when one is loaded.
    const closeAd = async () => {
      const shown = await waitFor('an ad', () => isActive('SimulatedAd/Close'), 2.5).then(() => true, () => false);
      if (!shown) return;
      await sleep(300);
      await tap('SimulatedAd/Close');
      await waitFor('the ad to close', async () => !(await isActive('SimulatedAd')), 5);
      await sleep(500);
    };
    const goTo = async (name) => {
      await waitFor('the scene ' + name, async () => (await scene()) === name || (await scene()));
      await sleep(700);  // past the curtain
    };

    // --- The name: the keyboard opens in the tap; a composed word counts -----
    await page.goto(server.url);
    await gameReady();
    await waitFor('the name pop-up', () => isActive(NAME_POPUP));
    await sleep(600);
    // Focus given to the text field while the tap's own pointer or touch
    // event is handled (the page's handler runs between the test's capture
    // and bubble listeners on the window), not from a later frame.
    await page.evaluate(() => {
      window.focusInTap = 0;
      let inTap = false;
      for (const type of ['pointerup', 'touchend']) {
        window.addEventListener(type, () => { inTap = true; }, true);
        window.addEventListener(type, () => { inTap = false; });
      }
      document.addEventListener('focusin', (e) => { if (inTap && e.target.id === 'makeover-text') window.focusInTap++; });
    });
    const focusInTap = () => page.evaluate(() => window.focusInTap);
    await tap(NAME_FIELD);
    c.check('a tap on the name field focuses the text field inside the tap', (await focusInTap()) === 1, await focusInTap());
    await sleep(300);
    await tap(NAME_FIELD);  // focused already, but her keyboard may be closed
    c.check('and so does every next tap on it', (await focusInTap()) === 2, await focusInTap());
    await waitFor('the game to take the text', async () => (await rect(NAME_OK)) && !(await rect(NAME_OK)).interactable);
    for (const word of ['M', 'Mi', 'Mo', 'Mia']) {
      await cdp.send('Input.imeSetComposition', { text: word, selectionStart: word.length, selectionEnd: word.length });
      await waitFor('"' + word + '" in the name field', async () => (await query('text', NAME_FIELD)) === word ||
        await query('text', NAME_FIELD), 5);
    }
    c.check('the word shows in the name field while it is composed (and changed)', true);
    await waitFor('OK to take the composed name', async () => (await rect(NAME_OK)).interactable, 5);
    c.check('a composed name enables OK', true);
    await tap(NAME_OK);  // the word is still open
    await waitFor('the stored name', async () => (await setting('PlayerName')) === '"Mia"' || setting('PlayerName'), 5);
    c.check('OK keeps the composed name', true);
    await waitFor('the gift pop-up', () => isActive(GIFT_POPUP));
    await sleep(600);
    await tap(GIFT_POPUP + BODY + 'GiftsHolder/Gift2');
    await waitFor('the gift\'s message', async () => !!(await message()), 5);
    await answer(MESSAGE, 'ButtonOk');

    // --- The back gesture, twice in a row ------------------------------------------
    await tap('Canvas/HomeScene/PlayButton');
    await goTo('MakeUpSalon');
    await tap(SALON_NEXT.MakeUpSalon);
    await goTo('DressUp');
    await closeAd();
    await page.goBack();
    await goTo('MakeUpSalon');
    await page.goBack();
    await waitFor('the back key\'s question', () => isActive(DIALOG), 5);
    c.check('two back gestures in the dress-up salon: the makeup salon asks',
      (await scene()) === 'MakeUpSalon' && page.url().startsWith(server.url) &&
      (await query('text', DIALOG + BODY + 'Header/Text')) + ' ' + (await query('text', DIALOG + BODY + 'Content/Text')) ===
        'Are you sure? Current progress will be lost!',
      page.url());
    await answer(DIALOG, 'ButtonNo');

    // --- A kept photo, and a reload at once -------------------------------------------
    for (const salon of ['MakeUpSalon', 'DressUp', 'HairSalon', 'ChooseLocation']) {
      await goTo(salon);
      if (salon === 'DressUp') await closeAd();
      await tap(SALON_NEXT[salon]);
    }
    await goTo('PhotoShootingScene');
    for (let n = 1; n <= 4; n++) {
      await tap(SHOOT + 'BottomUI/CameraButton');
      await waitFor('photo ' + n, async () => Number(await query('probe', 'picturesTaken')) >= n, 5);
      await sleep(500);
    }
    await sleep(800);
    await tap(SHOOT + 'PicturesHolder/Picture3');
    await sleep(1000);
    await tap(SHOOT + 'BottomUI/NextButton');
    await sleep(400);
    await tap(SHOOT + 'BottomUI/NextButton');
    await waitFor('the contest', async () => (await scene()) === 'Contest');
    await page.reload();
    await gameReady();
    await sleep(800);
    await tap('Canvas/HomeScene/AlbumButton');
    await goTo('Album');
    await waitFor('the kept photo in the album', () => isActive('Photo1'), 5);
    c.check('a photo kept just before a reload is in the album', !(await isActive('Photo2')));

    // --- Export: the share sheet, else a download -----------------------------------------
    await tap('Photo1');
    await waitFor('the big view', () => isActive(VIEWER), 5);
    await page.evaluate(() => {
      window.shared = [];
      const share = async (data) => {
        const f = data.files[0];
        window.shared.push({ name: f.name, type: f.type, bytes: Array.from(new Uint8Array(await f.arrayBuffer())) });
      };
      Object.defineProperty(navigator, 'canShare', { configurable: true, value: (d) => !!(d && d.files) });
      Object.defineProperty(navigator, 'share', { configurable: true, value: share });
    });
    await tap(VIEWER + '/ExportButton');
    await waitFor('the share sheet', async () => (await page.evaluate(() => window.shared.length)) > 0, 5);
    const [sharedFile] = await page.evaluate(() => window.shared);
    c.check('export offers the photo to the share sheet as a PNG that decodes',
      /^photo-.*\.png$/.test(sharedFile.name) && sharedFile.type === 'image/png' &&
      /^\d+x\d+$/.test(decodePng(Buffer.from(sharedFile.bytes))), sharedFile.name + ' ' + decodePng(Buffer.from(sharedFile.bytes)));
    await waitFor('the message', async () => !!(await message()), 5);
    c.check('and says so', JSON.stringify(await message()) === JSON.stringify(['Photo shared', 'Your photo is on its way.']),
      JSON.stringify(await message()));
    await answer(MESSAGE, 'ButtonOk');

    const downloads = path.join(workDir, 'downloads');
    fs.mkdirSync(downloads, { recursive: true });
    const browserCdp = await browser.target().createCDPSession();
    await browserCdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.evaluate(() => Object.defineProperty(navigator, 'canShare', { configurable: true, value: () => false }));
    await tap(VIEWER + '/ExportButton');
    let downloaded = null;
    await waitFor('the download', () => {
      downloaded = fs.readdirSync(downloads).find((f) => /^photo-.*\.png$/.test(f));
      return !!downloaded;
    }, 10);
    const size = decodePng(fs.readFileSync(path.join(downloads, downloaded)));
    c.check('without file sharing, export downloads the photo as a PNG that decodes',
      size === decodePng(Buffer.from(sharedFile.bytes)), size);
    await waitFor('the message', async () => !!(await message()), 5);
    c.check('and says so', JSON.stringify(await message()) === JSON.stringify(['Photo saved', 'Your photo is in your downloads.']),
      JSON.stringify(await message()));
    await sleep(500);
    await page.screenshot({ path: path.join(workDir, '1-exported.png') });
    await answer(MESSAGE, 'ButtonOk');

    // --- Delete, and a reload at once --------------------------------------------------
    await tap(VIEWER + '/DeleteButton');
    await waitFor('the question', () => isActive(DIALOG), 5);
    await answer(DIALOG, 'ButtonYes');
    await waitFor('the photo to go', async () => !(await isActive('Photo1')), 5);
    await page.reload();
    await gameReady();
    await sleep(800);
    await tap('Canvas/HomeScene/AlbumButton');
    await goTo('Album');
    await sleep(500);
    c.check('a deleted photo stays deleted after a reload', !(await isActive('Photo1')) &&
      (await isActive('Canvas/Album/EmptyNote')));
    await tap('Canvas/Album/HomeButton');
    await goTo('HomeScene');

    // --- The page hidden: the app in the background ------------------------------------
    const visibility = (state) => page.evaluate((s) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => s });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => s === 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await tap('Canvas/HomeScene/SoundSettings/MusicButton');  // music off, then on: it plays now
    await sleep(300);
    await tap('Canvas/HomeScene/SoundSettings/MusicButton');
    await waitFor('the music', async () => (await query('paused')).split(' ')[1] > 0 || query('paused'), 5);
    const before = (await syncState()).done;
    await visibility('hidden');
    c.check('a hidden page pauses the game and every sound', (await query('paused')) === '1 0', await query('paused'));
    await synced(before);
    c.check('and saves the game to the storage', log.some((l) => l.includes('in the background: paused')));
    await sleep(300);
    await visibility('visible');
    c.check('shown again, the game and its music go on', /^0 [1-9]/.test(await query('paused')), await query('paused'));

    // --- Storage cleared while she plays ----------------------------------------------
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(server.url).origin, storageTypes: 'indexeddb' });
    await sleep(300);
    const cleared = (await syncState()).done;
    await tap('Canvas/HomeScene/SoundSettings/SoundButton');  // sound off: saved at once
    await waitFor('sound off', async () => (await setting('SoundOn')) === '0', 5);
    await synced(cleared);
    const lines = log.filter((l) => l.includes('opening it again'));
    c.check('storage cleared while the game runs is opened again, with one log line', lines.length === 1,
      lines.join(' | '));
    c.check('no uncaught error on the way', g.errors().length === 0, g.errors().join(' | '));
    await page.reload();
    await gameReady();
    await sleep(1500);
    c.check('the game saved after the clearing is there after a reload',
      (await setting('SoundOn')) === '0' && (await setting('PlayerName')) === '"Mia"' && !(await isActive(NAME_POPUP)),
      (await setting('SoundOn')) + ' ' + (await setting('PlayerName')));
    await page.screenshot({ path: path.join(workDir, '2-home.png') });

    // --- The home scene's back leaves, past every entry of the game ---------------------
    await tap('Canvas/HomeScene/SoundSettings/SoundButton');  // a touch of this visit
    await sleep(300);
    await page.goBack();
    await waitFor('the page to be left', () => page.url() === 'about:blank' || page.url(), 10);
    c.check('the home scene\'s back leaves the page, as the back key leaves an app', true);
  } catch (e) {
    console.error('FAILED: ' + e.message);
    if (g) {
      await g.page.screenshot({ path: path.join(workDir, 'failed.png') }).catch(() => {});
      console.error('The page\'s log:\n  ' + g.log.slice(-40).join('\n  '));
    }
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
