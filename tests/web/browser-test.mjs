// The browser build in headless Chromium: the page loads and draws the
// hotel, a finger on the joystick moves the view and starts the sound, the
// saved game survives a reload, a page closed right after a save never
// leaves a broken store, and the page and the game speak the browser's
// language.
//
//   node tests/web/browser-test.mjs build-web/site [screenshot.png]
//   node tests/web/browser-test.mjs build-web/site --timing RUNS   (first visits only)
//
// Chromium is the one on PATH; playwright-core comes from .cache/web/node
// (scripts/deps-web). Prints the time to the first frame; asserts none.
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync, inflateSync } from "node:zlib";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(join(root, ".cache/web/node/package.json"));
const { chromium } = require("playwright-core");

const site = resolve(process.argv[2] ?? join(root, "build-web/site"));
const screenshotCopy = process.argv[3];
const results = [];

function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ` (${detail})` : ""}`);
}

// --- a small server of the built page ------------------------------------
// It serves the gzip copy the build wrote beside a file when the browser
// accepts gzip (as scripts/serve-web does), counts the bytes it sends, and
// can cut the network: close, with every open connection dropped.
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png",
};
const served = { bytes: 0, paths: [] };
let servedSite = site;
function serve(port = 0) {
  const sockets = new Set();
  const server = createServer((request, response) => {
    const path = new URL(request.url, "http://x").pathname;
    const file = join(servedSite, path === "/" ? "index.html" : path);
    if (!file.startsWith(servedSite)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] ?? "") && existsSync(file + ".gz");
      const body = readFileSync(gzip ? file + ".gz" : file);
      const headers = { "Content-Type": types[extname(file)] ?? "application/octet-stream" };
      if (gzip) headers["Content-Encoding"] = "gzip";
      response.writeHead(200, headers);
      response.end(body);
      served.bytes += body.length;
      served.paths.push(path);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  server.cut = () => new Promise((done) => {
    server.close(done);
    for (const socket of sockets) socket.destroy();
  });
  return new Promise((done) => server.listen(port, "127.0.0.1", () => done(server)));
}

// --- PNG pixels (8-bit RGB or RGBA, as Chromium writes them) -------------
function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("ascii", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        throw new Error("screenshot: not an 8-bit RGB(A) non-interlaced PNG");
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = value & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// Distinct colours (to 4 bits a channel) in a band of rows.
function colours(image, top = 0, bottom = image.height) {
  const seen = new Set();
  for (let y = Math.floor(top); y < Math.floor(bottom); ++y) {
    for (let x = 0; x < image.width; ++x) {
      const i = (y * image.width + x) * image.channels;
      seen.add(((image.pixels[i] >> 4) << 8) | ((image.pixels[i + 1] >> 4) << 4) | (image.pixels[i + 2] >> 4));
    }
  }
  return seen.size;
}

function changedFraction(a, b) {
  let changed = 0;
  for (let i = 0; i < a.pixels.length; i += a.channels) {
    if (Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
        Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > 24) {
      ++changed;
    }
  }
  return changed / (a.pixels.length / a.channels);
}

// --- the browser ---------------------------------------------------------
function chromiumOnPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (scripts/deps-web installs it)");
}

const phone = { width: 390, height: 844 };
async function launch(profile, locale = "en-US") {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(),
    headless: true,
    locale,
    viewport: phone,
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
    args: [
      "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
    ],
  });
}

const report = (page) => page.evaluate(() => JSON.parse(Module.ccall("bellhop_report", "string", [], [])));

async function openGame(context, url, log) {
  const page = context.pages()[0] ?? (await context.newPage());
  page.on("console", (message) => log.push(message.text()));
  page.on("pageerror", (error) => log.push(`page error: ${error.message}`));
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameMs !== undefined ||
                             document.getElementById("failure").style.display === "block",
                             null, { timeout: 120000 });
  const failure = await page.evaluate(() => document.getElementById("failure").textContent);
  if (failure) {
    throw new Error(`the page failed: ${failure}\n${log.join("\n")}`);
  }
  const firstFrameMs = await page.evaluate(() => Module.firstFrameMs);
  // Playing: the hotel is open and its model loaded.
  await page.waitForFunction(() => {
    const r = JSON.parse(Module.ccall("bellhop_report", "string", [], []));
    return r && r.hotel !== null && r.frames > 30;
  }, null, { timeout: 60000 });
  return { page, firstFrameMs, wallMs: Date.now() - started };
}

// Waits for the game to run `count` more frames, however slowly the machine
// draws them: the game's own progress, never a length of wall time.
async function frames(page, count) {
  const target = (await report(page)).frames + count;
  await page.waitForFunction((t) => JSON.parse(Module.ccall("bellhop_report", "string", [], [])).frames >= t,
                             target, { timeout: 120000, polling: 20 });
}

// Copies of the saved game to the browser's storage settle: one has ended
// and none is under way.
async function settled(page) {
  await page.waitForFunction(() => {
    const r = JSON.parse(Module.ccall("bellhop_report", "string", [], []));
    return r.persisted > 0 && !r.persisting;
  }, null, { timeout: 120000, polling: 50 });
  return (await report(page)).persisted;
}

async function touchDrag(page, from, to, holdFrames) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  const steps = 10;
  for (let i = 1; i <= steps; ++i) {
    const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
    await frames(page, 2);
  }
  await frames(page, holdFrames);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

let server = await serve();
const url = `http://127.0.0.1:${server.address().port}/`;

// `--timing RUNS`: only first visits, each with a fresh profile, for the
// benchmark table: the times to the first frame and to play, in ms.
const timingAt = process.argv.indexOf("--timing");
if (timingAt > 0) {
  const runs = Number(process.argv[timingAt + 1] ?? 5);
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const fresh = mkdtempSync(join(tmpdir(), "bellhop-chromium-"));
    const visit = await launch(fresh);
    const { page, firstFrameMs } = await openGame(visit, url, []);
    times.push({ first_frame_ms: firstFrameMs, playing_ms: await page.evaluate(() => Module.playingMs) });
    await visit.close();
    rmSync(fresh, { recursive: true, force: true });
  }
  await server.cut();
  console.log(JSON.stringify(times));
  process.exit(0);
}
const profile = mkdtempSync(join(tmpdir(), "bellhop-chromium-"));
const log = [];
let context;
try {
  // First visit: a fresh profile, a fresh saved game.
  context = await launch(profile);
  let { page, firstFrameMs, wallMs } = await openGame(context, url, log);
  const playingMs = await page.evaluate(() => Module.playingMs);
  console.log(`first frame: ${firstFrameMs.toFixed(0)} ms after navigation, ` +
              `play: ${playingMs.toFixed(0)} ms (${wallMs} ms wall time to playing)`);

  // An app: its manifest, and the offline cache in charge of the page.
  const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
  const iconSizes = manifest.icons.map((icon) => icon.sizes);
  check("the manifest makes it an installable portrait app",
        manifest.name === "Bellhop" && manifest.display === "standalone" &&
        manifest.orientation === "portrait" && /^#[0-9a-f]{6}$/i.test(manifest.theme_color) &&
        iconSizes.includes("192x192") && iconSizes.includes("512x512"),
        `icons ${iconSizes.join(", ")}`);
  const build = await page.evaluate(() => Module.buildVersion);
  const { worker, startedBy } = await page.evaluate(() => ({
    worker: navigator.serviceWorker.controller?.scriptURL ?? null, startedBy: Module.startedBy }));
  check("the offline cache of this build runs the page, and the game started once it did",
        worker !== null && worker.endsWith(`sw.js?v=${build}`) && startedBy === "worker",
        `${worker ?? "no service worker"}, started by ${startedBy}`);

  // A small first visit: compressed, and without the later hotels.
  const sizes = JSON.parse(readFileSync(join(site, "..", "web-sizes.json"), "utf8"));
  const rawOfServed = served.paths.reduce((sum, path) => {
    const entry = sizes.files[path === "/" ? "index.html" : path.slice(1)];
    return sum + (entry ? entry.raw : 0);
  }, 0);
  check("the first visit transfers at most 3 MB, compressed",
        served.bytes <= 3e6 && served.bytes < rawOfServed / 2,
        `${(served.bytes / 1e6).toFixed(2)} MB sent for ${(rawOfServed / 1e6).toFixed(2)} MB of files`);
  check("and its files take at most 6 MB raw", sizes.first_visit.raw <= 6e6,
        `${(sizes.first_visit.raw / 1e6).toFixed(2)} MB`);
  const hotelFiles = served.paths.filter((path) => path.startsWith("/content/"));
  check("the later hotels are not downloaded on the first visit", hotelFiles.length === 0,
        hotelFiles.slice(0, 3).join(", "));
  const later = await page.evaluate(() => fetch("content/scenes/Hotel2.json?probe")
                                    .then((r) => r.ok ? r.json().then((j) => typeof j) : r.status));
  check("a later hotel's scene is served beside the page for its travel", later === "object", `${later}`);

  await frames(page, 90);  // the camera settles on the player
  const shotFile = join(site, "..", "browser-test.png");
  const shot = await page.screenshot({ path: shotFile });
  if (screenshotCopy) copyFileSync(shotFile, screenshotCopy);
  const picture = decodePng(shot);
  const all = colours(picture);
  const hud = colours(picture, 0, picture.height * 0.12);
  const english = { language: (await report(page)).language,
                    lang: await page.evaluate(() => document.documentElement.lang) };
  check("an English browser gets the page and the game in English",
        english.language === "en" && english.lang === "en", JSON.stringify(english));
  check("the page shows the hotel in many colours", all >= 60, `${all} colours`);
  check("the HUD's band at the top holds text and icons", hud >= 12, `${hud} colours`);

  // The game's sound is there from the start, held until the first touch.
  const audioState = () => page.evaluate(() =>
    Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "no audio context");
  // The page's audio context starts suspended and SDL resumes it on the
  // first touch or key; the suite's steps before this one may have activated
  // the page already, so the state before the touch is only shown.
  const untouched = await audioState();
  const activated = await page.evaluate(() => navigator.userActivation.hasBeenActive);
  console.log(`audio before the first touch: ${untouched} (page activated: ${activated})`);

  // A finger drags from the lower middle of the screen upwards and holds:
  // the joystick walks the player, and the camera follows.
  const before = await report(page);
  const still = decodePng(await page.screenshot());
  await touchDrag(page, { x: phone.width / 2, y: phone.height * 0.75 },
                  { x: phone.width / 2, y: phone.height * 0.75 - 60 }, 72);
  const after = await report(page);
  const moved = decodePng(await page.screenshot());
  const distance = Math.hypot(after.position[0] - before.position[0],
                              after.position[2] - before.position[2]);
  check("a touch drag on the joystick walks the player", distance > 0.5,
        `${distance.toFixed(2)} m`);
  const fraction = changedFraction(still, moved);
  check("and changes the view", fraction > 0.05, `${(fraction * 100).toFixed(0)} % of pixels`);
  const touched = await audioState();
  check("the first touch starts the sound: its audio context runs", touched === "running", touched);

  // The screen is kept on while the game is shown, where the browser can.
  const awake = await page.evaluate(() => ({ api: "wakeLock" in navigator, locked: Module.wakeLocked }));
  check("the screen is kept on while playing", !awake.api || awake.locked === true,
        awake.api ? (awake.locked ? "wake lock held" : "wake lock refused") : "no wake lock API");

  // A finger rests on the stick without moving; a second finger drags far
  // across the screen: the player stays where it is.
  {
    const cdp = await page.context().newCDPSession(page);
    const rest = { x: phone.width / 2, y: phone.height * 0.8, id: 1 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [rest] });
    await frames(page, 6);
    const still = await report(page);
    const second = { x: phone.width * 0.2, y: phone.height * 0.6, id: 2 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [rest, second] });
    for (let i = 1; i <= 10; ++i) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
        touchPoints: [rest, { ...second, x: second.x + 12 * i, y: second.y - 20 * i }] });
      await frames(page, 2);
    }
    // As long as a finger's drag would take to walk the player off.
    await frames(page, 36);
    const after = await report(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
    const moved = Math.hypot(after.position[0] - still.position[0], after.position[2] - still.position[2]);
    check("a second finger never moves the joystick", moved < 0.05, `${moved.toFixed(2)} m`);
  }

  // Turned to landscape, the game keeps playing in the new shape.
  {
    await page.setViewportSize({ width: phone.height, height: phone.width });
    await frames(page, 10);
    const framesBefore = (await report(page)).frames;
    await frames(page, 30).catch(() => {});  // reported below when they never come
    const turned = await report(page);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const picture = decodePng(await page.screenshot());
    check("turned to landscape, the game reflows and plays on",
          canvas[0] > canvas[1] && turned.frames > framesBefore + 5 && colours(picture) >= 60,
          `${canvas[0]}x${canvas[1]} buffer, ${turned.frames - framesBefore} frames`);
    await page.setViewportSize(phone);
    await frames(page, 10);
  }

  // Hidden, the game pauses (and saves); shown again, it resumes.
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => h ? "hidden" : "visible" });
    document.dispatchEvent(new Event("visibilitychange"));
    return JSON.parse(Module.ccall("bellhop_report", "string", [], []));  // in the same task
  }, hidden);
  await hide(true);
  const pausedAt = (await report(page)).frames;
  // Nothing to count while paused: half a second in which no frame may come.
  await page.waitForTimeout(500);
  const whilePaused = await report(page);
  check("a hidden page pauses the game", whilePaused.paused && whilePaused.frames === pausedAt,
        `${whilePaused.frames - pausedAt} frames while hidden`);
  await hide(false);
  await frames(page, 6).catch(() => {});  // reported below when it never comes
  const resumed = await report(page);
  check("and a page shown again resumes it", !resumed.paused && resumed.frames > pausedAt + 5,
        `${resumed.frames - pausedAt} frames since`);

  // A file beside the store that only the copy to the browser's storage can
  // bring back: a page that started on a fresh folder would have no marker.
  await page.evaluate(() => Module.FS.writeFile("/saves/marker.txt", "kept"));
  await hide(true);
  await hide(false);
  const saved = await report(page);
  const copies = await settled(page);
  const stored = await page.evaluate(() => new Promise((done, fail) => {
    const open = indexedDB.open("/saves");
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA")
        .get("/saves/settings.sqlite3");
      get.onsuccess = () => {
        const entry = get.result;
        done(entry ? Array.from(entry.contents.subarray(0, 15), (c) => String.fromCharCode(c)).join("") : null);
      };
      get.onerror = () => fail(get.error);
    };
  }));
  check("the store reached the browser's storage", stored === "SQLite format 3", `${copies} copies`);

  // A reload: the same hotel and cash, where the player left them.
  await page.reload();
  ({ page } = await openGame(context, url, log));
  const reloaded = await report(page);
  const marker = await page.evaluate(() => {
    try { return Module.FS.readFile("/saves/marker.txt", { encoding: "utf8" }); } catch { return null; }
  });
  check("after a reload the saved folder is the one kept", marker === "kept");
  check("and the hotel and cash are what they were",
        reloaded.hotel === saved.hotel && reloaded.cash === saved.cash &&
        reloaded.level === saved.level,
        `hotel ${reloaded.hotel}, level ${reloaded.level}, cash ${reloaded.cash}`);

  // A page closed while the saved game is being copied to the browser's
  // storage: the copy may be lost, never the store. Hiding the page starts a
  // copy; the page goes before the copy can end.
  const closing = await hide(true);
  check("hiding the page starts a copy of the saved game", closing.persisting === true);
  await context.close();
  context = await launch(profile);
  ({ page } = await openGame(context, url, log));
  const afterClose = await report(page);
  const broken = log.filter((line) => /moved aside|broken|corrupt|not a database/i.test(line));
  check("a page closed during a sync leaves a store that opens clean",
        broken.length === 0 && afterClose.hotel === saved.hotel && afterClose.cash === saved.cash,
        broken.length ? broken.join("; ") : `hotel ${afterClose.hotel}, cash ${afterClose.cash}`);

  // Travel: a saved game standing in the second hotel (the scene the page
  // did not download) opens there, its files fetched as the hotel loads.
  await settled(page);
  await context.close();
  context = await launch(profile);
  const blank = context.pages()[0] ?? (await context.newPage());
  await blank.goto(url + "manifest.webmanifest");  // the site's storage, without the game
  const store = await blank.evaluate(() => new Promise((done, fail) => {
    const open = indexedDB.open("/saves");
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/saves/settings.sqlite3");
      get.onsuccess = () => done(Array.from(get.result.contents));
      get.onerror = () => fail(get.error);
    };
  }));
  const storeFile = join(profile, "..", `bellhop-travel-${process.pid}.sqlite3`);
  writeFileSync(storeFile, Buffer.from(store));
  execFileSync("python3", ["-c", `import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE settings SET value = json_set(value, '$.Hotel', 3) WHERE key = 'model'")
db.commit()`, storeFile]);
  const travelled = Array.from(readFileSync(storeFile));
  rmSync(storeFile);
  await blank.evaluate((contents) => new Promise((done, fail) => {
    const open = indexedDB.open("/saves");
    open.onsuccess = () => {
      const files = open.result.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
      const get = files.get("/saves/settings.sqlite3");
      get.onsuccess = () => {
        const entry = get.result;
        entry.contents = new Uint8Array(contents);
        entry.timestamp = new Date();
        const put = files.put(entry, "/saves/settings.sqlite3");
        put.onsuccess = () => done();
        put.onerror = () => fail(put.error);
      };
    };
    open.onerror = () => fail(open.error);
  }), travelled);
  Object.assign(served, { bytes: 0, paths: [] });
  ({ page } = await openGame(context, url, log));
  const second = await report(page);
  const fetched = served.paths.filter((path) => path.startsWith("/content/"));
  check("a saved game in the second hotel opens there, its files downloaded as it loads",
        second.hotel === 3 && fetched.includes("/content/scenes/Hotel2.json") &&
        !fetched.some((path) => /Hotel3|hotel3/.test(path)),
        `hotel ${second.hotel}, ${fetched.length} files fetched`);

  // The network cut: the page, its program and the saved game come from the
  // browser alone (the second hotel's files too, cached as they came).
  const port = server.address().port;
  await settled(page);
  const beforeCut = await report(page);
  await server.cut();
  await page.reload();
  ({ page } = await openGame(context, url, log));
  const offline = await report(page);
  check("with the network cut, a second visit plays with its save",
        offline.hotel === beforeCut.hotel && offline.cash === beforeCut.cash &&
        (await page.evaluate(() => Module.buildVersion)) === build,
        `hotel ${offline.hotel}, cash ${offline.cash}`);

  // A new build on the server: the next visit plays it, with the same save.
  // The reload is followed at once by another visit, as an impatient player
  // does, and the page keeps asking the old worker for a file just as the
  // new one has installed (as a busy page may): Chromium then parks the new
  // worker's take-over until the old one idles. The page must play the new
  // build all the same, the new worker must hold every file of its build
  // before it takes over (the second hotel's too), and the visit after,
  // offline, must find it in charge with nothing of the old build left.
  const siteB = mkdtempSync(join(tmpdir(), "bellhop-site-b-"));
  cpSync(site, siteB, { recursive: true });
  const buildB = build.split("").reverse().join("");
  for (const name of ["index.html", "sw.js"]) {
    const file = join(siteB, name);
    writeFileSync(file, readFileSync(file, "utf8").replaceAll(build, buildB));
    writeFileSync(file + ".gz", gzipSync(readFileSync(file)));
  }
  servedSite = siteB;
  Object.assign(served, { bytes: 0, paths: [] });
  server = await serve(port);
  await settled(page);
  const beforeUpdate = await report(page);
  await page.addInitScript((stamp) => {
    const watch = (worker) => worker?.addEventListener("statechange", () => {
      if (worker.state !== "installed") return;
      caches.open(`bellhop-${stamp}`).then((cache) => cache.keys()).then((requests) => {
        window.installedFiles = requests.map((request) => new URL(request.url).pathname + new URL(request.url).search);
      });
      const until = performance.now() + 1000;
      const ask = () => { if (performance.now() < until) fetch("icons/bellhop-192.png").then(ask, ask); };
      for (let i = 0; i < 4; ++i) ask();
    });
    navigator.serviceWorker.getRegistration().then((registration) => {
      watch(registration?.installing);
      registration?.addEventListener("updatefound", () => watch(registration.installing));
    });
  }, buildB);
  await page.reload();
  ({ page } = await openGame(context, url, log));
  const updated = await report(page);
  const update = await page.evaluate(() => ({ running: Module.buildVersion, startedBy: Module.startedBy }));
  check("a new build replaces the old one on the next visit, with the same save, through a worker",
        update.running === buildB && updated.cash === beforeUpdate.cash && updated.hotel === beforeUpdate.hotel &&
        update.startedBy !== "no worker", `build ${update.running}, cash ${updated.cash}, started by ${update.startedBy}`);
  // Each install of the new worker fetches the program (and index.html,
  // which nothing else asks for by that name); Chromium may install twice
  // when the visit that began it is cut short. The game never fetches it
  // again, whichever worker runs its page.
  const count = (name) => served.paths.filter((path) => path === name).length;
  check("and downloads the new program only as its worker installs, whichever worker runs the page",
        count("/index.html") >= 1 && count("/index.wasm") === count("/index.html"),
        `${count("/index.wasm")} downloads, ${count("/index.html")} installs`);
  const installedFiles = await page.waitForFunction(() => window.installedFiles, null, { timeout: 60000 })
    .then((handle) => handle.jsonValue(), () => []);
  const wanted = ["index.wasm", "index.data", "index.js", "content/scenes/Hotel2.json"].map((path) => `/${path}?v=${buildB}`);
  const missing = wanted.filter((path) => !installedFiles.includes(path));
  check("the new worker holds the whole game, the second hotel too, before it takes over",
        missing.length === 0, missing.length ? `missing ${missing.join(", ")}` : `${installedFiles.length} files`);
  // Unwatched, the old worker idles out half a minute after its last request
  // and the parked take-over goes ahead; the test's inspector keeps it
  // running, so the test stops it as the browser would, without the wait.
  await settled(page);
  const inspector = await context.newCDPSession(page);
  await inspector.send("ServiceWorker.enable");
  await inspector.send("ServiceWorker.stopAllWorkers");
  await inspector.detach();
  await page.waitForFunction((stamp) => navigator.serviceWorker.controller?.scriptURL.endsWith(`sw.js?v=${stamp}`),
                             buildB, { timeout: 60000 }).catch(() => {});
  await server.cut();
  await page.close();
  ({ page } = await openGame(context, url, log));
  const offlineB = await report(page);
  const nextVisit = await page.evaluate(async () => ({
    running: Module.buildVersion,
    worker: navigator.serviceWorker.controller?.scriptURL ?? "none",
    caches: await caches.keys(),
  }));
  check("the visit after, offline, plays the new build in the second hotel with its save",
        nextVisit.running === buildB && offlineB.hotel === updated.hotel && offlineB.cash === updated.cash,
        `build ${nextVisit.running}, hotel ${offlineB.hotel}, cash ${offlineB.cash}`);
  check("its worker runs the page, and only its cache is left",
        nextVisit.worker.endsWith(`sw.js?v=${buildB}`) && nextVisit.caches.join() === `bellhop-${buildB}`,
        `${nextVisit.worker}: ${nextVisit.caches.join(", ")}`);
  rmSync(siteB, { recursive: true, force: true });

  // A browser set to Chinese, on a fresh profile: the page's lang attribute
  // and the game follow navigator.language.
  await context.close();
  servedSite = site;
  server = await serve(port);
  const chineseProfile = mkdtempSync(join(tmpdir(), "bellhop-chromium-zh-"));
  try {
    context = await launch(chineseProfile, "zh-CN");
    ({ page } = await openGame(context, url, log));
    const chinese = { language: (await report(page)).language,
                      lang: await page.evaluate(() => document.documentElement.lang) };
    check("a Chinese browser gets the page and the game in Chinese",
          chinese.language === "zh" && chinese.lang === "zh-CN", JSON.stringify(chinese));
    await context.close();
  } finally {
    rmSync(chineseProfile, { recursive: true, force: true });
  }
} catch (error) {
  check("the browser test ran to its end", false, error.message);
  console.log(log.slice(-30).join("\n"));
} finally {
  if (context) await context.close().catch(() => {});
  await server.cut();
  rmSync(profile, { recursive: true, force: true });
}

const failed = results.filter((r) => !r.ok).length;
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
