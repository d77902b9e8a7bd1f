// The page's files, kept for playing without the network. Each build has its own cache: a new
// build's worker fills its cache while the old one still serves, takes over once no page of the
// old build is open, and then removes the old cache. It answers for the game's own files and
// its start page only; every other address of the host goes to the host as if it were not here.
'use strict';

const VERSION = '@VERSION@';
// Every name but the start page's holds its file's digest, so a copy of it that the browser
// already has is the right one: the install takes them from the browser's cache when it can,
// and the first visit fetches each file once.
const FILES = [@FILES@];
const CACHE = 'mecanografia-' + VERSION;
const START = new URL('./', self.registration.scope).href;
const OWN = new Set(FILES.map((file) => new URL(file, START).href));

// The icons come last: the browser fetches the manifest's icons of its own accord at the first
// visit, and once that fetch has landed in its cache the install takes them from there.
self.addEventListener('install', (event) => {
  const fromCache = (file) => new Request(file, {cache: 'force-cache'});
  const isIcon = (file) => /(^|\/)icon-[^/]*$/.test(file);
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll([
    new Request(START, {cache: 'no-cache'}),
    ...FILES.filter((file) => !isIcon(file)).map(fromCache),
  ]).then(() => cache.addAll(FILES.filter(isIcon).map(fromCache)))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('mecanografia-') && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

// The cached copy's address for a request, or null when the request is not for the game.
const keptAddress = (request) => {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (url.href === START || url.href === START + 'index.html') return START;
  return OWN.has(url.href) ? url.href : null;
};

self.addEventListener('fetch', (event) => {
  const kept = keptAddress(event.request);
  if (!kept) return;
  event.respondWith(caches.open(CACHE).then(async (cache) =>
    (await cache.match(kept)) || fetch(event.request)));
});
