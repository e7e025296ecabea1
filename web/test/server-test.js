// The browser build's server (web/server.js) under what a real network does to it: many
// downloads abandoned half-way under a small descriptor limit, a file it may not read, and
// paths that try to leave the served folder. It needs node alone, not the web build: it
// serves a folder of its own in the temporary directory. As root the server runs as
// "nobody", so that a file's mode keeps it out. Usage: node server-test.js
"use strict";
const assert = require("assert");
const fs = require("fs");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");

const DescriptorLimit = 256;
const AbortedDownloads = 2000;
const AtOnce = 25;
const BigFileBytes = 4 * 1024 * 1024;

// The folder served and what lies around it, reachable by "nobody": the server is copied
// in too, since the checkout may sit where nobody can enter.
function makeSite() {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), "anglers-server-"));
  fs.chmodSync(base, 0o755);
  const site = path.join(base, "site");
  fs.mkdirSync(path.join(site, "sub"), { recursive: true, mode: 0o755 });
  fs.copyFileSync(path.join(__dirname, "..", "server.js"), path.join(base, "server.js"));
  fs.writeFileSync(path.join(site, "index.html"), "<!doctype html><title>site</title>\n");
  fs.writeFileSync(path.join(site, "sub", "inner.txt"), "inner\n");
  fs.writeFileSync(path.join(site, "big.data"), Buffer.alloc(BigFileBytes, 7));
  fs.writeFileSync(path.join(site, "locked.txt"), "locked\n", { mode: 0o000 });
  fs.chmodSync(path.join(site, "locked.txt"), 0o000);
  fs.writeFileSync(path.join(base, "secret.txt"), "secret outside the site\n");
  fs.mkdirSync(path.join(base, "site-other"), { mode: 0o755 });
  fs.writeFileSync(path.join(base, "site-other", "secret.txt"), "secret beside the site\n");
  fs.symlinkSync("index.html", path.join(site, "inside-link.html"));
  fs.symlinkSync(path.join(base, "secret.txt"), path.join(site, "out-link.txt"));
  fs.symlinkSync(base, path.join(site, "out-dir"));
  // Readable by all whatever the umask, the locked file aside.
  const open = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const file = path.join(dir, entry.name);
      if (entry.isSymbolicLink() || entry.name === "locked.txt") continue;
      fs.chmodSync(file, entry.isDirectory() ? 0o755 : 0o644);
      if (entry.isDirectory()) open(file);
    }
  };
  open(base);
  return { base, site };
}

function startServer(base, site) {
  return new Promise((resolve, reject) => {
    const options = { stdio: ["ignore", "pipe", "pipe"] };
    if (process.getuid && process.getuid() === 0) Object.assign(options, { uid: 65534, gid: 65534 });
    const server = spawn("/bin/sh", ["-c", 'ulimit -n "$0" && exec "$@"', String(DescriptorLimit),
      process.execPath, path.join(base, "server.js"), site, "--port", "0"], options);
    const state = { server, out: "", err: "", exited: null };
    server.stdout.on("data", (chunk) => {
      state.out += chunk;
      const m = /open (http:\/\/127\.0\.0\.1:(\d+)\/)/.exec(state.out);
      if (m && !state.port) {
        state.port = Number(m[2]);
        resolve(state);
      }
    });
    server.stderr.on("data", (chunk) => (state.err += chunk));
    server.on("exit", (code, signal) => {
      state.exited = signal || code;
      reject(new Error("the server stopped with " + state.exited + ":\n" + state.out + state.err));
    });
  });
}

// One request with the path exactly as given; the status and the body.
function get(port, target, method = "GET") {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: "127.0.0.1", port, path: target, method, agent: false }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, body: Buffer.concat(chunks).toString() }));
      response.on("error", reject);
    });
    request.on("error", reject);
    request.end();
  });
}

// A download of the big file, dropped as soon as its first bytes arrive. True when the
// server answered at all.
function abortedDownload(port) {
  return new Promise((resolve) => {
    let answered = false;
    const socket = net.connect(port, "127.0.0.1", () => socket.write("GET /big.data HTTP/1.1\r\nHost: x\r\n\r\n"));
    socket.once("data", () => {
      answered = true;
      socket.destroy();
    });
    socket.on("error", () => {});
    socket.on("close", () => resolve(answered));
  });
}

async function abortMany(port, count) {
  let next = 0, answered = 0;
  const worker = async () => {
    while (next < count) {
      ++next;
      if (await abortedDownload(port)) ++answered;
    }
  };
  await Promise.all(Array.from({ length: AtOnce }, worker));
  return answered;
}

function openDescriptors(pid) {
  try {
    return fs.readdirSync("/proc/" + pid + "/fd").length;
  } catch (e) {
    return null;  // no /proc here
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const checks = [];
function check(name, body) {
  checks.push({ name, body });
}

check("abandoned downloads leave no file open, and it serves on", async (s) => {
  const before = openDescriptors(s.server.pid);
  const answered = await abortMany(s.port, AbortedDownloads);
  assert.strictEqual(s.exited, null, "the server stopped");
  assert.strictEqual(answered, AbortedDownloads, "every download started");
  const after = await get(s.port, "/");
  assert.strictEqual(after.status, 200);
  if (before !== null) {
    // Closing follows the client's going away by a moment.
    let now = openDescriptors(s.server.pid);
    for (let i = 0; i < 50 && now > before + 8; ++i) await sleep(100), (now = openDescriptors(s.server.pid));
    assert.ok(now <= before + 8, before + " descriptors before the downloads, " + now + " after");
  }
});

check("a file it may not read is refused, and it serves on", async (s) => {
  for (const method of ["GET", "HEAD"]) {
    const locked = await get(s.port, "/locked.txt", method);
    assert.strictEqual(locked.status, 403, method);
    assert.ok(!locked.body.includes("locked"), method);
  }
  const after = await get(s.port, "/sub/inner.txt");
  assert.deepStrictEqual(after, { status: 200, body: "inner\n" });
});

check("nothing outside the folder is served", async (s) => {
  const outside = ["/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/%2E%2E%2Fsecret.txt",
    "/sub/..%2f..%2fsecret.txt", "/..%5csecret.txt", "/%2e%2e/site-other/secret.txt",
    "/../site-other/secret.txt", "/out-link.txt", "/out-dir/secret.txt", "/out-dir/site-other/secret.txt",
    "/out-dir/", "/index.html%00.txt"];
  const served = [];
  for (const target of outside) {
    const answer = await get(s.port, target);
    if (![400, 403, 404].includes(answer.status) || answer.body.includes("secret"))
      served.push(target + " answered " + answer.status + ": " + answer.body.trim());
  }
  assert.deepStrictEqual(served, []);
  const index = fs.readFileSync(path.join(s.site, "index.html"), "utf8");
  for (const target of ["/", "/index.html", "/inside-link.html", "/sub/%2e%2e/index.html", "/sub/../"]) {
    assert.deepStrictEqual(await get(s.port, target), { status: 200, body: index }, target);
  }
  assert.strictEqual((await get(s.port, "/missing.txt")).status, 404);
  assert.strictEqual((await get(s.port, "/sub")).status, 404);
});

// Each check on a server of its own, so that one crash does not hide the other faults.
async function main() {
  const { base, site } = makeSite();
  let failed = 0;
  try {
    for (const { name, body } of checks) {
      let s = null;
      try {
        s = await startServer(base, site);
        s.site = site;
        s.server.removeAllListeners("exit");
        s.server.on("exit", (code, signal) => (s.exited = signal || code));
        await body(s);
        console.log("ok   " + name);
      } catch (e) {
        ++failed;
        console.log("FAIL " + name + "\n     " + String(e.message).split("\n").join("\n     "));
        if (s && s.err) console.log("     the server said:\n     " + s.err.trim().split("\n").join("\n     "));
      } finally {
        if (s && s.exited === null) {
          const gone = new Promise((r) => s.server.once("exit", r));
          s.server.kill("SIGTERM");
          await gone;
        }
      }
    }
  } finally {
    fs.rmSync(base, { recursive: true, force: true });
  }
  console.log(failed ? failed + " of " + checks.length + " checks failed" : "all " + checks.length + " checks passed");
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
