// A small static file server for the browser build: serves one folder with the types a
// browser insists on (WebAssembly streaming, the service worker, the manifest), on
// 127.0.0.1, or on every address with --lan. Prints the addresses to open; stops on
// Ctrl-C or SIGTERM. Nothing outside the folder is served, symbolic links leading out of it
// included; a file it cannot read is answered, never a reason to stop. Tested by
// test/server-test.js. Usage: node server.js FOLDER [--port N] [--lan]
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const stream = require("stream");
const os = require("os");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

function parse(argv) {
  const options = { folder: null, port: 8080, lan: false };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === "--lan") options.lan = true;
    else if (arg === "--port") {
      const port = Number(argv[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error("--port needs a port number from 0 to 65535");
      options.port = port;
    } else if (!options.folder && !arg.startsWith("--")) options.folder = arg;
    else throw new Error("unknown option " + arg);
  }
  if (!options.folder) throw new Error("which folder to serve?");
  return options;
}

// The file a request names inside the folder; null for anything that would leave it.
function resolve(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, "http://x").pathname);
  } catch (e) {
    return null;
  }
  if (name.includes("\0")) return null;
  const file = path.join(root, path.normalize(name));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return name.endsWith("/") ? path.join(file, "index.html") : file;
}

// Whether a real path (symbolic links followed) lies in the folder.
function inside(root, real) {
  return real === root || real.startsWith(root + path.sep);
}

// Opens the file with its size; an error's code says why not. Symbolic links are followed
// only while they stay in the folder: a link out reads as missing.
function open(root, file, done) {
  fs.realpath(file, (error, real) => {
    if (error) return done(error);
    if (!inside(root, real)) return done(Object.assign(new Error("outside the folder"), { code: "ENOENT" }));
    fs.open(real, "r", (error, fd) => {
      if (error) return done(error);
      fs.fstat(fd, (error, stat) => {
        if (!error && !stat.isFile()) error = Object.assign(new Error("not a file"), { code: "ENOENT" });
        if (error) return fs.close(fd, () => done(error));
        done(null, fd, stat.size);
      });
    });
  });
}

// The answer to a file that cannot be served: missing, not ours to read, or a fault here
// (such as running out of descriptors), which is said on standard error too.
function refuse(response, file, error) {
  let status = 500, text = "cannot read this file\n";
  if (["ENOENT", "ENOTDIR", "ELOOP", "ENAMETOOLONG"].includes(error.code)) (status = 404), (text = "not found\n");
  else if (["EACCES", "EPERM"].includes(error.code)) (status = 403), (text = "forbidden\n");
  else console.error("server.js: cannot read " + file + ": " + error.message);
  response.writeHead(status, { "Content-Type": "text/plain" });
  response.end(text);
}

function serve(root) {
  return http.createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" });
      response.end();
      return;
    }
    const file = resolve(root, request.url);
    if (!file) {
      response.writeHead(400);
      response.end("bad path\n");
      return;
    }
    open(root, file, (error, fd, size) => {
      if (error) return refuse(response, file, error);
      // A client gone before the file opened: nothing to send.
      if (response.destroyed) return fs.close(fd, () => {});
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Content-Length": size,
        // The service worker keeps the game; the server always gives the newest build.
        "Cache-Control": "no-cache",
      });
      if (request.method === "HEAD" || size === 0) {
        fs.close(fd, () => {});
        response.end();
        return;
      }
      // The pipeline closes the file when the download ends, fails, or the client goes
      // away half-way; a plain pipe() would keep it open for good.
      const reading = fs.createReadStream(null, { fd, start: 0, end: size - 1 });
      stream.pipeline(reading, response, (error) => {
        if (error && error.code !== "ERR_STREAM_PREMATURE_CLOSE")
          console.error("server.js: " + file + " broke off: " + error.message);
      });
    });
  });
}

function addresses(port, lan) {
  const list = ["http://127.0.0.1:" + port + "/"];
  if (!lan) return list;
  for (const entries of Object.values(os.networkInterfaces())) {
    for (const entry of entries || []) {
      if (entry.internal || entry.family !== "IPv4") continue;
      list.push("http://" + entry.address + ":" + port + "/");
    }
  }
  return list;
}

function main() {
  let options;
  try {
    options = parse(process.argv.slice(2));
  } catch (e) {
    console.error("server.js: " + e.message);
    process.exit(2);
  }
  let root = path.resolve(options.folder);
  if (!fs.existsSync(path.join(root, "index.html"))) {
    console.error("server.js: " + root + " holds no index.html");
    process.exit(1);
  }
  root = fs.realpathSync(root);
  const server = serve(root);
  server.on("error", (error) => {
    console.error("server.js: cannot serve on port " + options.port + ": " + error.message);
    process.exit(1);
  });
  server.listen(options.port, options.lan ? "0.0.0.0" : "127.0.0.1", () => {
    const port = server.address().port;
    console.log("Merge Anglers is served from " + root);
    for (const address of addresses(port, options.lan)) console.log("  open " + address);
    if (options.lan) console.log("  (offline play and install need a secure context: localhost or HTTPS)");
    console.log("Ctrl-C stops the server.");
  });
  const stop = () => {
    server.close(() => process.exit(0));
    server.closeAllConnections();
    setTimeout(() => process.exit(0), 1000).unref();
  };
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
}

main();
