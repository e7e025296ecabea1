// Draws the game's icon (the same picture as icon.svg: a fish on a line above the water)
// into the PNG sizes the web app manifest lists, with no library but node's zlib: the
// shapes are tested per pixel, four samples a pixel for smooth edges.
// Usage: node make-icons.js OUT_FOLDER
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const colours = {
  sky: [0x3a, 0x8f, 0xc4], water: [0x1d, 0x4f, 0x73], fish: [0xff, 0xd3, 0x5a],
  tail: [0xff, 0xb0, 0x2e], eye: [0x1d, 0x1d, 0x1d], line: [0xff, 0xff, 0xff],
};

// The colour at a point of the 512-unit picture, or null outside the rounded square.
function sample(x, y) {
  const r = 96;
  const cx = Math.min(Math.max(x, r), 512 - r), cy = Math.min(Math.max(y, r), 512 - r);
  if ((x - cx) ** 2 + (y - cy) ** 2 > r * r) return null;
  if ((x - 320) ** 2 + (y - 252) ** 2 <= 16 * 16) return colours.eye;
  if (((x - 256) / 120) ** 2 + ((y - 270) / 70) ** 2 <= 1) return colours.fish;
  // The tail: from (140, 270) back to the edge x = 60 between y = 210 and 330.
  if (x >= 60 && x <= 140 && Math.abs(y - 270) <= ((140 - x) / 80) * 60) return colours.tail;
  if (Math.abs(x - 256) <= 5 && y >= 40 && y <= 200) return colours.line;
  if (y >= 340 + 30 * Math.sin((x / 128) * Math.PI)) return colours.water;
  return colours.sky;
}

function crc32(bytes) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < bytes.length; n++) {
    c = (crc ^ bytes[n]) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

function png(size) {
  const rows = Buffer.alloc(size * (size * 4 + 1));
  const scale = 512 / size;
  for (let py = 0; py < size; py++) {
    rows[py * (size * 4 + 1)] = 0;  // no filter
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0, 0];
      for (const [ox, oy] of [[0.25, 0.25], [0.75, 0.25], [0.25, 0.75], [0.75, 0.75]]) {
        const c = sample((px + ox) * scale, (py + oy) * scale);
        if (!c) continue;
        sum[0] += c[0]; sum[1] += c[1]; sum[2] += c[2]; sum[3] += 255;
      }
      const at = py * (size * 4 + 1) + 1 + px * 4;
      const covered = sum[3] / 255;
      for (let i = 0; i < 3; i++) rows[at + i] = covered ? Math.round(sum[i] / covered) : 0;
      rows[at + 3] = Math.round(sum[3] / 4);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header), chunk("IDAT", zlib.deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

const out = process.argv[2];
if (!out) {
  console.error("make-icons.js: which folder to write to?");
  process.exit(2);
}
for (const size of [192, 512]) fs.writeFileSync(path.join(out, "icon-" + size + ".png"), png(size));
