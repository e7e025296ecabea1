// The browser test: the web build served on 127.0.0.1 and played in Debian's headless
// Chromium through puppeteer-core, with real touch events. It buys a fisherman and drags
// him onto a rod place by touching where the page's control interface says the widgets
// are, waits for his catch and its vibration, hides the page and reloads it and finds the
// progress restored from the browser's storage, checks
// that a second tab refuses to play, checks a screenshot of the page (the game is drawn
// and the money text stands in the HUD's money widget), starts it once more offline, and
// once more on a screen with safe-area insets, where the HUD keeps inside them and a save
// the browser refuses is reported while the game goes on. It prints the download size
// (checked: at most 3 MB gzipped), the time from page open to the first frame and the
// frame time in the page.
// Usage: node browser-test.js SITE_FOLDER [--keep-screenshot FILE]
"use strict";
const assert = require("assert");
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const site = path.resolve(process.argv[2] || "");
const keepAt = process.argv.indexOf("--keep-screenshot");
const keepScreenshot = keepAt > 0 ? process.argv[keepAt + 1] : null;
const width = 540, height = 960;
const MaxDownloadBytes = 3 * 1024 * 1024;

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, "..", "server.js"), site, "--port", "0"],
      { stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = /open (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve({ server, url: m[1] });
    });
    server.on("exit", (code) => reject(new Error("the server stopped with " + code + ": " + out)));
  });
}

function launch(profile) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", "--user-data-dir=" + profile];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args });
}

async function openGame(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  page.on("console", (m) => { if (m.type() === "error") console.log("console: " + m.text()); });
  // The vibrator, as the game asks for it.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => (window.vibrations.push(pattern), true);
  });
  await page.goto(url);
  await page.waitForFunction("window.anglers && (anglers.firstFrameMs > 0 || anglers.problem)", { timeout: 60000 });
  const problem = await page.evaluate(() => anglers.problem);
  assert.strictEqual(problem, "", "the page shows a problem instead of the game");
  return page;
}

async function control(page, command) {
  const answer = JSON.parse(await page.evaluate((line) => anglers.control(line), JSON.stringify(command)));
  assert.ok(!answer.error, JSON.stringify(command) + " was refused: " + answer.error);
  return answer;
}
const state = (page) => control(page, { cmd: "state" });
const step = (page, frames) => control(page, { cmd: "step", frames });

function widget(s, name) {
  const found = s.ui.find((w) => w.name === name || w.path === name);
  assert.ok(found, "no widget " + name);
  return found;
}
// Screen pixels (origin bottom-left) to the page's CSS pixels (origin top-left).
const toPage = ([x, y]) => ({ x, y: height - y });
const middle = (w) => toPage([w.rect[0] + w.rect[2] / 2, w.rect[1] + w.rect[3] / 2]);

async function tap(page, at) {
  await page.touchscreen.touchStart(at.x, at.y);
  await step(page, 1);
  await page.touchscreen.touchEnd();
  await step(page, 2);
}

async function drag(page, from, to) {
  await page.touchscreen.touchStart(from.x, from.y);
  await step(page, 1);
  for (let i = 1; i <= 5; ++i)
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 5, from.y + ((to.y - from.y) * i) / 5);
  await step(page, 10);
  await page.touchscreen.touchEnd();
  await step(page, 2);
}

// Waits until the page has taken a save to the browser's storage.
async function savedToStorage(page, before) {
  await page.waitForFunction((n) => anglers.savesFlushed() > n, { timeout: 10000 }, before);
}

// In the page: how the screenshot looks, overall and inside one rectangle (CSS pixels).
async function looks(page, png, box) {
  return page.evaluate(async (data, box) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const all = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < all.length; i += 4 * 7) colours.add((all[i] << 16) | (all[i + 1] << 8) | all[i + 2]);
    const inside = context.getImageData(box.x, box.y, box.w, box.h).data;
    let bright = 0, dark = 0;
    for (let i = 0; i < inside.length; i += 4) {
      const low = Math.min(inside[i], inside[i + 1], inside[i + 2]);
      const high = Math.max(inside[i], inside[i + 1], inside[i + 2]);
      if (low > 215) ++bright;
      if (high < 140) ++dark;
    }
    return { colours: colours.size, bright: bright / (inside.length / 4), dark: dark / (inside.length / 4) };
  }, png, box);
}

function gzippedDownload() {
  let total = 0;
  for (const name of ["anglers.wasm", "anglers.js", "anglers.data"])
    total += zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
  return total;
}

async function checkServer(url) {
  // The server gives the site's files with the types browsers insist on, and nothing
  // outside the site (a path that climbs out is refused or not found, never served).
  for (const [file, status, type] of [["anglers.wasm", 200, "application/wasm"], ["sw.js", 200, "text/javascript"],
    ["manifest.webmanifest", 200, "application/manifest+json"], ["missing.js", 404, null]]) {
    const response = await fetch(url + file);
    assert.strictEqual(response.status, status, file);
    if (type) assert.ok(response.headers.get("content-type").startsWith(type), file + ": " + response.headers.get("content-type"));
  }
  for (const climb of ["..%2f..%2f..%2fetc%2fpasswd", "%2e%2e/%2e%2e/package.json", "..%5c..%5cpackage.json"]) {
    const response = await fetch(url + climb);
    assert.ok(response.status === 400 || response.status === 404, climb + " was served: " + response.status);
  }
}

async function main() {
  assert.ok(fs.existsSync(path.join(site, "anglers.wasm")), "no web build in " + site);
  const download = gzippedDownload();
  console.log("download: " + (download / 1048576).toFixed(2) + " MB gzipped (wasm + js + data)");
  assert.ok(download <= MaxDownloadBytes, "the download is larger than 3 MB gzipped");

  const { server, url } = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "anglers-chromium-"));
  let browser = null;
  try {
    await checkServer(url);
    browser = await launch(profile);
    let page = await openGame(browser, url);
    console.log("page open to first frame: " + Math.round(await page.evaluate(() => anglers.firstFrameMs)) + " ms");
    // The page's own loop for a while, measured, before commands take over: the frame as
    // the page's script spends it, then with the drawing waited for as well.
    for (const gpu of [false, true]) {
      await page.evaluate((on) => anglers.measureFrames(on), gpu);
      await new Promise((r) => setTimeout(r, 1500));
      const frame = await page.evaluate(() => anglers.frameTime());
      console.log("frame time in the page" + (gpu ? ", drawing finished" : "") + ": " + frame.mean.toFixed(2) +
        " ms mean, " + frame.worst.toFixed(2) + " ms worst of " + frame.frames + " frames at " + width + "x" + height);
    }
    // What the browser delivers, the compositor's software drawing of the frame included.
    const delivered = await page.evaluate(() => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const count = () => (performance.now() - start < 1500 ? (++frames, requestAnimationFrame(count)) : done(frames / 1.5));
      requestAnimationFrame(count);
    }));
    console.log("frames shown: " + delivered.toFixed(1) + " per second");

    // A second tab of the same browser does not play.
    const second = await browser.newPage();
    await second.goto(url);
    await second.waitForFunction("window.anglers && anglers.problem", { timeout: 10000 });
    assert.match(await second.evaluate(() => anglers.problem), /already open/);
    await second.close();

    // Buy a fisherman with a touch on the button.
    let s = await state(page);
    const money = s.money, price = s.prices.AddCharacter;
    assert.strictEqual(s.fishermen.length, 0, "a new game starts without fishermen");
    await tap(page, middle(widget(s, "AddButton")));
    s = await state(page);
    assert.strictEqual(s.fishermen.length, 1, "the touch on the fisherman button bought none");
    assert.strictEqual(s.money, money - price, "the fisherman did not cost his price");

    // Drag him, once he has landed, onto the first place of an open rod spot.
    for (let frames = 0; !widget(s, "Hud/Tutorial/Finger").visible; frames += 10) {
      assert.ok(frames < 600, "the fisherman never landed");
      await step(page, 10);
      s = await state(page);
    }
    const spot = s.spots.find((x) => x.kind === "Rod" && !x.locked);
    assert.ok(spot, "no open rod spot");
    await drag(page, toPage(s.fishermen[0].screen), toPage(spot.places[0].screen));
    for (let frames = 0; (s = await state(page)).fishermen[0].spot !== spot.id; frames += 10) {
      assert.ok(frames < 180, "the dragged fisherman is not at the rod spot");
      await step(page, 10);
    }
    assert.ok(s.spots.find((x) => x.id === spot.id).places[0].occupied, "the rod place is not taken");

    // His first catch pays, and the phone gives the light vibration of a catch.
    const unpaid = s.money;
    for (let frames = 0; (s = await state(page)).money <= unpaid; frames += 60) {
      assert.ok(frames < 60 * 30, "no catch in 30 s");
      await step(page, 60);
    }
    assert.ok((await page.evaluate(() => window.vibrations)).includes(40), "the catch did not vibrate 40 ms");

    // Hiding the page saves and takes the save to the browser's storage; the progress
    // comes back after a reload.
    const flushed = await page.evaluate(() => anglers.savesFlushed());
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await savedToStorage(page, flushed);
    const before = s;
    await page.close();
    page = await openGame(browser, url);
    s = await state(page);
    assert.strictEqual(s.fishermen.length, 1, "the fisherman was not restored");
    assert.ok(s.spots.find((x) => x.id === spot.id).places[0].occupied, "the rod place was not restored");
    assert.ok(Math.abs(s.money - before.money) <= 1, "the money was not restored: " + s.money + " after " + before.money);
    assert.strictEqual(s.tutorialState, before.tutorialState);

    // A screenshot of the game: drawn, with the money text in the money widget. The page's
    // own picture, and the control interface's of the same frame.
    await step(page, 1);
    await control(page, { cmd: "screenshot", file: "/tmp/shot.png" });
    const written = await page.evaluate(() => Array.from(anglers.readFile("/tmp/shot.png").subarray(0, 8)));
    assert.deepStrictEqual(written, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], "the screenshot command wrote no PNG");
    const png = await page.screenshot({ encoding: "base64" });
    if (keepScreenshot) fs.writeFileSync(keepScreenshot, Buffer.from(png, "base64"));
    const text = widget(s, "Hud/GamePlay/TopBar/Money");
    const box = { x: Math.round(text.rect[0]), y: Math.round(height - text.rect[1] - text.rect[3]),
      w: Math.round(text.rect[2]), h: Math.round(text.rect[3]) };
    const look = await looks(page, png, box);
    assert.ok(look.colours > 200, "the screenshot is nearly blank (" + look.colours + " colours)");
    assert.ok(look.bright > 0.03, "no light money text in its widget (" + look.bright.toFixed(3) + ")");
    assert.ok(look.dark > 0.3, "the money widget is not on the dark top bar (" + look.dark.toFixed(3) + ")");

    // The service worker has kept the game: with the network gone it still starts.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();
    page = await browser.newPage();
    await page.setOfflineMode(true);
    await page.goto(url);
    await page.waitForFunction("window.anglers && (anglers.firstFrameMs > 0 || anglers.problem)", { timeout: 60000 });
    assert.strictEqual(await page.evaluate(() => anglers.problem), "", "offline, the page shows a problem");
    assert.strictEqual((await state(page)).fishermen.length, 1, "offline, the progress is not there");

    // A phone with a notch and a home bar: the page's safe-area insets (40 CSS pixels at
    // the top, 30 at the bottom) fit the HUD inside them.
    await page.close();
    page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.evaluateOnNewDocument(() => document.addEventListener("DOMContentLoaded", () => {
      const style = document.createElement("style");
      style.textContent = "#safe { padding: 40px 0 30px 0 !important; }";
      document.head.appendChild(style);
    }));
    await page.goto(url);
    await page.waitForFunction("window.anglers && anglers.firstFrameMs > 0", { timeout: 60000 });
    await step(page, 1);
    s = await state(page);
    assert.deepStrictEqual(widget(s, "Hud/GamePlay").rect.map(Math.round), [0, 30, width, height - 70],
      "the HUD does not fit the safe area");
    const bar = widget(s, "Hud/GamePlay/TopBar").rect;
    assert.ok(Math.round(bar[1] + bar[3]) <= height - 40, "the top bar reaches under the notch");

    // A turned or resized page: the canvas and the game's screen follow it.
    await page.setViewport({ width: 480, height: 800, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.waitForFunction(() => document.getElementById("canvas").width === 480, { timeout: 10000 });
    await step(page, 1);
    assert.deepStrictEqual(widget(await state(page), "Hud").rect.map(Math.round), [0, 0, 480, 800],
      "the game's screen did not follow the page");

    // Storage that refuses the save (private mode, a full quota): the page says so and the
    // game goes on.
    await page.evaluate(() => {
      Module.FS.syncfs = (populate, done) => setTimeout(() => done(new Error("QuotaExceededError")), 0);
    });
    await control(page, { cmd: "save" });
    await page.waitForFunction(() => anglers.notices.some((n) => /could not be saved/.test(n)), { timeout: 10000 });
    const frameBefore = (await state(page)).frame;
    await step(page, 30);
    assert.strictEqual((await state(page)).frame, frameBefore + 30, "the game stopped after a failed save");    console.log("browser test passed");
  } finally {
    if (browser) await browser.close();
    server.kill("SIGTERM");
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error("browser test failed: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
