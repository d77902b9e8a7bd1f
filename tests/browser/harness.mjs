// What the browser tests share: the page served from the build, a headless Chromium of Debian's
// with a fresh profile for each test, its service worker, and the canvas read back as a player
// sees it: palette colours, and text cell by cell through the glyphs of the game's own font.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {startServer} from '../../scripts/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const BUILD_DIR = process.env.BUILD_DIR || path.resolve(here, '../../build');
export const WEB_DIR = process.env.WEB_DIR || path.join(BUILD_DIR, 'web');
// The browser build's folder: the game's code and the icons before the page is put together.
export const WEB_PARTS = path.join(process.env.WEB_BUILD_DIR || path.join(BUILD_DIR, 'wasm'), 'parts');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const CHROMIUM_FLAGS = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// The palette, the character of every code and the glyphs, from the game's own build.
const facts = JSON.parse(execFileSync(path.join(BUILD_DIR, 'mecanografia-glyphs'), {
  encoding: 'utf8',
}));
const colourOfRgb = new Map(facts.palette.map((rgb, colour) => [parseInt(rgb, 16), colour]));
export const characterOfCode = facts.characters.map((codePoint, code) =>
  code === 0 ? ' ' : String.fromCodePoint(codePoint));

// Each glyph's rows as a key, to the code that has it; blank glyphs are left out.
function glyphTable(hex, height) {
  const table = new Map();
  for (let code = 255; code >= 0; --code) {
    const rows = hex.slice(code * height * 2, (code + 1) * height * 2);
    if (/^0+$/.test(rows) || /^f+$/.test(rows)) continue;
    table.set(rows, code);
  }
  return table;
}
const glyphs = {8: glyphTable(facts.glyphs8, 8), 16: glyphTable(facts.glyphs16, 16)};
// Each palette colour as 0xRRGGBB.
export const PALETTE = facts.palette.map((rgb) => parseInt(rgb, 16));
// A code's glyph in the 8 x 16 font: its rows, the leftmost pixel in the top bit; and the codes
// whose glyphs are not blank.
export function glyph16(code) {
  const rows = facts.glyphs16.slice(code * 32, (code + 1) * 32);
  return Array.from({length: 16}, (_, row) => parseInt(rows.slice(row * 2, row * 2 + 2), 16));
}
export const GLYPH_CODES_16 = [...glyphs[16].values()];

// One picture of the canvas: palette indices, row by row.
export class Screen {
  constructor(width, height, pixels) {
    this.width = width;
    this.height = height;
    this.pixels = pixels;
    this.cellHeight = height === 480 ? 16 : 8;
    this.rows = height / this.cellHeight;
    this.columns = width / 8;
  }

  pixel(x, y) {
    return this.pixels[y * this.width + x];
  }

  // The character in a text cell (1-based), by the glyph that one of its colours draws; a
  // blank for a cell of one colour, '\u0000' for a cell that holds no glyph.
  character(row, column) {
    const x0 = (column - 1) * 8;
    const y0 = (row - 1) * this.cellHeight;
    const colours = new Set();
    for (let y = y0; y < y0 + this.cellHeight; ++y) {
      for (let x = x0; x < x0 + 8; ++x) colours.add(this.pixel(x, y));
    }
    if (colours.size === 1) return ' ';
    for (const ink of colours) {
      let rows = '';
      for (let y = y0; y < y0 + this.cellHeight; ++y) {
        let bits = 0;
        for (let x = 0; x < 8; ++x) bits |= (this.pixel(x0 + x, y) === ink ? 0x80 >> x : 0);
        rows += bits.toString(16).padStart(2, '0');
      }
      const code = glyphs[this.cellHeight].get(rows);
      if (code !== undefined) return characterOfCode[code];
    }
    return '\u0000';
  }

  text(row, column, length) {
    let text = '';
    for (let c = column; c < column + length; ++c) text += this.character(row, c);
    return text;
  }

  row(row) {
    return this.text(row, 1, this.columns);
  }

  // Every row, trailing blanks dropped, for messages of failed checks.
  toString() {
    const rows = [];
    for (let r = 1; r <= this.rows; ++r) rows.push(this.row(r).trimEnd());
    return rows.join('\n');
  }

  // Whether any row holds the text.
  has(text) {
    for (let r = 1; r <= this.rows; ++r) {
      if (this.row(r).includes(text)) return true;
    }
    return false;
  }
}

// The canvas's bitmap as the page shows it, or null before the game's first picture.
export async function readScreen(page) {
  const {width, height, rgba} = await page.evaluate(() => {
    // Copied, so that reading never makes the page's own drawing context.
    const canvas = document.getElementById('screen');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return {width: canvas.width, height: canvas.height, rgba: btoa(binary)};
  });
  const bytes = Buffer.from(rgba, 'base64');
  if (bytes[3] === 0) return null;
  const pixels = new Uint8Array(width * height);
  for (let i = 0; i < pixels.length; ++i) {
    const rgb = (bytes[i * 4] << 16) | (bytes[i * 4 + 1] << 8) | bytes[i * 4 + 2];
    const colour = colourOfRgb.get(rgb);
    if (colour === undefined || bytes[i * 4 + 3] !== 255) {
      throw new Error(`pixel ${i % width},${Math.floor(i / width)} is not a palette colour`);
    }
    pixels[i] = colour;
  }
  return new Screen(width, height, pixels);
}

// Reads the canvas until the screen passes the check (text to find, or a function of the
// screen); gives that screen, or fails with the last one seen.
export async function waitForScreen(page, check, {timeout = 10000, what} = {}) {
  const passes = typeof check === 'function' ? check : (screen) => screen.has(check);
  const deadline = Date.now() + timeout;
  let screen = null;
  for (;;) {
    screen = await readScreen(page);
    if (screen && passes(screen)) return screen;
    if (Date.now() > deadline) {
      throw new Error(`the canvas never showed ${what || JSON.stringify(String(check))};` +
                      ` it shows:\n${screen}`);
    }
    await page.waitForTimeout(30);
  }
}

// What IndexedDB holds for one of the page's files: its bytes as a string of byte values, a
// description of an entry that is no file, or null.
export async function storedFile(page, name) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/mecanografia');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/mecanografia/' + name);
      get.onsuccess = () => {
        const entry = get.result;
        db.close();
        if (!entry) return resolve(null);
        if (!ArrayBuffer.isView(entry.contents)) {
          return resolve(`mode ${entry.mode.toString(8)}: ${entry.contents}`);
        }
        let bytes = '';
        for (let at = 0; at < entry.contents.length; at += 4096) {
          bytes += String.fromCharCode(...entry.contents.subarray(at, at + 4096));
        }
        resolve(bytes);
      };
      get.onerror = () => reject(get.error);
    };
  }), name);
}

// The mode of a regular file as the page's file system stores one.
export const REGULAR_FILE_MODE = 0o100666;

// Stores an entry for one of the page's files the way the page's file system keeps them, before
// the game has ever run in this profile: its bytes (a string of byte values, with as many blanks
// after them as its padding says), or its mode and contents as given, with a timestamp of now
// unless the entry says otherwise (noTimestamp, timestamp, noContents). The page's origin is reached through its service worker's script, which
// runs no game.
export async function storeFileEntry(page, url, name, entry) {
  await page.goto(url + 'sw.js');
  await page.evaluate(([name, entry]) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/mecanografia', 21);
    open.onupgradeneeded = () => {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const bytes = entry.bytes !== undefined ? entry.bytes + ' '.repeat(entry.padding || 0) : undefined;
      const contents = bytes !== undefined ?
        Uint8Array.from(bytes, (c) => c.charCodeAt(0)) : entry.contents;
      const value = {timestamp: new Date(), mode: entry.mode, contents};
      if (entry.noTimestamp) delete value.timestamp;
      if (entry.timestamp !== undefined) value.timestamp = entry.timestamp;
      if (entry.noContents) delete value.contents;
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      transaction.objectStore('FILE_DATA').put(value, '/mecanografia/' + name);
      transaction.oncomplete = () => {
        db.close();
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    };
  }), [name, entry]);
}

// A headless Chromium with a profile of its own, removed when it is closed; its language is the
// locale's (en-US unless given), and a device's description (Playwright's, for a phone) gives its
// screen, touch and user agent.
export async function openBrowser({viewport = {width: 800, height: 640}, locale = 'en-US',
                                   device} = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'mecanografia-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport,
    locale,
    ...device,
  });
  const errors = [];
  const watch = (page) => page.on('pageerror', (error) => errors.push(error.message));
  context.pages().forEach(watch);
  context.on('page', watch);
  const page = context.pages()[0] || await context.newPage();
  return {
    context,
    page,
    profile,
    errors,  // uncaught errors of the page's scripts
    async close() {
      await context.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// A browser of the test's own (openBrowser's options), given to use and closed after it; the
// test fails if any of the page's scripts threw meanwhile.
export async function withBrowser(use, options) {
  const browser = await openBrowser(options);
  try {
    await use(browser);
    assert.deepEqual(browser.errors, [], 'the page\'s scripts threw');
  } finally {
    await browser.close();
  }
}

// Once the page's service worker has taken over; gives the scope it serves.
export function workerActivated(page) {
  return page.evaluate(() => navigator.serviceWorker.ready.then((registration) =>
    new Promise((resolve) => {
      const worker = registration.active;
      if (worker.state === 'activated') return resolve(registration.scope);
      worker.addEventListener('statechange', () => {
        if (worker.state === 'activated') resolve(registration.scope);
      });
    })));
}

// The strictest policy a host may set that still lets a page run WebAssembly; every test's page
// is served under it.
export const STRICT_CSP = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

// The build's page on 127.0.0.1, with the strict policy.
export function serveBuild(folder = WEB_DIR) {
  return startServer(folder, 0, {'Content-Security-Policy': STRICT_CSP});
}

// A server of the test's own for a folder of the page, stopped with every connection it holds
// after use.
export async function withServer(folder, use) {
  const own = await serveBuild(folder);
  try {
    await use(own);
  } finally {
    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
  }
}
