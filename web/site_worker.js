"use strict";
// The installed app's files, kept whole per build: the build writes in its cache's name (the
// version and a hash of every other file of the site) and the list of those files.
const build = "{{build}}", files = {{files}};
// Another site may share the origin (a GitHub Pages account holds many): only razg's own
// caches of this scope are ever touched.
const prefix = "razg " + self.registration.scope + " ";
const name = prefix + build;

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache, so that a host's stale copy of one file never joins a
  // new build.
  event.waitUntil(caches.open(name).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, {cache: "reload"})))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith(prefix) && key !== name)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// The page asks for this at its start when a new build has waited since the last one. Held
// until done: a waiting worker with nothing to wait for may be stopped at once.
self.addEventListener("message", (event) => {
  if (event.data === "take over") event.waitUntil(self.skipWaiting());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  // The page at any of its addresses, whatever presets follow its "?", is the one kept.
  const scope = new URL(self.registration.scope).pathname;
  const page = url.pathname === scope || url.pathname === scope + "index.html";
  if (page) {
    event.respondWith(keptPage().then((kept) => kept ? new Response(kept.body, kept) : fetch(request)));
    return;
  }
  event.respondWith(caches.open(name).then((cache) => cache.match(request)).then((kept) => kept || fetch(request)));
});

// The page is what every start asks for: kept in memory while the worker runs, so that a
// start reads no cache.
let inMemory = null;
const keptPage = () => inMemory || (inMemory = caches.open(name).then((cache) => cache.match("./"))
  .then((kept) => kept && kept.arrayBuffer().then((body) => ({body, status: kept.status, headers: kept.headers})))
  .then((kept) => kept || (inMemory = null)));
