// The service worker: keeps the game in a cache named after the build, so that a second
// visit plays offline and a new build, with a new name, replaces the old cache. The page
// comes from the network when it can, so that an update is seen on the next visit.
"use strict";
var CACHE = "merge-anglers-@VERSION@";
var FILES = ["./", "index.html", "page.js", "anglers.js", "anglers.wasm", "anglers.data",
  "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("merge-anglers-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  var url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  var page = event.request.mode === "navigate";
  event.respondWith(caches.open(CACHE).then(function (cache) {
    if (page) {
      return fetch(event.request).then(function (response) {
        if (response.ok) cache.put(event.request, response.clone());
        return response;
      }).catch(function () {
        return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
          return hit || cache.match("index.html");
        });
      });
    }
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
