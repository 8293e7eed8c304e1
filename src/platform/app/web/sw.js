// The page's offline copy: every file of one build, kept under that build's own name, so a
// second visit plays without the network. A new build (a new name here) is fetched whole
// beside the old one while the old one plays on; it takes over only when the page that loaded
// the old one says it has all its files (page.js), so no visit ever mixes the two, and the
// next visit is the new build's. Older builds' copies are then dropped.
const BUILD = '@QUORVEL_BUILD@';
const CACHE = 'quorvel-' + BUILD;
const FILES = ['quorvel.html', 'quorvel.js', 'quorvel.wasm', 'quorvel.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  // Fetched afresh, past any HTTP cache, so the copy is this build's and nothing older.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('quorvel-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The build's files come from the copy (the page's address may carry a query; the copy is by
// file name); anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1) || 'quorvel.html';
  if (!FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((kept) => kept || fetch(event.request)));
});
