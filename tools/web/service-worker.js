// The page's service worker, written into each build by tools/web/finish-page.mjs with
// that build's version. It keeps the files the page starts from, so that a second visit
// loads from here and a visit without a network still starts the game, and it keeps the
// art and music as the game fetches them. A new build installs beside the old one and
// takes over when the page asks (after telling the player an update is ready); its
// cache replaces the old build's.
const VERSION = '__VERSION__';
const CORE = __CORE__;
const LATE = __LATE__;
const CACHE = `quillon-${VERSION}`;
const KEPT = new Set([...CORE, ...LATE]);

// Addresses relative to the worker's own folder, as the lists name them. The art's carry
// a digest of their bytes (?v=), so an address names one content for good.
const base = new URL('./', self.location).pathname;
const keyOf = (url) => {
  const address = new URL(url);
  return decodeURIComponent(address.pathname).slice(base.length) + address.search;
};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(CORE)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // Art and music an earlier build kept and this one serves unchanged are carried over.
    const cache = await caches.open(CACHE);
    for (const name of await caches.keys()) {
      if (!name.startsWith('quillon-') || name === CACHE) continue;
      const old = await caches.open(name);
      for (const request of await old.keys()) {
        if (!LATE.includes(keyOf(request.url)) || (await cache.match(request))) continue;
        const response = await old.match(request);
        if (response) await cache.put(request, response);
      }
      await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = keyOf(request.url);
  const entry = key === '' || key === 'index.html' ? 'quillon.html' : key;
  if (!KEPT.has(entry)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(entry);
    if (kept) return kept;
    // The whole file, even for music asked for in ranges, so that it can be kept; the page
    // gets it as it streams in while the copy is written.
    const response = await fetch(entry);
    if (response.status === 200) event.waitUntil(cache.put(entry, response.clone()).catch(() => {}));
    return response;
  })());
});
