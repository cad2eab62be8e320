// The browser's side of the game's page (runs before the game starts; see
// BrowserPage.h for the game's side).
//
// - The data folder /data (the game's, see PageMain.cpp) is kept in IndexedDB: read before the game starts,
//   copied back after every commit of the settings store and every file
//   written or removed there, with retries; storage cleared while the game
//   runs is opened again.
// - A hidden text field carries typing (and a phone's on-screen keyboard,
//   also while it composes a word) while the game wants text; a tap on an
//   input field focuses it inside the tap, so that the keyboard opens.
// - The back gesture is the device back key, every time; sound resumes on
//   the first touch, click or key; addresses open in a new tab; the screen
//   stays on while the game asks for it (a wake lock, where the browser has
//   them); a hidden page is the app in the background; photos go to the
//   share sheet or download.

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
  var sync = { running: false, again: false, retryMs: 250, timer: null, failures: 0, done: 0, off: false,
               round: 0, reopened: 0 };

  // The open database goes away when the player (or the browser, to make
  // room) clears the site's storage while the game runs: the cached
  // connection then answers every copy with "database connection is
  // closing". Forget it, so that the next copy opens the storage again.
  function storageLost(why) {
    var had = false;
    for (var name in IDBFS.dbs) {
      had = true;
      delete IDBFS.dbs[name];
    }
    if (!had) return false;
    sync.reopened++;
    report(2, 'Browser storage: ' + why + '; opening it again and saving the whole data folder there');
    if (sync.running) {
      // A copy under way when the connection closed never finishes: count
      // it as failed and copy again at once.
      sync.round++;
      sync.running = false;
      syncData();
    }
    return true;
  }
  function closedConnection(err) {
    return !!err && (err.name === 'InvalidStateError' || /connection is clos/i.test(err.message || String(err)));
  }
  Module['preRun'].push(function () {
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB(name, function (err, db) {
        if (!err && db && !db.makeoverWatched) {
          db.makeoverWatched = true;
          db.addEventListener('close', function () {
            if (IDBFS.dbs[name] === db) storageLost('the storage was closed (site data cleared?)');
          });
          db.onversionchange = function () { db.close(); };
        }
        callback(err, db);
      });
    };
    // A transaction that fails without an error object (a closing
    // connection) would hand on no remote set at all.
    var getRemoteSet = IDBFS.getRemoteSet;
    IDBFS.getRemoteSet = function (mount, callback) {
      getRemoteSet(mount, function (err, remote) {
        callback(err || (remote ? null : new Error('the browser storage could not be read')), remote);
      });
    };
  });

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
    var round = ++sync.round;
    FS.syncfs(false, function (err) {
      if (round !== sync.round) return;  // given up on (storage lost), copied again since
      sync.running = false;
      if (closedConnection(err) && storageLost('the storage went away while the game ran (' + (err.message || err) + ')')) {
        syncData();
        return;
      }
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

  // The sound's AudioContext, made while the splash shows (SDL takes the one
  // it finds in Module.SDL2 when the home scene first plays its music):
  // making one holds the main thread for tens of milliseconds on a phone,
  // which the home scene's first frame would otherwise wait for. It stays
  // suspended until the first touch, as before.
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function () {
    setTimeout(function () {
      var sdl = Module['SDL2'] = Module['SDL2'] || {};
      var Context = window.AudioContext || window.webkitAudioContext;
      if (sdl.audioContext || !Context || ended) return;
      try {
        sdl.audioContext = new Context();
        // What SDL does with a context it makes itself.
        if (typeof autoResumeAudioContext === 'function') autoResumeAudioContext(sdl.audioContext);
      } catch (e) { /* SDL tries again when the game opens its sound */ }
    }, 500);
  });

  // Hiding the page sends the game to the background (its sounds hold, the
  // store is flushed and copied), as a phone does with an app it leaves;
  // showing it brings the game back. After the end only a waiting copy is
  // made.
  var soundWasOn = false;
  document.addEventListener('visibilitychange', function () {
    var hidden = document.visibilityState === 'hidden';
    if (ready && !ended) Module.ccall('makeover_page_pause', null, ['number'], [hidden ? 1 : 0]);
    else if (hidden && ready && (sync.again || sync.timer !== null)) syncData();
    var sdl = Module['SDL2'];
    var audio = sdl && sdl.audioContext;
    if (!audio) return;
    if (hidden) {
      soundWasOn = audio.state === 'running';
      if (soundWasOn) audio.suspend();
    } else if (soundWasOn) {
      audio.resume();
    }
  });

  // --- Typing ----------------------------------------------------------------
  // The field keeps one space before the caret, so that a phone's backspace
  // always has something to delete and reaches us as an input event.
  //
  // A word-composing keyboard (most phone keyboards, and every keyboard for
  // scripts that compose) keeps its word open while it is typed: the game
  // is given it as it grows, letter by letter (and backspaces where the
  // keyboard changed its mind), so that the name field shows it and OK
  // takes it; when the word is committed only what changed is sent.
  var KEEP = ' ';
  var KEYS = { Escape: 0, Backspace: 1, Enter: 2, Delete: 3, ArrowLeft: 4, ArrowRight: 5, Home: 6, End: 7 };
  var field = null;
  var wantText = false;
  var composing = false;
  var composed = '';  // what of the open word the game has been given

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
      if (e.isComposing || composing) return;
      var k = KEYS[e.key];
      if (k !== undefined) {
        e.preventDefault();
        key(k);
      }
    });
    field.addEventListener('keypress', function (e) { e.stopPropagation(); });
    field.addEventListener('keyup', function (e) { e.stopPropagation(); });
    field.addEventListener('compositionstart', function () {
      composing = true;
      composed = '';
    });
    field.addEventListener('input', function (e) {
      if (composing || e.isComposing) showComposed();
      else take();
    });
    field.addEventListener('compositionend', function () {
      showComposed();
      composing = false;
      composed = '';
      resetField();
    });
    document.body.appendChild(field);
    resetField();
    return field;
  }
  // The open word as the field has it now, handed on as a change to what
  // the game was given of it.
  function showComposed() {
    var v = field.value;
    var word = v.slice(0, KEEP.length) === KEEP ? v.slice(KEEP.length) : v;
    var had = Array.from(composed), now = Array.from(word);
    var same = 0;
    while (same < had.length && same < now.length && had[same] === now[same]) same++;
    for (var i = same; i < had.length; i++) key(1);
    text(now.slice(same).join(''));
    composed = word;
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
  function focusField() {
    var f = textField();
    if (document.activeElement === f && !composing) f.blur();  // again: a keyboard closed meanwhile opens
    f.focus({ preventScroll: true });
  }
  function setTextEntry(on) {
    wantText = on;
    var f = textField();
    if (on) {
      if (!composing) resetField();
      if (document.activeElement !== f) f.focus({ preventScroll: true });
    } else if (document.activeElement === f) {
      f.blur();
    }
  }

  // A tap on one of the game's input fields focuses the text field inside
  // the tap's own event: browsers open the on-screen keyboard only for a
  // focus made in the player's gesture. (The game takes the tap a frame
  // later; if it did not want text after all, the field lets go.)
  // One tap brings a pointerup, a touchend and a mouse event made from the
  // touch: a finger is taken at its touchend, a pen at its pointerup, and a
  // mouse press only when no finger touched just before (so a quick second
  // tap on the field is a tap of its own, however soon it comes).
  var lastTouchEnd = -1e9;
  function tapFocus(e) {
    if (!ready || ended) return;
    if (e.type === 'touchend') lastTouchEnd = e.timeStamp;
    else if (e.type === 'mousedown' && e.timeStamp - lastTouchEnd < 1000) return;
    else if (e.type === 'pointerup' && e.pointerType === 'touch') return;
    var p = e.changedTouches ? e.changedTouches[0] : e;
    if (!p || p.clientX === undefined) return;
    var canvas = Module['canvas'];
    var box = canvas && canvas.getBoundingClientRect();
    if (!box || !Module.ccall('makeover_page_text_field_at', 'number', ['number', 'number', 'number', 'number'],
      [p.clientX - box.left, p.clientY - box.top, box.width, box.height])) return;
    focusField();
    setTimeout(function () {
      if (!wantText && document.activeElement === field) field.blur();
    }, 500);
  }

  // --- Gestures: sound, back, the keyboard again -------------------------------
  // The back gesture: our own history entry sits on top of the page's, and
  // each back gesture that takes it is the game's back key. The page steps
  // forward onto it again at once (a step, not a new entry: browsers skip
  // entries that a page adds without a gesture), so the next back gesture
  // is the game's too; only a back that ends the game (the home scene's)
  // goes on to leave the page, as the back key leaves an app.
  var askedToPersist = false;
  var trapped = false;   // our history entry is there for the back gesture
  var backed = false;    // the last back came from the browser (no touch since)
  var stepping = false;  // stepping forward onto our entry again
  // Our entry of this visit (a reload keeps the entries of earlier visits:
  // below ours they are backs like any other). `depth` counts the game's
  // entries above the page's first one, so that leaving skips them all.
  var visit = String(Date.now()) + Math.random();
  function ours(state) { return !!(state && state.makeover === visit); }
  function onGesture(e) {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    // A history entry for the back gesture to take, added in a gesture (a
    // browser skips entries a page adds by itself).
    if (!trapped && !ended) {
      history.pushState({ makeover: visit, depth: ((history.state && history.state.depth) || 0) + 1 }, '');
      trapped = true;
    }
    backed = false;
    takeWakeLock();
    // Ask the browser to keep the saved game when it clears storage to make
    // room (it may say no; the game saves all the same).
    if (!askedToPersist && navigator.storage && navigator.storage.persist) {
      askedToPersist = true;
      navigator.storage.persist().catch(function () {});
    }
    if (e.type === 'touchend' || e.type === 'mousedown' || (e.type === 'pointerup' && e.pointerType !== 'mouse')) tapFocus(e);
    // A tap that closed the keyboard while the game still wants text.
    if (wantText && field && document.activeElement !== field) field.focus({ preventScroll: true });
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, onGesture, true);
  });
  window.addEventListener('popstate', function (e) {
    if (ours(e.state)) {
      // Back on our entry (our own step forward).
      stepping = false;
      if (ended && backed) leavePage();
      return;
    }
    if (!trapped || ended) return;
    backed = true;
    key(0);
    stepping = true;
    history.forward();
  });
  function leavePage() {
    trapped = false;
    history.go(-(((history.state && history.state.depth) || 0) + 1));
  }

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
  // A photo for the phone: the share sheet where the browser shares files
  // (she picks an app, her gallery among them), a download of the PNG
  // otherwise or when sharing is refused. The game hears what happened:
  // 0 shared, 1 downloaded, 2 she closed the share sheet, 3 failed.
  function shareFile(id, name, bytes) {
    function done(outcome, why) {
      if (ready && !ended) Module.ccall('makeover_page_shared', null, ['number', 'number', 'string'], [id, outcome, why || '']);
    }
    var blob = new Blob([bytes], { type: 'image/png' });
    function download() {
      try {
        var url = URL.createObjectURL(blob);
        var a = document.createElement('a');
        a.href = url;
        a.download = name;
        a.style.display = 'none';
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
        done(1);
      } catch (e) {
        done(3, e.message || String(e));
      }
    }
    var file = null;
    try {
      file = new File([blob], name, { type: 'image/png' });
    } catch (e) { /* no File constructor: download */ }
    if (!file || !navigator.share || !navigator.canShare || !navigator.canShare({ files: [file] })) {
      download();
      return;
    }
    navigator.share({ files: [file] }).then(function () { done(0); }, function (e) {
      if (e && e.name === 'AbortError') done(2);
      else download();  // refused (no gesture left, a policy): the download still works
    });
  }
  function showEnded() {
    ended = true;
    var box = document.getElementById('makeover-ended');
    if (box) box.style.display = 'flex';
    // A back gesture that ended the game goes on to leave the page, as the
    // back key leaves an app (once the step onto our entry is done).
    if (backed && !stepping) leavePage();
  }

  return {
    syncData: syncData,
    setTextEntry: setTextEntry,
    openInNewTab: openInNewTab,
    shareFile: shareFile,
    keepScreenOn: keepScreenOn,
    showEnded: showEnded,
    // For the browser test.
    syncState: function () {
      return { running: sync.running, waiting: sync.again || sync.timer !== null, failures: sync.failures, done: sync.done,
               reopened: sync.reopened };
    },
  };
})();
