// The page's files, kept by the browser for a start without the network. scripts/web writes
// the build's version below: a new build is a new worker, which keeps the new build's files
// beside the old ones and waits; at the next start the page has it take over (and starts
// again on the new files), and it drops the old ones. So an update takes effect at the next
// start, and a page never mixes the files of two builds.
'use strict';

var VERSION = '@CAMPUS_BUILD_VERSION@';
var KEPT = 'campus-days-' + VERSION;
var FILES = ['./', 'index.html', 'page.js', 'reader.js', 'page.css', 'campus-days.js', 'campus-days.wasm',
             'campus-days.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
             'icon-maskable-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(KEPT).then(function (cache) {
    // Checked with the server, so the files of this build and not an older copy; the page
    // has just fetched them, so they come from the browser's cache ("not modified").
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }));
});

// The page asks a waiting worker to take over at a start, before it loads anything; the first
// worker of all takes over at once (there is no page of an older build to keep whole).
self.addEventListener('message', function (event) {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('campus-days-') === 0 && n !== KEPT;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, with whatever it was asked (?seed=8): the one kept page.
  var asked = request.mode === 'navigate' ? 'index.html' : request;
  // A fallback font is fetched only when a letter needs it; once fetched it is kept too, so a
  // name that needed it draws again with no network.
  var aFont = url.pathname.indexOf('/fonts/') >= 0;
  event.respondWith(caches.open(KEPT).then(function (cache) {
    return cache.match(asked, { ignoreSearch: true }).then(function (kept) {
      if (kept) return kept;
      return fetch(request).then(function (response) {
        if (aFont && response.ok) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
