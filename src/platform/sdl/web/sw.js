// The game's service worker: keeps one version of the game (its page and
// every file the page names) so that it plays offline after its first visit.
//
// A version is a whole: its files are cached together when the worker
// installs, and the worker answers only from its own version's cache. A
// new version installs beside the old one while the game plays and takes
// over when the game is next launched (every page of the old one closed):
// a page never mixes the two. The packer writes the version and its files
// in place of the line below.
/* makeover:version */
const CACHE = 'makeover-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith('makeover-') && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself under any of its addresses ("./", "index.html", "?x").
  const scope = new URL(self.registration.scope);
  const isPage = request.mode === 'navigate' || url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html';
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(isPage ? './' : request, { ignoreSearch: isPage }).then((hit) => hit || fetch(request))));
});
