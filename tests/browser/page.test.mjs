// The page in a real headless Chromium, driven through Playwright's keyboard as a player types,
// and checked on the canvas's pixels as a player sees them.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {readScreen, REGULAR_FILE_MODE, serveBuild, storedFile, storeFileEntry, waitForScreen, WEB_DIR,
  WEB_PARTS, withBrowser, withServer, workerActivated} from './harness.mjs';
import {arrowColumn, chooseFromMenu, KEY_DELAY_MS, openTitle as openTitleAt, perMinuteRange,
  playChallenge, startPhrase, startPhraseLongerThan, statistics, tableEntries, TITLE_FIRST_LINE}
  from './player.mjs';
import {twinShots} from './twin.mjs';

const SOURCE_DIR = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SHIPPED_TABLE = [['8000', 'MADRID'], ['6000', 'LISBOA'], ['4000', 'PARIS'],
  ['2000', 'ROMA'], ['1000', 'ATENAS']];
const ACCENTED = /[áéíóúñÑ¿¡]/;

let server;
before(async () => {
  server = await serveBuild();
});
after(() => server.close());

// What IndexedDB holds for the page's res.dat: its bytes, or a description of what else.
function storedRecords(page) {
  return storedFile(page, 'res.dat');
}

// Stores an entry for res.dat the way the page's file system keeps its files, before the game
// has ever run in this profile.
function storeRecordsEntry(page, entry) {
  return storeFileEntry(page, server.url, 'res.dat', entry);
}

// Fails with what was awaited if the promise has not settled within the time.
function within(promise, ms, what) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: not within ${ms} ms`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Once the page's registration holds a new build's worker, installed and waiting for this
// build's pages to close.
function workerWaiting(page) {
  return page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) =>
    new Promise((resolve) => {
      const installed = (worker) => {
        if (worker.state === 'installed') return resolve();
        worker.addEventListener('statechange', () => worker.state === 'installed' && resolve());
      };
      if (registration.waiting) return resolve();
      if (registration.installing) return installed(registration.installing);
      registration.addEventListener('updatefound', () => installed(registration.installing));
    })));
}

// A blank page, client of no worker, that watches through Chromium's DevTools protocol the
// worker now installed and waiting; activated() settles once that worker has taken over.
async function watchWaitingWorker(context) {
  const blank = await context.newPage();
  const session = await context.newCDPSession(blank);
  const states = new Map();
  let waiting;
  const activated = new Promise((resolve) => {
    session.on('ServiceWorker.workerVersionUpdated', ({versions}) => {
      for (const {versionId, status} of versions) {
        states.set(versionId, status);
        if (status === 'installed' && waiting === undefined) waiting = versionId;
      }
      if (waiting !== undefined && states.get(waiting) === 'activated') resolve();
    });
  });
  await session.send('ServiceWorker.enable');
  return {
    page: blank,
    activated: () => within(activated, 10000,
        `the waiting worker activated (workers ${JSON.stringify(Object.fromEntries(states))})`)
        .finally(() => session.detach()),
  };
}

// The names of the page's caches.
function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

// The build's version, as its service worker names its cache.
function cacheOfBuild(folder) {
  const version = /const VERSION = '([0-9a-f]+)';/.exec(readFileSync(path.join(folder, 'sw.js'),
      'utf8'));
  return 'mecanografia-' + version[1];
}

// The shipped table, then 2 MB more that no read of the game takes.
const SHIPPED_BYTES = SHIPPED_TABLE.map(([score, name]) => `${score},"${name}"\r\n`).join('');
const HUGE_PADDING = 2 << 20;
const FOLDER_MODE = 0o40777;

function openTitle(page) {
  return openTitleAt(page, server.url);
}

describe('the title', () => {
  test('is the same picture as the game\'s anywhere else, on a 4:3 canvas with the focus', () =>
    withBrowser(async ({page}) => {
      const started = Date.now();
      const screen = await openTitle(page);
      const drawnAfterMs = Date.now() - started;
      assert.equal(await page.title(), 'Curso de mecanograf\u00EDa');
      assert.equal(screen.text(12, 3, 36), TITLE_FIRST_LINE);
      assert.equal(screen.text(14, 15, 12), 'DE DOVU ZOZE');

      const {'title.png': title} = twinShots('wait 0.1\nshot title.png\nkey space\nwait 0.5\n' +
          'key down\nkey down\nkey down\nkey down\nkey down\nkey enter\n', ['title.png']);
      assert.equal(screen.width, 320);
      assert.equal(screen.height, 200);
      let differing = 0;
      for (let i = 0; i < screen.pixels.length; ++i) differing += screen.pixels[i] !== title.pixels[i];
      assert.equal(differing, 0, 'pixels that differ from the headless twin\'s title');

      const layout = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return {
          box: [box.left, box.top, box.width, box.height],
          area: document.getElementById('picture').clientHeight,
          rendering: getComputedStyle(canvas).imageRendering,
          focused: document.activeElement.id,
          background: getComputedStyle(document.body).backgroundColor,
          newcomer: document.getElementById('newcomer').innerText,
        };
      });
      // 800 x 640 with the newcomer's line and the history's buttons under the picture: the
      // picture at 4:3 on whole pixels, as large as the room above them allows, centred across.
      const [left, top, width, height] = layout.box;
      assert.equal(width * 3, height * 4, `a picture of ${width} x ${height}`);
      assert.ok(Number.isInteger(left) && Number.isInteger(top), `at ${left}, ${top}`);
      assert.equal(2 * left + width, 800);
      assert.ok(width >= 700 && top + height <= layout.area, `${layout.box} in ${layout.area}`);
      assert.equal(layout.newcomer, 'Press a key or tap the picture to start');
      assert.equal(layout.rendering, 'pixelated');
      assert.equal(layout.background, 'rgb(0, 0, 0)');
      assert.equal(layout.focused, 'keyboard');
      assert.ok(drawnAfterMs < 5000, `drawn ${drawnAfterMs} ms after the navigation began`);
    }));

  test('keeps the keyboard: a click takes it back, Tab and the cursor keys stay in the game', () =>
    withBrowser(async ({page}) => {
      await openTitle(page);
      await page.evaluate(() => document.activeElement.blur());
      await page.mouse.click(400, 300);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
      await page.keyboard.press('Tab');
      await waitForScreen(page, 'FRASE SIMPLE');
      await page.keyboard.press('Tab');
      await page.keyboard.press('PageDown');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
      assert.equal(await page.evaluate(() => window.scrollY), 0);
    }, {viewport: {width: 1024, height: 600}}));
});

describe('FRASE SIMPLE', () => {
  test('a phrase typed through the page, accents by a dead key, shows its true statistics', () =>
    withBrowser(async ({page, context}) => {
      await openTitle(page);
      await page.keyboard.press('Enter');
      const ime = await context.newCDPSession(page);
      // Random phrases until one with an accent; about one in three has one.
      for (let attempt = 1; ; ++attempt) {
        await chooseFromMenu(page, 'FRASE SIMPLE');
        const phrase = await startPhrase(page);
        // One wrong key first: it counts as a keystroke and starts the clock.
        const firstKeyAt = Date.now();
        await page.keyboard.type('q');
        for (const character of phrase) {
          await new Promise((resolve) => setTimeout(resolve, KEY_DELAY_MS));
          if (ACCENTED.test(character)) {
            // A dead key: the accent is composed, then committed with the letter.
            await ime.send('Input.imeSetComposition',
                {text: '\u00B4', selectionStart: 1, selectionEnd: 1});
            await ime.send('Input.insertText', {text: character});
          } else {
            await page.keyboard.type(character);
          }
        }
        const typedSeconds = (Date.now() - firstKeyAt) / 1000;
        await waitForScreen(page, 'Pega un teclazo para ver las estad\u00EDsticas');
        await page.keyboard.press('Enter');
        const shown = statistics(await waitForScreen(page, 'Efectividad'));
        const keys = [...phrase].length;
        assert.ok(Math.abs(shown.seconds - typedSeconds) < 0.75,
            `the game took ${shown.seconds} s for what took ${typedSeconds} s`);
        const [lowest, highest] = perMinuteRange(keys + 1, shown.seconds);
        assert.ok(shown.keysPerMinute >= lowest && shown.keysPerMinute <= highest,
            `${shown.keysPerMinute} keys a minute for ${keys + 1} keys in ${shown.seconds} s`);
        const [lowestRight, highestRight] = perMinuteRange(keys, shown.seconds);
        assert.ok(shown.correctPerMinute >= lowestRight && shown.correctPerMinute <= highestRight);
        assert.equal(shown.effectiveness, Math.floor((100 * keys) / (keys + 1)),
            'a key was lost or delivered twice');
        const prompt = await waitForScreen(page, '\u00BFContinuamos (s/n)?');
        if (ACCENTED.test(phrase)) {
          // "n" ends the game: the last screen stays, and the page says the game has ended.
          await page.keyboard.type('n');
          await page.locator('#ended').waitFor();
          const last = await readScreen(page);
          assert.deepEqual(last.pixels, prompt.pixels, 'the screen is left as it was');
          assert.ok(await page.locator('#again').isVisible());
          return;
        }
        assert.ok(attempt < 25, 'no phrase with an accent in 25 tries');
        await page.keyboard.type('s');
      }
    }));

  // Text that comes many characters at once, as a paste or as a word that a phone's keyboard or
  // an input method commits, is typed whole and in order, past the fifteen keys that may wait.
  const manyAtOnce = [
    {how: 'pasted', give: async (page, text) => {
      await page.evaluate((text) => navigator.clipboard.writeText(text), text);
      await page.keyboard.press('Control+V');
    }},
    {how: 'committed at once', give: (page, text) => page.keyboard.insertText(text)},
  ];
  for (const c of manyAtOnce) {
    test(`34 characters ${c.how} are typed whole, in order`, () =>
      withBrowser(async ({page, context}) => {
        await context.grantPermissions(['clipboard-read', 'clipboard-write']);
        const phrase = await startPhraseLongerThan(page, server.url, 34);
        await c.give(page, [...phrase].slice(0, 34).join(''));
        await waitForScreen(page, (s) => arrowColumn(s) === 35,
                            {what: 'the arrow over the 35th character'});
      }));
  }
});

describe('a keyboard left alone', () => {
  test('gives the focus to the canvas, and a key, a dead key and a paste still reach the game', () =>
    withBrowser(async ({page, context}) => {
      await context.grantPermissions(['clipboard-read', 'clipboard-write']);
      // Five keys in all, so that the phrase is not over when the last of them comes.
      const phrase = await startPhraseLongerThan(page, server.url, 5);
      const ime = await context.newCDPSession(page);
      const resting = () => page.waitForFunction(() => document.activeElement.id === 'screen');
      const keys = [
        () => page.keyboard.type(phrase[0]),
        async () => {
          // A dead key: its key first, then the accent composed and committed with a letter.
          await ime.send('Input.dispatchKeyEvent',
              {type: 'rawKeyDown', key: 'Dead', code: 'Quote', windowsVirtualKeyCode: 229});
          await ime.send('Input.imeSetComposition', {text: '\u00B4', selectionStart: 1, selectionEnd: 1});
          await ime.send('Input.insertText', {text: phrase[1]});
          await ime.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Dead', code: 'Quote'});
        },
        async () => {
          await page.evaluate((text) => navigator.clipboard.writeText(text), phrase.slice(2, 5));
          await page.keyboard.press('Control+V');
        },
      ];
      const typed = [1, 2, 5];
      for (const [index, key] of keys.entries()) {
        await resting();
        await key();
        await waitForScreen(page, (s) => arrowColumn(s) === typed[index] + 1,
            {what: `${typed[index]} keys typed`});
        assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
      }
    }));
});

describe('NEFA COMBATE', () => {
  test('the fastest rival types the phrase at six characters a second of the page\'s clock', () =>
    withBrowser(async ({page}) => {
      await openTitle(page);
      await page.keyboard.press('Enter');
      await chooseFromMenu(page, 'NEFA COMBATE');
      await waitForScreen(page, 'SOY UNA BESTIA PARDA');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      const phrase = await startPhrase(page);
      // The rival starts with the player's first key, and then does not wait for another: its
      // character k + 1 is due when more than k / 6 s have passed.
      await page.keyboard.type(phrase[0]);
      const startedAt = Date.now();
      await waitForScreen(page, (s) => s.text(3, 1, 59).trimEnd() === phrase,
          {timeout: 30000, what: 'the rival\'s whole phrase'});
      const seconds = (Date.now() - startedAt) / 1000;
      const expected = ([...phrase].length - 1) / 6;
      assert.ok(Math.abs(seconds - expected) < 0.6,
          `the rival took ${seconds} s for ${[...phrase].length} characters`);
      await page.keyboard.type(phrase.slice(1), {delay: KEY_DELAY_MS});
      await waitForScreen(page, '\u00A1HAS PERDIDO, SI ES QUE NO VALES PARA NADA...!');
    }));
});

describe('sound', () => {
  // Notes every tone the page asks WebAudio for.
  function noteTones() {
    window.tones = [];
    const start = OscillatorNode.prototype.start;
    const stop = OscillatorNode.prototype.stop;
    OscillatorNode.prototype.start = function(when) {
      this.tone = {type: this.type, freqHz: this.frequency.value, start: when};
      window.tones.push(this.tone);
      return start.call(this, when);
    };
    OscillatorNode.prototype.stop = function(when) {
      this.tone.seconds = when - this.tone.start;
      return stop.call(this, when);
    };
  }

  test('a right key clicks and a wrong one beeps, as square waves once a key has started sound',
      () => withBrowser(async ({page}) => {
        await page.addInitScript(noteTones);
        await openTitle(page);
        await page.keyboard.press('Enter');
        await chooseFromMenu(page, 'FRASE SIMPLE');
        const phrase = await startPhrase(page);
        await page.evaluate(() => window.tones.length = 0);
        // "mba64": A of octave 4 as a 64th note at tempo 120, seven eighths of it sounding.
        const expected = [{type: 'square', freqHz: 1760, seconds: (4 / 64) * (60 / 120) * (7 / 8)}];
        for (const character of phrase.slice(0, 3)) {
          expected.push({type: 'square', freqHz: character === ' ' ? 200 : 50, seconds: 0.5 / 18.2});
        }
        await page.keyboard.type('q');
        await page.waitForFunction(() => window.tones.length >= 1);
        await page.keyboard.type(phrase.slice(0, 3), {delay: 80});
        await waitForScreen(page, (s) => arrowColumn(s) === 4, {what: 'three right keys'});
        await page.waitForFunction((count) => window.tones.length >= count, expected.length);
        const tones = await page.evaluate(() => window.tones);
        assert.equal(tones.length, expected.length, JSON.stringify(tones));
        tones.forEach((tone, index) => {
          assert.equal(tone.type, expected[index].type);
          assert.equal(tone.freqHz, expected[index].freqHz);
          assert.ok(Math.abs(tone.seconds - expected[index].seconds) < 1e-6, JSON.stringify(tone));
        });
        for (let index = 1; index < tones.length; ++index) {
          assert.ok(tones[index].start >= tones[index - 1].start + tones[index - 1].seconds - 1e-9,
              'a tone starts only after the one before it has ended');
        }
      }));

  test('the sound rests a few seconds after its last tone and the next key still sounds', () =>
    withBrowser(async ({page}) => {
      await page.addInitScript(noteTones);
      await page.addInitScript(() => {
        const Context = window.AudioContext;
        window.AudioContext = class extends Context {
          constructor(...settings) {
            super(...settings);
            window.audioContext = this;
          }
        };
      });
      await openTitle(page);
      await page.keyboard.press('Enter');
      await chooseFromMenu(page, 'FRASE SIMPLE');
      const phrase = await startPhrase(page);
      const audioState = () => page.evaluate(() => window.audioContext.state);
      await page.keyboard.type(phrase[0]);
      await waitForScreen(page, (s) => arrowColumn(s) === 2, {what: 'one right key'});
      assert.equal(await audioState(), 'running');
      await page.waitForFunction(() => window.audioContext.state === 'suspended', null,
          {timeout: 10000});
      const heard = await page.evaluate(() => window.tones.length);
      await page.keyboard.type(phrase[1]);
      await waitForScreen(page, (s) => arrowColumn(s) === 3, {what: 'two right keys'});
      await page.waitForFunction((count) => window.tones.length > count, heard);
      await page.waitForFunction(() => window.audioContext.state === 'running');
      // Its time went on from where it stood: the tone is not scheduled far ahead.
      const [tone, now] = await page.evaluate(
          () => [window.tones.at(-1), window.audioContext.currentTime]);
      assert.ok(tone.start <= now + 0.05, JSON.stringify({tone, now}));
    }));

  test('without WebAudio the game plays in silence, with no error', () =>
    withBrowser(async ({page}) => {
      await page.addInitScript(() => {
        delete window.AudioContext;
        delete window.webkitAudioContext;
      });
      await openTitle(page);
      await page.keyboard.press('Enter');
      await chooseFromMenu(page, 'FRASE SIMPLE');
      const phrase = await startPhrase(page);
      await page.keyboard.type('q' + phrase.slice(0, 3), {delay: KEY_DELAY_MS});
      await waitForScreen(page, (s) => arrowColumn(s) === 4, {what: 'three right keys'});
    }));
});

// The contrast of a text's colour on its background, as WCAG reckons it.
function contrast(foreground, background) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/\d+/g).slice(0, 3).map((value) => {
      const c = Number(value) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(foreground), luminance(background)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

describe('the end', () => {
  test('SALIR dims the menu left on the canvas, says the game has ended and offers to start again', () =>
    withBrowser(async ({page}) => {
      const {'menu.png': salir} = twinShots('wait 0.1\nkey space\nwait 0.5\n' +
          'key down\nkey down\nkey down\nkey down\nkey down\nwait 0.1\nshot menu.png\n' +
          'key enter\n', ['menu.png']);
      await openTitle(page);
      await page.keyboard.press('Enter');
      await waitForScreen(page, 'PUNTUACIONES');
      for (let down = 0; down < 5; ++down) await page.keyboard.press('ArrowDown');
      const menu = await waitForScreen(page, (s) => s.pixels.every((p, i) => p === salir.pixels[i]),
          {what: 'the menu with SALIR marked'});
      await page.keyboard.press('Enter');
      await page.locator('#ended').waitFor();
      const left = await readScreen(page);
      assert.ok(left.has('FRASE SIMPLE') && left.has('SALIR'), String(left));
      assert.equal(await page.locator('#ended p').innerText(), 'End of the game');
      assert.deepEqual(left.pixels, menu.pixels, 'the screen is left as it was');
      const shown = await page.evaluate(() => {
        const style = (id) => getComputedStyle(document.getElementById(id));
        return {filter: style('screen').filter, text: style('ended').color,
          button: [style('again').color, style('again').backgroundColor],
          newcomer: document.getElementById('newcomer').hidden};
      });
      assert.match(shown.filter, /^brightness\((0?\.35|35%)\)$/);
      assert.ok(contrast(shown.text, 'rgb(0, 0, 0)') >= 4.5, shown.text);
      assert.ok(contrast(...shown.button) >= 4.5, String(shown.button));
      assert.equal(shown.newcomer, true, 'the newcomer\'s line goes once the title is left');
      // The keyboard goes to the button, which starts the game again.
      await Promise.all([page.waitForEvent('load'), page.keyboard.press('Enter')]);
      await waitForScreen(page, TITLE_FIRST_LINE);
      assert.ok(await page.locator('#ended').isHidden());
      const line = await page.evaluate(() => getComputedStyle(document.getElementById('newcomer')).color);
      assert.ok(contrast(line, 'rgb(0, 0, 0)') >= 4.5, line);
    }));
});

describe('the page\'s language', () => {
  // The lines under the canvas and the labels follow the browser's first language, from the
  // Spanish catalogue for Spanish and in English for any other; the game's screen is the same.
  const ENGLISH = {
    lang: 'en',
    screen: 'The game\'s screen',
    ended: 'End of the game Start again',
    newcomer: 'Press a key or tap the picture to start',
    notKept: 'This browser does not let the page keep data: the scores will be lost when the ' +
      'page is closed.',
    description: 'Spanish typing course and typing game.',
    voiceSwitch: 'Voice (F3)',
  };
  const SPANISH = {
    lang: 'es',
    screen: 'Pantalla del juego',
    ended: 'Fin del juego Volver a empezar',
    newcomer: 'Pulsa una tecla o toca la imagen para empezar',
    notKept: 'Este navegador no deja guardar datos: las puntuaciones no se conservarán al cerrar ' +
      'la página.',
    description: 'Curso y juego de mecanografía en español.',
    voiceSwitch: 'Voz (F3)',
  };
  for (const [locale, expected] of [['es-ES', SPANISH], ['es', SPANISH], ['es-MX', SPANISH],
    ['en-US', ENGLISH], ['fr-FR', ENGLISH], ['et-EE', ENGLISH]]) {
    test(`in ${locale}`, () => withBrowser(async ({page}) => {
      const screen = await openTitle(page);
      const text = (selector) => page.locator(selector).evaluate(
          (element) => element.textContent.replace(/\s+/g, ' ').trim());
      assert.equal(await page.locator('html').getAttribute('lang'), expected.lang);
      // The voice names the title after the label's own words, once the game has rested.
      await page.waitForFunction(
          () => document.getElementById('screen').getAttribute('aria-label').includes(': '));
      assert.equal(await page.locator('#screen').getAttribute('aria-label'),
          `${expected.screen}: ${TITLE_FIRST_LINE}`);
      assert.equal(await text('#ended'), expected.ended);
      assert.equal(await text('#newcomer'), expected.newcomer);
      assert.equal(await text('#scores-not-kept'), expected.notKept);
      assert.equal(await page.locator('meta[name="description"]').getAttribute('content'),
          expected.description);
      assert.equal(await text('#voice-switch'), expected.voiceSwitch);
      assert.ok(screen.has(TITLE_FIRST_LINE), String(screen));
    }, {locale}));
  }
});

describe('PUNTUACIONES', () => {
  test('shows the table the game ships with at the first start, and stores it', () =>
    withBrowser(async ({page}) => {
      await openTitle(page);
      await page.keyboard.press('Enter');
      await chooseFromMenu(page, 'PUNTUACIONES');
      const table = await waitForScreen(page, 'MAESTROS DEL TECLEO');
      assert.deepEqual(tableEntries(table), SHIPPED_TABLE);
      assert.equal(await storedRecords(page), SHIPPED_TABLE.map(([score, name]) =>
        `${score},"${name}"\r\n`).join(''));
      await page.keyboard.press('Enter');
      await waitForScreen(page, 'FRASE SIMPLE');
      assert.ok(await page.locator('#scores-not-kept').isHidden());
    }));

  test('with the browser\'s storage refused, the game plays and says once that scores are not kept',
      () => withBrowser(async ({page}) => {
        await page.addInitScript(() => {
          Object.defineProperty(window, 'indexedDB', {
            get() {
              throw new DOMException('The user denied permission to access the database.',
                  'SecurityError');
            },
          });
        });
        await openTitle(page);
        await page.locator('#scores-not-kept').waitFor();
        await page.keyboard.press('Enter');
        await chooseFromMenu(page, 'PUNTUACIONES');
        assert.deepEqual(tableEntries(await waitForScreen(page, 'MAESTROS DEL TECLEO')), SHIPPED_TABLE);
        assert.equal(await page.locator('footer p:not([hidden])').count(), 1);
      }));

  const hostile = [
    {
      what: 'bytes that are no table are shown as the game reads them and kept as they are',
      entry: {mode: REGULAR_FILE_MODE, bytes: '\u0000\u00ff"9,,\r\n1e999,"A\u001aB\r\n\r\n-'},
      check: async (page, screen) => {
        assert.deepEqual(tableEntries(screen).map(([score]) => score), ['0', '0', '0', '0', '0']);
        assert.equal(await storedRecords(page), '\u0000\u00ff"9,,\r\n1e999,"A\u001aB\r\n\r\n-');
      },
    },
    {
      what: 'a stored entry that is not a file stops the game as an unreadable file does',
      entry: {mode: REGULAR_FILE_MODE, contents: 12345},
      stops: /res\.dat: cannot be read from the browser's storage/,
      check: async (page) => assert.equal(await storedRecords(page), 'mode 100666: 12345'),
    },
    {
      what: 'a timestamp stored as a number stops the game as an unreadable file does',
      entry: {mode: REGULAR_FILE_MODE, bytes: '1,"A"\r\n', timestamp: 12345},
      stops: /res\.dat: cannot be read from the browser's storage/,
      check: async (page) => assert.equal(await storedRecords(page), '1,"A"\r\n'),
    },
    {
      what: 'an entry with no timestamp stops the game and is never replaced',
      entry: {mode: REGULAR_FILE_MODE, bytes: '1,"A"\r\n', noTimestamp: true},
      stops: /res\.dat: cannot be read from the browser's storage/,
      check: async (page) => assert.equal(await storedRecords(page), '1,"A"\r\n'),
    },
    {
      what: 'contents stored as an Array stop the game as an unreadable file does',
      entry: {mode: REGULAR_FILE_MODE, contents: [49, 44, 34, 65, 34]},
      stops: /res\.dat: cannot be read from the browser's storage/,
      check: async (page) => assert.equal(await storedRecords(page), 'mode 100666: 49,44,34,65,34'),
    },
    {
      what: 'an entry with no contents stops the game as an unreadable file does',
      entry: {mode: REGULAR_FILE_MODE, noContents: true},
      stops: /res\.dat: cannot be read from the browser's storage/,
      check: async (page) => assert.equal(await storedRecords(page), 'mode 100666: undefined'),
    },
    {
      what: 'a huge entry is read as far as its first 64 KiB, and its table shown',
      entry: {mode: REGULAR_FILE_MODE, bytes: SHIPPED_BYTES, padding: HUGE_PADDING},
      check: async (page, screen) => {
        assert.deepEqual(tableEntries(screen), SHIPPED_TABLE);
        assert.equal((await storedRecords(page)).length, SHIPPED_BYTES.length + HUGE_PADDING);
      },
    },
    {
      what: 'a folder in place of the file stops the game and stays',
      entry: {mode: FOLDER_MODE},
      stops: /res\.dat: /,
      check: async (page) => assert.equal(await storedRecords(page), 'mode 40777: undefined'),
    },
  ];
  for (const c of hostile) {
    test(`stored res.dat: ${c.what}`, () => withBrowser(async ({page}) => {
      await storeRecordsEntry(page, c.entry);
      await openTitle(page);
      await page.keyboard.press('Enter');
      await chooseFromMenu(page, 'PUNTUACIONES');
      if (c.stops) {
        const stop = await waitForScreen(page, 'Hit any key to return to system');
        // The message as printed, across the rows it wraps over.
        let said = '';
        for (let row = 1; row <= stop.rows; ++row) said += stop.row(row);
        assert.match(said.replace(/ +/g, ' '), c.stops);
        await page.keyboard.press('Enter');
        await page.locator('#ended').waitFor();
        await c.check(page);
      } else {
        const table = await waitForScreen(page, 'MAESTROS DEL TECLEO');
        await c.check(page, table);
      }
    }));
  }
});

describe('records in two tabs', () => {
  // Room for two more entries: each tab offers the 0 of PUNTUACIONES, and only the lock keeps
  // the second from writing over the first's.
  const WITH_ROOM = '900,"ANA"\r\n700,"BEA"\r\n500,"CARLOS"\r\n-1,"DANI"\r\n-2,"EVA"\r\n';
  const BOTH = '900,"ANA"\r\n700,"BEA"\r\n500,"CARLOS"\r\n0,""\r\n0,""\r\n';

  test('two tabs entering records 0, 10, 20 and 50 ms apart keep both, every time', {timeout: 300000},
      () => withBrowser(async ({page, context}) => {
        const other = await context.newPage();
        for (const apart of [0, 10, 20, 50]) {
          for (let run = 1; run <= 3; ++run) {
            await storeRecordsEntry(page, {mode: REGULAR_FILE_MODE, bytes: WITH_ROOM});
            for (const tab of [page, other]) {
              await openTitle(tab);
              await tab.keyboard.press('Enter');
              await waitForScreen(tab, 'PUNTUACIONES');
              for (let down = 0; down < 4; ++down) await tab.keyboard.press('ArrowDown');
            }
            const first = page.keyboard.press('Enter');
            await new Promise((resolve) => setTimeout(resolve, apart));
            await Promise.all([first, other.keyboard.press('Enter')]);
            await waitForScreen(page, 'MAESTROS DEL TECLEO');
            await waitForScreen(other, 'MAESTROS DEL TECLEO');
            assert.equal(await storedRecords(page), BOTH, `${apart} ms apart, run ${run}`);
          }
        }
        await other.close();
      }));

  test('site data cleared while the page is open: the game plays on and says so once', () =>
    withBrowser(async ({page, context}) => {
      await storeRecordsEntry(page, {mode: REGULAR_FILE_MODE, bytes: WITH_ROOM});
      await openTitle(page);
      const session = await context.newCDPSession(page);
      await session.send('Storage.clearDataForOrigin',
          {origin: new URL(server.url).origin, storageTypes: 'indexeddb'});
      await page.keyboard.press('Enter');
      await chooseFromMenu(page, 'PUNTUACIONES');
      // The table it had, with the 0 offered entered.
      assert.deepEqual(tableEntries(await waitForScreen(page, 'MAESTROS DEL TECLEO')),
          [['900', 'ANA'], ['700', 'BEA'], ['500', 'CARLOS'], ['0', ''], ['-1', 'DANI']]);
      await page.locator('#scores-not-kept').waitFor();
      assert.equal(await page.locator('footer p:not([hidden])').count(), 1);
      await page.keyboard.press('Enter');
      await waitForScreen(page, 'FRASE SIMPLE');
    }));
});

describe('EL RETO', () => {
  test('a score entered through a whole challenge is still in the table after a reload', {timeout: 600000},
      () => withBrowser(async ({page}) => {
        await openTitle(page);
        await page.keyboard.press('Enter');
        await playChallenge(page, 'robot',
            (text) => page.keyboard.type(text, {delay: KEY_DELAY_MS}));
        const table = tableEntries(await waitForScreen(page, 'MAESTROS DEL TECLEO'));
        const entered = table.find(([, name]) => name === 'ROBOT');
        assert.ok(entered, `no ROBOT in ${JSON.stringify(table)}`);
        const stored = await storedRecords(page);
        assert.match(stored, /^(-?\d+,"[A-Z ]*"\r\n){5}$/);
        assert.ok(stored.includes(`${entered[0]},"ROBOT"\r\n`), stored);

        await page.keyboard.press('Enter');
        await waitForScreen(page, '\u00BFCONTINUAMOS (S/N)?');
        await page.reload();
        await waitForScreen(page, TITLE_FIRST_LINE);
        await page.keyboard.press('Enter');
        await chooseFromMenu(page, 'PUNTUACIONES');
        assert.deepEqual(tableEntries(await waitForScreen(page, 'MAESTROS DEL TECLEO')), table);
      }));
});

describe('offline', () => {
  test('after one visit the page loads and plays with the server gone', () =>
    withBrowser(async ({page, context}) => {
      await withServer(WEB_DIR, async (own) => {
        await page.goto(own.url);
        await waitForScreen(page, TITLE_FIRST_LINE);
        await workerActivated(page);
      });
      await context.setOffline(true);
      await page.reload();
      await waitForScreen(page, TITLE_FIRST_LINE);
      await page.keyboard.press('Enter');
      await chooseFromMenu(page, 'FRASE SIMPLE');
      const phrase = await startPhrase(page);
      await page.keyboard.type(phrase.slice(0, 3), {delay: KEY_DELAY_MS});
      await waitForScreen(page, (s) => arrowColumn(s) === 4, {what: 'the arrow three keys on'});
    }));

  test('a new build serves on the first visit after every page of the old one is closed', () =>
    withBrowser(async ({context, page}) => {
      const served = mkdtempSync(path.join(tmpdir(), 'mecanografia-served-'));
      const source = mkdtempSync(path.join(tmpdir(), 'mecanografia-source-'));
      try {
        cpSync(WEB_DIR, served, {recursive: true});
        await withServer(served, async (own) => {
          const oldTitle = 'Curso de mecanograf\u00EDa';
          const oldCache = cacheOfBuild(served);
          await page.goto(own.url);
          await waitForScreen(page, TITLE_FIRST_LINE);
          await within(workerActivated(page), 10000, 'the first build\'s worker');
          assert.equal(await page.title(), oldTitle);

          // The next build, put together by the build's own step from page files of another title.
          const newTitle = oldTitle + ' (nueva)';
          cpSync(path.join(SOURCE_DIR, 'web'), source, {recursive: true});
          const index = path.join(source, 'index.html');
          const html = readFileSync(index, 'utf8');
          assert.ok(html.includes(`<title>${oldTitle}</title>`));
          writeFileSync(index, html.replace(`<title>${oldTitle}</title>`,
              `<title>${newTitle}</title>`));
          execFileSync('cmake', [`-DSOURCE=${source}`, `-DPARTS=${WEB_PARTS}`, `-DOUTPUT=${served}`,
            `-DCATALOGUE=${path.join(SOURCE_DIR, 'po/es.po')}`, '-P',
            path.join(SOURCE_DIR, 'cmake/web_page.cmake')]);
          const newCache = cacheOfBuild(served);
          assert.notEqual(newCache, oldCache);

          // A visit while the old build is open is still the old build, and fetches the new one.
          await page.reload();
          await waitForScreen(page, TITLE_FIRST_LINE);
          assert.equal(await page.title(), oldTitle);
          await within(workerWaiting(page), 10000, 'the new build\'s worker installed');
          assert.deepEqual((await cacheNames(page)).sort(), [oldCache, newCache].sort());

          // With the old build's pages closed, the new build takes over; the next visit, from a
          // tab that was open all along, is the new build, from its own cache.
          const watch = await watchWaitingWorker(context);
          for (const open of context.pages()) {
            if (open !== watch.page) await open.close();
          }
          await watch.activated();
          const next = watch.page;
          await next.goto(own.url);
          await waitForScreen(next, TITLE_FIRST_LINE);
          await within(workerActivated(next), 10000, 'the new build\'s worker');
          assert.equal(await next.title(), newTitle);
          assert.deepEqual(await cacheNames(next), [newCache]);
          await context.setOffline(true);
          await next.reload();
          await waitForScreen(next, TITLE_FIRST_LINE);
          assert.equal(await next.title(), newTitle);
        });
      } finally {
        rmSync(served, {recursive: true, force: true});
        rmSync(source, {recursive: true, force: true});
      }
    }));
});
