// The page's figures in a headless Chromium of Debian's: how soon the title is drawn (also on a
// slow phone over a slow network), the size of the game's files and of a first visit, how soon
// a key or a tap reaches the canvas, what an idle tab costs at each waiting screen, and a whole
// challenge typed at 15 keys a second. `make bench-web` runs it; it prints one line per figure.
// The page is only watched: an init script of this benchmark's own notes when the canvas is
// drawn and when frames are painted.

import {readdirSync, readFileSync, statSync} from 'node:fs';
import path from 'node:path';

import {devices} from 'playwright-core';

import {openBrowser, REGULAR_FILE_MODE, serveBuild, storeFileEntry, waitForScreen, WEB_DIR, withServer,
  workerActivated} from './harness.mjs';
import {chooseFromMenu, openTitle, playChallenge, startPhrase, TITLE_FIRST_LINE} from './player.mjs';

const RUNS = Number(process.env.RUNS || 5);
const IDLE_SECONDS = 10;
const IDLE_LIMIT_PERCENT = 0.05;
const KEY_SETTLE_SECONDS = 20;
const VISIT_SETTLE_SECONDS = 40;
const CHALLENGE_KEYS_PER_SECOND = 15;
const HISTORY_RECORDS = 100000;

function watchDrawing() {
  window.__drawn = [];
  window.__frames = [];
  window.__keys = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    window.__drawn.push(performance.now());
    return put.apply(this, args);
  };
  // When each frame's callbacks run: what is on the canvas by then is in that frame.
  const frame = () => {
    window.__frames.push(performance.now());
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  document.addEventListener('keydown', (event) => {
    window.__keys.push({made: event.timeStamp, dispatched: performance.now()});
  }, true);
  document.addEventListener('click', (event) => {
    window.__keys.push({made: event.timeStamp, dispatched: performance.now()});
  }, true);
}

// A phone's processor four times slower than this machine's, over 1.5 Mbit/s with 150 ms
// round trips.
async function slowPhone(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.5e6 / 8, uploadThroughput: 1.5e6 / 8,
  });
}

// Processor time so far, in nanoseconds, of the browser's renderers and of its GPU process,
// from /proc's scheduler figures.
function processTimes(profile) {
  const times = {renderer: 0, gpu: 0};
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').replaceAll('\0', ' ');
      if (!command.includes(`--user-data-dir=${profile} `)) continue;
      const kind = command.includes('--type=renderer') ? 'renderer' :
        command.includes('--type=gpu-process') ? 'gpu' : null;
      if (kind) times[kind] += Number(readFileSync(`/proc/${pid}/schedstat`, 'utf8').split(' ')[0]);
    } catch {
      // Gone meanwhile.
    }
  }
  return times;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function report(figure, value, unit, limit) {
  const verdict = limit === undefined ? '' : value < limit ? `  (under ${limit} ${unit})` :
    `  (NOT under ${limit} ${unit})`;
  const shown = typeof value !== 'number' ? value : value.toFixed(Math.abs(value) < 1 ? 3 : 1);
  console.log(`${figure}: ${shown} ${unit}${verdict}`);
}

const server = await serveBuild();
try {
  const files = readdirSync(WEB_DIR).filter((file) => /^mecanografia\.[0-9a-f]+\.(js|wasm)$/.test(file))
    .map((file) => statSync(path.join(WEB_DIR, file)).size);
  report('game files (.js + .wasm)', (files[0] + files[1]) / 1024, 'KiB', 1024);

  // Navigation to the title's first picture, first visits and visits served by the worker.
  for (const visit of ['first visit', 'cached visit']) {
    const times = [];
    for (let run = 0; run < RUNS; ++run) {
      const browser = await openBrowser();
      try {
        await browser.page.addInitScript(watchDrawing);
        await openTitle(browser.page, server.url);
        if (visit === 'cached visit') {
          await browser.page.evaluate(() => navigator.serviceWorker.ready);
          await browser.page.reload();
          await waitForScreen(browser.page, TITLE_FIRST_LINE);
        }
        times.push(await browser.page.evaluate(() => window.__drawn[0]));
      } finally {
        await browser.close();
      }
    }
    report(`title drawn after navigation, ${visit} (median of ${RUNS}, worst ${Math.max(...times).toFixed(1)})`,
        median(times), 'ms', 1000);
  }

  // The first visit of a slow phone over a slow network, the server compressing: the loading
  // bar's first paint, and the title's first picture.
  const slow = {bar: [], title: []};
  for (let run = 0; run < RUNS; ++run) {
    const browser = await openBrowser();
    try {
      await browser.page.addInitScript(watchDrawing);
      await slowPhone(browser.context, browser.page);
      await openTitle(browser.page, server.url);
      const {bar, title} = await browser.page.evaluate(() => ({
        bar: performance.getEntriesByName('first-paint')[0]?.startTime,
        title: window.__drawn[0],
      }));
      slow.bar.push(bar);
      slow.title.push(title);
    } finally {
      await browser.close();
    }
  }
  report(`slow phone, first visit: loading bar painted (median of ${RUNS}, worst ${Math.max(...slow.bar).toFixed(1)})`,
      median(slow.bar), 'ms', 300);
  report(`slow phone, first visit: title drawn (median of ${RUNS}, worst ${Math.max(...slow.title).toFixed(1)})`,
      median(slow.title), 'ms', 2000);

  // The bytes of a first visit, the worker's install included, against the files' sizes.
  for (const compressed of [true, false]) {
    let sent = 0;
    await withServer(WEB_DIR, async (own) => {
      own.prependListener('request', (request) => {
        if (!compressed) delete request.headers['accept-encoding'];
      });
      own.on('answered', (request, bytes) => {
        sent += bytes;
      });
      const browser = await openBrowser();
      try {
        await openTitle(browser.page, own.url);
        await workerActivated(browser.page);
      } finally {
        await browser.close();
      }
    });
    const size = readdirSync(WEB_DIR).reduce((total, name) => total + statSync(path.join(WEB_DIR, name)).size, 0);
    report(`first visit, ${compressed ? 'compressed' : 'uncompressed'}: ${(sent / 1024).toFixed(1)} KiB sent for` +
        ` ${(size / 1024).toFixed(1)} KiB of files, as a share of them`, (100 * sent) / size, '%',
        compressed ? undefined : 105);
  }

  // An idle tab at each screen that waits for a key, watched by nothing: the processor time of
  // the browser's renderers and of its GPU process over 10 s.
  const idle = await openBrowser();
  try {
    const {page} = idle;
    const screens = [
      ['title', () => openTitle(page, server.url)],
      ['main menu', async () => {
        await page.keyboard.press('Enter');
        await waitForScreen(page, 'PUNTUACIONES');
      }],
      ['ready prompt', async () => {
        await chooseFromMenu(page, 'FRASE SIMPLE');
        await waitForScreen(page, 'Pulsa una tecla cuando est\u00E9s preparado');
      }],
      ['phrase', async () => {
        await page.keyboard.press('Enter');
        await waitForScreen(page, (s) => s.character(2, 1) !== ' ', {what: 'a phrase'});
      }],
    ];
    const visited = Date.now();
    for (const [name, reach] of screens) {
      await reach();
      // Past the few seconds after a key in which the keyboard's field keeps the focus, and
      // past the browser's own work that a visit and new keys set off once, some seconds
      // later (the compiler's second tier for code just run, the collector giving memory back,
      // the idle worker stopped about 30 s after the visit): that is no cost of waiting.
      await page.waitForTimeout(Math.max(KEY_SETTLE_SECONDS * 1000,
          VISIT_SETTLE_SECONDS * 1000 - (Date.now() - visited)));
      const before = processTimes(idle.profile);
      await page.waitForTimeout(IDLE_SECONDS * 1000);
      const after = processTimes(idle.profile);
      for (const kind of ['renderer', 'gpu']) {
        const share = (100 * (after[kind] - before[kind])) / 1e9 / IDLE_SECONDS;
        report(`idle ${name}, ${kind}, over ${IDLE_SECONDS} s`, share, '% of a core',
            IDLE_LIMIT_PERCENT);
      }
    }
  } finally {
    await idle.close();
  }

  // A tap on a menu line of a phone to the moved marker on the canvas.
  const phone = await openBrowser({device: devices['Pixel 5']});
  try {
    const {page} = phone;
    await page.addInitScript(watchDrawing);
    await openTitle(page, server.url);
    const title = await page.locator('#screen').boundingBox();
    await page.touchscreen.tap(title.x + title.width / 2, title.y + title.height / 2);
    await waitForScreen(page, 'PUNTUACIONES');
    await page.waitForTimeout(500);
    // Where the picture is once the newcomer's line under it has gone.
    const box = await page.locator('#screen').boundingBox();
    const latencies = [];
    let inTheFrame = 0;
    const TAPS = 20;
    for (let tap = 0; tap < TAPS; ++tap) {
      await page.evaluate(() => {
        window.__drawn.length = 0;
        window.__frames.length = 0;
        window.__keys.length = 0;
      });
      const y = tap % 2 === 0 ? 72 : 56;
      await page.touchscreen.tap(box.x + box.width / 2, box.y + ((y + 4) / 200) * box.height);
      await page.waitForTimeout(100);
      const {tapAt, drawnAt, frames} = await page.evaluate(() => ({
        tapAt: window.__keys[0], drawnAt: window.__drawn[0], frames: window.__frames,
      }));
      latencies.push(drawnAt - tapAt.made);
      const nextFrame = frames.find((time) => time > tapAt.dispatched);
      if (nextFrame !== undefined && drawnAt <= nextFrame) ++inTheFrame;
    }
    report(`tap on a menu line to the moved marker (median of ${TAPS}, worst ${Math.max(...latencies).toFixed(2)})`,
        median(latencies), 'ms');
    report('taps whose marker was on the canvas in the first frame after the tap', `${inTheFrame} of ${TAPS}`, '');
  } finally {
    await phone.close();
  }

  const browser = await openBrowser();
  try {
    const {page} = browser;
    await page.addInitScript(watchDrawing);
    await openTitle(page, server.url);

    // Keys to a changed canvas: each cursor key in the menu moves the marker.
    await page.keyboard.press('Enter');
    await waitForScreen(page, 'PUNTUACIONES');
    await page.waitForTimeout(500);
    const latencies = [];
    let inTheFrame = 0;
    const KEYS = 30;
    for (let key = 0; key < KEYS; ++key) {
      await page.evaluate(() => {
        window.__drawn.length = 0;
        window.__frames.length = 0;
        window.__keys.length = 0;
      });
      await page.keyboard.press(key % 2 === 0 ? 'ArrowDown' : 'ArrowUp');
      await page.waitForTimeout(60);
      const {keyAt, drawnAt, frames} = await page.evaluate(() => ({
        keyAt: window.__keys[0], drawnAt: window.__drawn[0], frames: window.__frames,
      }));
      latencies.push(drawnAt - keyAt.made);
      const nextFrame = frames.find((time) => time > keyAt.dispatched);
      if (nextFrame !== undefined && drawnAt <= nextFrame) ++inTheFrame;
    }
    report(`key event to a changed canvas (median of ${KEYS}, worst ${Math.max(...latencies).toFixed(2)})`,
        median(latencies), 'ms');
    report('keys whose picture was on the canvas in the first frame after the key',
        `${inTheFrame} of ${KEYS}`, '');
  } finally {
    await browser.close();
  }

  // F2 at the menu to the progress screen on the canvas, with a history of 100,000 records kept
  // in the browser's storage.
  const reader = await openBrowser();
  try {
    const {page} = reader;
    let history = 'Fecha,Ejercicio,Frase,Segundos,Pulsaciones,Correctas,Pulsaciones por minuto,' +
      'Correctas por minuto,Efectividad,Rival por minuto,Ganador,Final,Teclas esperadas,' +
      'Teclas pulsadas,Puntuacion\r\n';
    for (let record = 0; record < HISTORY_RECORDS; ++record) {
      history += `2026-01-05T12:00:00+01:00,FRASE SIMPLE,${1 + (record % 32)},12.34,42,40,204,194,` +
        '95,,,completada,"a,",sm,\r\n';
    }
    await storeFileEntry(page, server.url, 'progreso.csv', {mode: REGULAR_FILE_MODE, bytes: history});
    await page.addInitScript(watchDrawing);
    await openTitle(page, server.url);
    await page.keyboard.press('Enter');
    await waitForScreen(page, 'PUNTUACIONES');
    const times = [];
    for (let run = 0; run < RUNS; ++run) {
      await page.evaluate(() => {
        window.__drawn.length = 0;
        window.__keys.length = 0;
      });
      await page.keyboard.press('F2');
      await waitForScreen(page, 'TU PROGRESO');
      times.push(await page.evaluate(() => window.__drawn[0] - window.__keys[0].made));
      await page.keyboard.press('x');
      await waitForScreen(page, (screen) => !screen.has('TU PROGRESO'), {what: 'the menu again'});
    }
    report(`F2 to the progress screen, ${HISTORY_RECORDS} records (median of ${RUNS}, worst ` +
        `${Math.max(...times).toFixed(1)})`, median(times), 'ms', 50);
  } finally {
    await reader.close();
  }

  // A whole challenge typed at 15 keys a second, each key at its time: a key lost would leave a
  // phrase unfinished and stop the run there.
  const player = await openBrowser();
  try {
    const {page} = player;
    await openTitle(page, server.url);
    await page.keyboard.press('Enter');
    const started = Date.now();
    let keys = 0;
    const shown = await playChallenge(page, 'bench', async (text) => {
      const first = Date.now();
      let index = 0;
      for (const character of text) {
        const due = first + (index++ * 1000) / CHALLENGE_KEYS_PER_SECOND;
        if (due > Date.now()) await new Promise((resolve) => setTimeout(resolve, due - Date.now()));
        await page.keyboard.type(character);
        ++keys;
      }
    });
    report(`whole challenge at ${CHALLENGE_KEYS_PER_SECOND} keys a second: ${keys} keys, all 32 phrases` +
        ' without a lost key, in', (Date.now() - started) / 1000, 's');
    report('keys a minute the game measured (median of the 32 phrases)',
        median(shown.map((phrase) => phrase.keysPerMinute)), `(${CHALLENGE_KEYS_PER_SECOND * 60} typed)`);
  } finally {
    await player.close();
  }
} finally {
  server.close();
}
