// The page's figures in a headless Chromium of Debian's: how soon the title is drawn, the size
// of the game's files, how soon a key reaches the canvas, what an idle tab costs, and a whole
// challenge typed at 15 keys a second. `make bench-web` runs it; it prints one line per figure.
// The page is only watched: an init script of this benchmark's own notes when the canvas is
// drawn and when frames are painted.

import {readdirSync, readFileSync, statSync} from 'node:fs';
import path from 'node:path';

import {openBrowser, serveBuild, storeFileEntry, waitForScreen, WEB_DIR} from './harness.mjs';
import {openTitle, playChallenge, TITLE_FIRST_LINE} from './player.mjs';

const RUNS = Number(process.env.RUNS || 5);
const IDLE_SECONDS = 10;
// Of /proc's processor times; Linux reports them in hundredths of a second.
const TICKS_PER_SECOND = 100;
const CHALLENGE_KEYS_PER_SECOND = 15;
const HISTORY_RECORDS = 100000;
const REGULAR_FILE_MODE = 0o100666;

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
}

// The renderer processes of the browser started with this profile, with their processor time
// so far (user and system, in ticks), from /proc. Chromium writes each process's whole command
// line as its title, the profile folder included.
function rendererTicks(profile) {
  const renderers = new Map();
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').replaceAll('\0', ' ');
      if (!command.includes('--type=renderer') || !command.includes(`--user-data-dir=${profile} `)) {
        continue;
      }
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      renderers.set(pid, Number(fields[11]) + Number(fields[12]));
    } catch {
      // Gone meanwhile.
    }
  }
  return renderers;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function report(figure, value, unit, limit) {
  const verdict = limit === undefined ? '' : value < limit ? `  (under ${limit} ${unit})` :
    `  (NOT under ${limit} ${unit})`;
  console.log(`${figure}: ${typeof value === 'number' ? value.toFixed(1) : value} ${unit}${verdict}`);
}

const server = await serveBuild();
try {
  const files = ['mecanografia.js', 'mecanografia.wasm'].map((file) => statSync(path.join(WEB_DIR, file)).size);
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

  // An idle tab at the title, watched by nothing: the processor time of the browser's renderers
  // over 10 s (the page's, and any other the browser keeps).
  const idle = await openBrowser();
  try {
    await openTitle(idle.page, server.url);
    await idle.page.waitForTimeout(2000);
    const before = rendererTicks(idle.profile);
    await idle.page.waitForTimeout(IDLE_SECONDS * 1000);
    const after = rendererTicks(idle.profile);
    for (const [pid, ticks] of after) {
      const share = (100 * (ticks - (before.get(pid) ?? 0))) / TICKS_PER_SECOND / IDLE_SECONDS;
      report(`idle title, renderer ${pid}, over ${IDLE_SECONDS} s`, share, '% of a core', 2);
    }
  } finally {
    await idle.close();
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
