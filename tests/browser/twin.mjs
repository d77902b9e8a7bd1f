// The headless twin of the game (mecanografia-replay) for the pictures a browser test expects:
// the same game on a scripted keyboard, its shots read back as palette indices.

import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {inflateSync} from 'node:zlib';

import {BUILD_DIR, Screen} from './harness.mjs';

// An indexed PNG of the twin's (bit depth 4 or 8, not interlaced) as palette indices.
function readIndexedPng(file) {
  const bytes = readFileSync(file);
  let offset = 8;
  let width = 0;
  let height = 0;
  let depth = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      if (body[9] !== 3 || body[12] !== 0 || (depth !== 4 && depth !== 8)) {
        throw new Error(`${file}: not an indexed picture this reader knows`);
      }
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = Math.ceil((width * depth) / 8);
  const rows = [];
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = new Uint8Array(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i > 0 ? row[i - 1] : 0;
      const up = previous[i];
      const upLeft = i > 0 ? previous[i - 1] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      row[i] = (row[i] + add) & 0xff;
    }
    rows.push(row);
    previous = row;
  }
  const pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      pixels[y * width + x] = depth === 8 ? rows[y][x] : (rows[y][x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0f;
    }
  }
  return new Screen(width, height, pixels);
}

// Runs a replay script; gives the screens of its shots, by file name.
export function twinShots(script, shotNames) {
  const folder = mkdtempSync(path.join(tmpdir(), 'mecanografia-twin-'));
  try {
    writeFileSync(path.join(folder, 'script.txt'), script);
    execFileSync(path.join(BUILD_DIR, 'mecanografia-replay'), ['script.txt'], {cwd: folder});
    return Object.fromEntries(shotNames.map((name) => [name, readIndexedPng(path.join(folder, name))]));
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}
