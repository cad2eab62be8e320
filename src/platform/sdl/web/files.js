// The game's files in the page (runs before the game starts). The packer
// (pack.mjs) put them into packs and wrote their table into index.html as
// `makeoverFiles`: the start pack (the splash's pictures, the fonts, the
// catalogue) is fetched before the game runs, home's during the splash,
// the others one after the other in the background once home plays. A
// scene change asks `Module.makeoverSceneReady(name)` each frame until the
// scene's pack (and those before it) are in; meanwhile the curtain shows
// their progress.
// When every pack is in, the service worker (sw.js) is registered, which
// keeps this version for offline play.

Module['preRun'] = Module['preRun'] || [];

(function () {
  'use strict';
  var table = typeof makeoverFiles !== 'undefined' ? makeoverFiles : null;
  if (!table || typeof document === 'undefined') return;
  var packs = table.packs;
  var state = packs.map(function () { return { got: 0, done: false, promise: null }; });
  var status = document.getElementById('makeover-status');

  // A pack's files into the game's file system, a few milliseconds at a
  // time: a pack of hundreds of pictures would otherwise hold the page (and
  // the game's frames) for tens of milliseconds on a phone.
  function unpack(p, bytes) {
    var made = {};
    var next = 0, at = 0;
    return new Promise(function (done) {
      (function some() {
        var until = performance.now() + 4;
        while (next < p.files.length) {
          var f = p.files[next++];
          var slash = f[0].lastIndexOf('/');
          var dir = slash > 0 ? f[0].slice(0, slash) : '';
          if (dir && !made[dir]) {
            FS.mkdirTree(dir);
            made[dir] = true;
          }
          FS.writeFile(f[0], bytes.subarray(at, at + f[1]));
          at += f[1];
          if (performance.now() >= until) break;
        }
        if (next < p.files.length) setTimeout(some, 0);
        else done();
      })();
    });
  }

  function fetchPack(i) {
    var s = state[i];
    if (s.promise) return s.promise;
    var p = packs[i];
    var retryMs = 500;
    s.promise = new Promise(function (resolve) {
      (function attempt() {
        s.got = 0;
        fetch(p.file).then(function (res) {
          if (!res.ok) throw new Error('HTTP ' + res.status);
          if (!res.body || !res.body.getReader) return res.arrayBuffer().then(function (b) { return new Uint8Array(b); });
          // Read it in pieces, for the progress.
          var reader = res.body.getReader();
          var bytes = new Uint8Array(p.size);
          return (function read() {
            return reader.read().then(function (r) {
              if (r.done) return bytes;
              if (s.got + r.value.length > bytes.length) throw new Error('longer than the table says');
              bytes.set(r.value, s.got);
              s.got += r.value.length;
              showProgress();
              return read();
            });
          })();
        }).then(function (bytes) {
          if (bytes.length !== p.size) throw new Error('got ' + bytes.length + ' of ' + p.size + ' bytes');
          return unpack(p, bytes);
        }).then(function () {
          s.got = p.size;
          s.done = true;
          showProgress();
          resolve();
        }).catch(function (err) {
          // Offline or a dropped connection: keep trying, slower and slower.
          console.warn('makeover: fetching ' + p.file + ' failed (' + (err.message || err) + '); trying again in ' +
            retryMs + ' ms');
          setTimeout(attempt, retryMs);
          retryMs = Math.min(retryMs * 2, 8000);
        });
      })();
    });
    return s.promise;
  }

  // The packs scene `name` needs: up to its own, or all for a scene no pack names.
  function needed(name) {
    for (var i = 0; i < packs.length; i++)
      if (packs[i].scenes.indexOf(name) >= 0) return i + 1;
    return packs.length;
  }
  function progressOf(count) {
    var got = 0, all = 0;
    for (var i = 0; i < count; i++) {
      got += state[i].got;
      all += packs[i].size;
    }
    return all ? got / all : 1;
  }

  var waitingFor = 0;  // packs the scene waiting behind the curtain needs (0: none)
  function showProgress() {
    if (!waitingFor) return;
    var box = document.getElementById('makeover-progress');
    if (!box) return;
    var p = progressOf(waitingFor);
    box.style.display = 'flex';
    box.setAttribute('aria-valuenow', String(Math.round(100 * p)));
    box.querySelector('.makeover-bar > div').style.width = (100 * p).toFixed(1) + '%';
  }

  Module['makeoverSceneReady'] = function (name) {
    var n = needed(name);
    for (var i = 0; i < n; i++) {
      if (!state[i].done) {
        fetchPack(i);
        waitingFor = n;
        showProgress();
        return 0;
      }
    }
    var box = document.getElementById('makeover-progress');
    if (waitingFor && box) box.style.display = 'none';
    waitingFor = 0;
    // A scene of the front packs is being built: the rest may follow soon.
    if (n <= front && homeUp) {
      setTimeout(homeUp, 1500);
      homeUp = null;
    }
    return 1;
  };

  // The start pack before the game runs; its progress in a bar under
  // "Loading…" (a bar, not a changing text: the page's first paint stays
  // its largest).
  Module['preRun'].push(function () {
    addRunDependency('makeover-files');
    var bar = null;
    if (status) {
      bar = document.createElement('div');
      bar.className = 'makeover-bar';
      bar.appendChild(document.createElement('div'));
      status.appendChild(bar);
    }
    var timer = setInterval(function () {
      if (bar) bar.firstChild.style.width = (100 * progressOf(1)).toFixed(1) + '%';
    }, 100);
    fetchPack(0).then(function () {
      clearInterval(timer);
      removeRunDependency('makeover-files');
    });
  });

  // Home's packs once the game runs (during the splash); the rest, one at a
  // time, once home has played for a moment (they would slow its start);
  // then the service worker.
  var front = table.front || 1;
  var homeUp = null;
  var homePlays = new Promise(function (resolve) { homeUp = resolve; });
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function () {
    var chain = Promise.resolve();
    packs.forEach(function (p, i) {
      if (i === front) chain = chain.then(function () { return homePlays; });
      chain = chain.then(function () { return fetchPack(i); });
    });
    chain.then(function () {
      if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
      navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.warn('makeover: the game cannot be kept for offline play (' + (err.message || err) + ')');
      });
    });
  });

  // For the browser tests and the load report.
  Module['makeoverFilesState'] = function () {
    return { packs: packs.length, done: state.filter(function (s) { return s.done; }).length, waitingFor: waitingFor };
  };
})();
