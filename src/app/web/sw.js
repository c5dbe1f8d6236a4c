// The offline cache of the browser build: one cache per build, named by the
// build's stamp, which the build writes into this file (so a new build is a
// new worker, and the browser installs it on the next visit).
//
// - The page itself is asked of the network first, so that a new build is
//   seen as soon as it is served; without a network the cached page opens.
// - Every other file is addressed with the build's stamp (index.js?v=...),
//   so a cached file can only be the one its page was built with: the
//   cache is served first, and what the network brings is kept.
// - A new worker takes over at once and deletes the caches of other builds
//   in the same step: one build's files, never a mix. A worker being
//   replaced never makes its deleted cache again.
const BUILD = "@BELLHOP_BUILD@";
const CACHE = "bellhop-" + BUILD;
// Small files the page needs before its script: cached on install. The
// game's script, program and data are cached as the page downloads them.
const PAGE_FILES = @BELLHOP_PAGE_FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PAGE_FILES))
                    .then(() => self.skipWaiting()));
});

function deleteOtherBuilds() {
  return caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith("bellhop-") && name !== CACHE)
         .map((name) => caches.delete(name))));
}

self.addEventListener("activate", (event) => {
  event.waitUntil(deleteOtherBuilds().then(() => self.clients.claim()));
});

// This build's cache, or null once a newer build has deleted it: a worker
// that is being replaced still answers the requests under way, and must not
// make its cache again.
async function ourCache() {
  return (await caches.has(CACHE)) ? caches.open(CACHE) : null;
}

async function fromNetworkFirst(request) {
  const cache = await ourCache();
  try {
    const response = await fetch(request);
    if (response.ok && cache) await cache.put(request, response.clone());
    return response;
  } catch (offline) {
    const cached = cache && await cache.match(request, { ignoreSearch: true });
    if (cached) return cached;
    throw offline;
  }
}

async function fromCacheFirst(request) {
  const cache = await ourCache();
  const cached = cache && await cache.match(request);
  if (cached) return cached;
  const response = await fetch(request);
  if (response.ok && cache) await cache.put(request, response.clone());
  return response;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fromNetworkFirst(request));
    // An old worker's last request may have kept its cache: each visit tidies.
    event.waitUntil(deleteOtherBuilds());
  } else {
    event.respondWith(fromCacheFirst(request));
  }
});
