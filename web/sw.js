// The page's files, kept for playing without the network. Each build has its own cache: a new
// build's worker fills its cache while the old one still serves, takes over once no page of the
// old build is open, and then removes the old cache.
'use strict';

const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'mecanografia-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, {cache: 'reload'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('mecanografia-') && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, {ignoreSearch: true});
    if (kept) {
      return kept;
    }
    if (request.mode === 'navigate') {
      return (await cache.match('./')) || fetch(request);
    }
    return fetch(request);
  }));
});
