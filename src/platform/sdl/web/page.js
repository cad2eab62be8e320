// The browser's side of the game's page (runs before the game starts; see
// BrowserPage.h for the game's side).
//
// - The data folder /data is kept in IndexedDB: read before the game starts,
//   copied back after every commit of the settings store, with retries.
// - A hidden text field carries typing (and a phone's on-screen keyboard)
//   while the game wants text.
// - The back gesture is the device back key; sound resumes on the first
//   touch, click or key; addresses open in a new tab; the screen stays on
//   while the game asks for it (a wake lock, where the browser has them).

Module['arguments'] = ['--data-dir', '/data'];
Module['preRun'] = Module['preRun'] || [];

Module['makeoverPage'] = (function () {
  'use strict';
  var ready = false;  // the game's exported functions can be called
  var ended = false;

  function report(level, text) {
    if (ready) {
      Module.ccall('makeover_page_log', null, ['number', 'string'], [level, text]);
    } else {
      (level >= 3 ? console.error : level === 2 ? console.warn : console.log)(text);
    }
  }
  function key(which) {
    if (ready && !ended) Module.ccall('makeover_page_key', null, ['number'], [which]);
  }
  function text(value) {
    if (ready && !ended && value) Module.ccall('makeover_page_text', null, ['string'], [value]);
  }

  // --- The data folder in IndexedDB ------------------------------------------
  var sync = { running: false, again: false, retryMs: 250, timer: null, failures: 0, done: 0, off: false };

  function syncData() {
    if (sync.off) return;
    if (sync.running) {
      sync.again = true;  // one more copy when this one ends
      return;
    }
    if (sync.timer !== null) {
      clearTimeout(sync.timer);
      sync.timer = null;
    }
    sync.running = true;
    sync.again = false;
    FS.syncfs(false, function (err) {
      sync.running = false;
      if (err) {
        // The commit is safe in memory; keep trying until the storage takes it.
        sync.failures++;
        report(2, 'Browser storage: saving the data folder failed (' + (err.message || err) +
          '); trying again in ' + sync.retryMs + ' ms');
        sync.timer = setTimeout(function () { sync.timer = null; syncData(); }, sync.retryMs);
        sync.retryMs = Math.min(sync.retryMs * 2, 8000);
        return;
      }
      if (sync.retryMs > 250) report(1, 'Browser storage: the data folder is saved again');
      sync.retryMs = 250;
      sync.done++;
      if (sync.again) syncData();
    });
  }

  Module['preRun'].push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('makeover-data');
    var tries = 0;
    (function load() {
      FS.syncfs(true, function (err) {
        if (err && ++tries < 4) {
          setTimeout(load, 250 * tries);
          return;
        }
        if (err) {
          // Copying back now would put an empty game over the saved one.
          sync.off = true;
          console.error('makeover: the saved game could not be read from the browser storage (' +
            (err.message || err) + '); this visit plays without saving, so that the saved game stays as it was');
        }
        removeRunDependency('makeover-data');
      });
    })();
  });
  Module['onRuntimeInitialized'] = function () { ready = true; };

  // Closing or hiding the tab: copy once more, in case a copy is waiting.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && ready && (sync.again || sync.timer !== null)) syncData();
  });

  // --- Typing ----------------------------------------------------------------
  // The field keeps one space before the caret, so that a phone's backspace
  // always has something to delete and reaches us as an input event.
  var KEEP = ' ';
  var KEYS = { Escape: 0, Backspace: 1, Enter: 2, Delete: 3, ArrowLeft: 4, ArrowRight: 5, Home: 6, End: 7 };
  var field = null;
  var wantText = false;

  function resetField() {
    field.value = KEEP;
    field.setSelectionRange(KEEP.length, KEEP.length);
  }
  function textField() {
    if (field) return field;
    field = document.createElement('input');
    field.type = 'text';
    field.id = 'makeover-text';
    field.setAttribute('autocomplete', 'off');
    field.setAttribute('autocorrect', 'off');
    field.setAttribute('autocapitalize', 'words');
    field.setAttribute('spellcheck', 'false');
    field.setAttribute('aria-label', 'Text for the game');
    // Visible to the browser (so the keyboard opens), not to the player; 16px
    // keeps phones from zooming in on focus.
    field.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
      'font-size:16px;pointer-events:none;';
    // Keys typed here are the game's text, not SDL's key presses.
    field.addEventListener('keydown', function (e) {
      e.stopPropagation();
      if (e.isComposing) return;
      var k = KEYS[e.key];
      if (k !== undefined) {
        e.preventDefault();
        key(k);
      }
    });
    field.addEventListener('keypress', function (e) { e.stopPropagation(); });
    field.addEventListener('keyup', function (e) { e.stopPropagation(); });
    field.addEventListener('input', function (e) {
      if (e.isComposing) return;
      take();
    });
    field.addEventListener('compositionend', take);
    document.body.appendChild(field);
    resetField();
    return field;
  }
  function take() {
    var v = field.value;
    if (v.slice(0, KEEP.length) === KEEP) {
      text(v.slice(KEEP.length));
    } else {
      key(1);  // the kept space was deleted (or typed over): a backspace
      text(v);
    }
    resetField();
  }
  function setTextEntry(on) {
    wantText = on;
    var f = textField();
    if (on) {
      resetField();
      f.focus({ preventScroll: true });
    } else if (document.activeElement === f) {
      f.blur();
    }
  }

  // --- Gestures: sound, back, the keyboard again -------------------------------
  var askedToPersist = false;
  var trapped = false;  // our history entry is there for the back gesture
  var backed = false;   // the last back came from the browser, not yet re-armed
  function onGesture() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    // A history entry for the back gesture to take, added in a gesture (a
    // browser skips entries a page adds by itself).
    if (!trapped && !ended) {
      history.pushState({ makeover: true }, '');
      trapped = true;
      backed = false;
    }
    takeWakeLock();
    // Ask the browser to keep the saved game when it clears storage to make
    // room (it may say no; the game saves all the same).
    if (!askedToPersist && navigator.storage && navigator.storage.persist) {
      askedToPersist = true;
      navigator.storage.persist().catch(function () {});
    }
    // A tap that closed the keyboard while the game still wants text.
    if (wantText && field && document.activeElement !== field) field.focus({ preventScroll: true });
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, onGesture, true);
  });
  window.addEventListener('popstate', function () {
    if (!trapped || ended) return;
    trapped = false;
    backed = true;
    key(0);
  });

  // --- Keeping the screen on ---------------------------------------------------------
  // The browser lets a wake lock go when the tab is hidden: take it again.
  var wake = { wanted: false, lock: null };
  function takeWakeLock() {
    if (!wake.wanted || wake.lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (lock) {
      wake.lock = lock;
      lock.addEventListener('release', function () { wake.lock = null; });
      if (!wake.wanted) lock.release();
    }, function () { /* refused (battery saver, no gesture yet): tried again on the next one */ });
  }
  function keepScreenOn(on) {
    wake.wanted = on;
    if (on) takeWakeLock();
    else if (wake.lock) wake.lock.release();
  }
  document.addEventListener('visibilitychange', takeWakeLock);

  // --- Addresses and the end ---------------------------------------------------
  function openInNewTab(url) {
    var w = window.open(url, '_blank');
    if (!w) {
      report(2, 'The browser blocked opening ' + url);
      return 0;
    }
    w.opener = null;
    return 1;
  }
  function showEnded() {
    ended = true;
    var box = document.getElementById('makeover-ended');
    if (box) box.style.display = 'flex';
    // A back gesture that ended the game goes on to leave the page, as the
    // back key leaves an app.
    if (backed) history.back();
  }

  return {
    syncData: syncData,
    setTextEntry: setTextEntry,
    openInNewTab: openInNewTab,
    keepScreenOn: keepScreenOn,
    showEnded: showEnded,
    // For the browser test.
    syncState: function () {
      return { running: sync.running, waiting: sync.again || sync.timer !== null, failures: sync.failures, done: sync.done };
    },
  };
})();
