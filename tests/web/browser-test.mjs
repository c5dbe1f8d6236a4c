// The browser build in headless Chromium: the page loads and draws the
// hotel, a finger on the joystick moves the view, the saved game survives a
// reload, and a page closed right after a save never leaves a broken store.
//
//   node tests/web/browser-test.mjs build-web/site [screenshot.png]
//
// Chromium is the one on PATH; playwright-core comes from .cache/web/node
// (scripts/deps-web). Prints the time to the first frame; asserts none.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";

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
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};
function serve() {
  const server = createServer((request, response) => {
    const path = new URL(request.url, "http://x").pathname;
    const file = join(site, path === "/" ? "index.html" : path);
    if (!file.startsWith(site)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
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
async function launch(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(),
    headless: true,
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

const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), "bellhop-chromium-"));
const log = [];
let context;
try {
  // First visit: a fresh profile, a fresh saved game.
  context = await launch(profile);
  let { page, firstFrameMs, wallMs } = await openGame(context, url, log);
  console.log(`first frame: ${firstFrameMs.toFixed(0)} ms after navigation ` +
              `(${wallMs} ms wall time to playing)`);

  await frames(page, 90);  // the camera settles on the player
  const shotFile = join(site, "..", "browser-test.png");
  const shot = await page.screenshot({ path: shotFile });
  if (screenshotCopy) copyFileSync(shotFile, screenshotCopy);
  const picture = decodePng(shot);
  const all = colours(picture);
  const hud = colours(picture, 0, picture.height * 0.12);
  check("the page shows the hotel in many colours", all >= 60, `${all} colours`);
  check("the HUD's band at the top holds text and icons", hud >= 12, `${hud} colours`);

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
} catch (error) {
  check("the browser test ran to its end", false, error.message);
  console.log(log.slice(-30).join("\n"));
} finally {
  if (context) await context.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

const failed = results.filter((r) => !r.ok).length;
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
