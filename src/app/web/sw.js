// The offline cache of the browser build: one cache per build, named by the
// build's stamp, which the build writes into this file (so a new build is a
// new worker, and the browser installs it on the next visit).
//
// - Installing, the worker fetches the whole game into its cache (and the
//   later hotels the player already had offline), so it is complete before
//   it takes over: an update never leaves a build with half its files.
// - The page itself is asked of the network first, so that a new build is
//   seen as soon as it is served; without a network the cached page opens.
// - Every other file is addressed with the build's stamp (index.js?v=...),
//   so a cached file can only be the one its page was built with: the
//   cache is served first, and what the network brings is kept.
// - A new worker takes over as soon as the browser lets it and deletes the
//   caches of other builds in the same step: one build's files, never a
//   mix.
const BUILD = "@BELLHOP_BUILD@";
const CACHE = "bellhop-" + BUILD;
// The page's own files, and the game's script, program and data (with the
// stamp in their addresses, as the page asks for them).
const PAGE_FILES = @BELLHOP_PAGE_FILES@;
const GAME_FILES = @BELLHOP_GAME_FILES@;
// A later hotel's files, downloaded on travel, lie under here.
const HOTEL_FILES = new URL("content/", self.registration.scope).pathname;

function stampOf(url) {
  return new URL(url).searchParams.get("v");
}

// The later hotels another build of this game has cached, fetched again as
// this build's: an update keeps every hotel the player could play offline.
// One the new build no longer has is left out, never failing the install.
async function carryHotels(cache) {
  const paths = new Set();
  for (const name of await caches.keys()) {
    if (!name.startsWith("bellhop-") || name === CACHE) continue;
    for (const request of await (await caches.open(name)).keys()) {
      const url = new URL(request.url);
      if (url.pathname.startsWith(HOTEL_FILES)) paths.add(url.pathname);
    }
  }
  await Promise.all([...paths].map((path) => cache.add(path + "?v=" + BUILD).catch(() => {})));
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(PAGE_FILES.concat(GAME_FILES));
    await carryHotels(cache);
    await self.skipWaiting();
  })());
});

// Deletes the caches of builds this worker's registration no longer runs.
// A worker that is still in control keeps the cache of the one installed
// to replace it.
function deleteOtherBuilds() {
  const kept = new Set([CACHE]);
  for (const worker of [self.registration.installing, self.registration.waiting, self.registration.active]) {
    if (worker) kept.add("bellhop-" + stampOf(worker.scriptURL));
  }
  return caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith("bellhop-") && !kept.has(name))
         .map((name) => caches.delete(name))));
}

self.addEventListener("activate", (event) => {
  event.waitUntil(deleteOtherBuilds().then(() => self.clients.claim()));
});

// This build's cache, opened once for as long as the worker runs, or null
// once a newer build has deleted it. Opened anew on each request, a worker
// being replaced could make its deleted cache again, and it would stay.
let opened = null;
function ourCache() {
  opened ??= caches.has(CACHE).then((has) => (has ? caches.open(CACHE) : null));
  return opened;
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

// A file with a stamp is the same file in whichever build's cache it lies:
// a worker about to be replaced, still running the new build's page, finds
// the new build's files where their worker put them. A worker keeps only
// files of its own build.
async function fromCacheFirst(request) {
  const cache = await ourCache();
  const stamp = stampOf(request.url);
  const cached = stamp ? await caches.match(request) : cache && await cache.match(request);
  if (cached) return cached;
  const response = await fetch(request);
  if (response.ok && cache && (!stamp || stamp === BUILD)) await cache.put(request, response.clone());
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
