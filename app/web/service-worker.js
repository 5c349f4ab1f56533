// Keeps the app's own files so that the game starts without the network once it has loaded: each
// file is fetched from the network when it answers (and the copy renewed), from the cache when it
// does not. Requests to the platform's service are never cached: they pass straight through.
const CACHE = 'sumas-app';
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'GameIcon.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

const scope = new URL(self.registration.scope);
const isAppFile = (url) => url.origin === scope.origin && url.pathname.startsWith(scope.pathname) &&
  FILES.some((file) => new URL(file, scope).pathname === url.pathname);

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || !isAppFile(url)) return;
  const key = url.origin + url.pathname;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const answer = await fetch(event.request, { cache: 'no-store' });
      if (answer.ok) await cache.put(key, answer.clone());
      return answer;
    } catch (offline) {
      const kept = await cache.match(key);
      if (kept) return kept;
      throw offline;
    }
  })());
});
