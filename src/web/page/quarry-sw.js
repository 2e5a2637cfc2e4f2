// The page's service worker: it keeps every file of the site in a cache of
// this build's own, so that the game opens and plays with no network once it
// has been opened. The build writes the version below from the files
// themselves: a new build is a new worker with a new cache, which waits
// until the page's notice is tapped, and then replaces the old one.
'use strict';
const VERSION = '@QUARRY_SITE_VERSION@';
const FILES = ['@QUARRY_SITE_FILES@'];
const CACHE = 'quarry-' + VERSION;

self.addEventListener('install', event => {
  // Past the browser's own cache, so that the new version's files are the ones kept.
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES.map(f => new Request(f, {cache: 'reload'})))));
});

self.addEventListener('activate', event => {
  event.waitUntil(
      caches.keys()
          .then(
              keys => Promise.all(keys.filter(k => k.startsWith('quarry-') && k !== CACHE).map(k => caches.delete(k))))
          .then(() => self.clients.claim()));
});

// The page's reload notice, tapped.
self.addEventListener('message', event => {
  if (event.data === 'quarry-update') self.skipWaiting();
});

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // A page is the same page whatever its address asks for (?developer); the
  // site's folder itself is index.html.
  const page = request.mode === 'navigate';
  const key = page && url.pathname.endsWith('/') ? 'index.html' : request;
  event.respondWith(
      caches.open(CACHE).then(cache => cache.match(key, {ignoreSearch: page}).then(kept => kept || fetch(request))));
});
