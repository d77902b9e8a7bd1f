// The course in the page: the "Lecciones" button opens the next lesson as F9 does, its lines
// typed and kept in the history; the lesson of the accents, after the lessons the stored course
// says are passed, typed with the dead key; an own text taken from the disk through the page's
// button and typed with a dead key; the keyboard layout that the browser says is in use
// offered on TU PROGRESO; and, on a phone without a keyboard, a message instead of a lesson.

import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {runInNewContext} from 'node:vm';
import {after, before, describe, test} from 'node:test';

import {devices} from 'playwright-core';

import {readScreen, REGULAR_FILE_MODE, serveBuild, storedFile, storeFileEntry, waitForScreen, withBrowser}
  from './harness.mjs';
import {arrowColumn, KEY_DELAY_MS, openTitle, TITLE_FIRST_LINE} from './player.mjs';

const SOURCE_DIR = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const LESSON_ONE = 'Lecci\u00F3n 1: La fila central';
const LESSON_TILDES = 'Lecci\u00F3n 13: Las tildes';
const OWN_TEXT = '\u00E9l est\u00E1 aqu\u00ED';
const ACCENTED = /[\u00E1\u00E9\u00ED\u00F3\u00FA]/;
const BACK_TO_PROGRESS = 'Pulsa una tecla para volver a TU PROGRESO';

let server;
before(async () => {
  server = await serveBuild();
});
after(() => server.close());

// A record's fields: a field in quotes, as a text with a comma is written, has its quotes taken
// off and its doubled ones made one.
function csvFields(line) {
  return [...line.matchAll(/(?:^|,)(?:"((?:[^"]|"")*)"|([^,"]*))/g)].map(([, quoted, plain]) =>
    quoted !== undefined ? quoted.replaceAll('""', '"') : plain);
}

// The records of the stored history as fields, each line's UTF-8 read; the header left off.
async function historyRecords(page) {
  const stored = await storedFile(page, 'progreso.csv');
  assert.ok(stored, 'the history is stored');
  const lines = Buffer.from(stored, 'latin1').toString('utf8').split('\r\n').filter(Boolean);
  assert.match(lines[0], /^Fecha,Ejercicio,Frase,/);
  return lines.slice(1).map(csvFields);
}

// Waits for line `number` of a round of `lines` under its title, its arrow over the first
// character; gives the line's text as the screen shows it.
async function lineShown(page, title, number, lines) {
  const heading = `${title} - l\u00EDnea ${number} de ${lines}`;
  const screen = await waitForScreen(page, (s) => s.row(4).trim() === heading &&
      arrowColumn(s) === 1 && s.character(2, 1) !== ' ', {what: heading});
  return screen.row(2).trimEnd();
}

// Types a text as a player does: an accented vowel by the dead key right of Ñ, its accent
// composed and then committed with the letter, as the browser gives it; the rest key by key.
async function typeText(page, ime, text) {
  for (const character of text) {
    if (ACCENTED.test(character)) {
      await ime.send('Input.dispatchKeyEvent',
          {type: 'rawKeyDown', key: 'Dead', code: 'Quote', windowsVirtualKeyCode: 229});
      await ime.send('Input.imeSetComposition', {text: '\u00B4', selectionStart: 1, selectionEnd: 1});
      await ime.send('Input.insertText', {text: character});
      await ime.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Dead', code: 'Quote'});
    } else {
      await page.keyboard.type(character);
    }
    await page.waitForTimeout(KEY_DELAY_MS);
  }
}

// A file chosen in the chooser that the "Own text" button opens.
async function chooseOwnText(page, name, buffer) {
  const [chooser] = await Promise.all([
    page.waitForEvent('filechooser'),
    page.locator('#own-text-open').click(),
  ]);
  await chooser.setFiles({name, mimeType: 'text/plain', buffer});
}

describe('the course in the page', () => {
  test('the Lessons button opens lesson 1, whose lines are typed and kept in the history', () =>
    withBrowser(async ({page, context}) => {
      await openTitle(page, server.url);
      assert.equal(await page.locator('#lessons-open').innerText(), 'Lessons');
      await page.locator('#lessons-open').click();
      const intro = await waitForScreen(page, LESSON_ONE);
      assert.ok(intro.has('Pulsa una tecla para empezar; Esc o F2: salir del curso'), String(intro));
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
      await page.keyboard.press('Enter');
      const ime = await context.newCDPSession(page);
      const typed = [];
      for (let number = 1; number <= 4; ++number) {
        const line = await lineShown(page, LESSON_ONE, number, 4);
        typed.push(line);
        await typeText(page, ime, line);
      }
      await waitForScreen(page, BACK_TO_PROGRESS);
      const records = await historyRecords(page);
      assert.deepEqual(records.map((fields) => [fields[1], fields[2], fields.at(-1)]),
          typed.map((line, at) => ['LECCI\u00D3N 1', String(at + 1), line]));
      // Every key right: as many keystrokes as characters, all of them correct.
      for (const [at, fields] of records.entries()) {
        const characters = String([...typed[at]].length);
        assert.deepEqual([fields[4], fields[5], fields[8]], [characters, characters, '100']);
      }
    }));

  test('an own text from the disk is practised with T, its accents typed by a dead key', () =>
    withBrowser(async ({page, context}) => {
      await openTitle(page, server.url);
      assert.equal(await page.locator('#own-text-file').getAttribute('accept'), '.txt,text/plain');
      await chooseOwnText(page, 'textos.txt', Buffer.from(OWN_TEXT + '\n'));
      await page.locator('#own-text-kept').waitFor();
      const stored = Buffer.from(OWN_TEXT + '\n').toString('latin1');
      assert.equal(await storedFile(page, 'textos.txt'), stored);
      // A file past the 64 KiB that the page reads is refused, and the text kept stays.
      await chooseOwnText(page, 'largo.txt', Buffer.alloc(65537, 'a'));
      await page.locator('#own-text-too-long').waitFor();
      assert.equal(await page.locator('#own-text-kept').isHidden(), true);
      assert.equal(await storedFile(page, 'textos.txt'), stored);

      await page.keyboard.press('F2');
      await waitForScreen(page, 'TU PROGRESO');
      await page.keyboard.press('t');
      const line = await lineShown(page, 'Tu texto', 1, 1);
      assert.equal(line, OWN_TEXT);
      await typeText(page, await context.newCDPSession(page), line);
      await waitForScreen(page, BACK_TO_PROGRESS);
      const records = await historyRecords(page);
      assert.equal(records.length, 1);
      const fields = records[0];
      const characters = String([...OWN_TEXT].length);
      assert.deepEqual([fields[1], fields[2], fields[4], fields[5], fields.at(-1)],
          ['TEXTO PROPIO', '1', characters, characters, OWN_TEXT]);
    }));

  test('lesson 13 is typed with the dead key, and its records name it', () =>
    withBrowser(async ({page, context}) => {
      // Twelve lessons passed on Spain's keyboard: the thirteenth is the next.
      await storeFileEntry(page, server.url, 'curso.txt',
          {mode: REGULAR_FILE_MODE, bytes: Buffer.from('Espa\u00F1a 12\n').toString('latin1')});
      await openTitle(page, server.url);
      await page.keyboard.press('F9');
      const intro = await waitForScreen(page, LESSON_TILDES);
      assert.ok(intro.has('Para pasarla: 64 correctas por minuto y un 90% de efectividad'),
          String(intro));
      await page.keyboard.press('Enter');
      const ime = await context.newCDPSession(page);
      const typed = [];
      for (let number = 1; number <= 4; ++number) {
        const line = await lineShown(page, LESSON_TILDES, number, 4);
        typed.push(line);
        await typeText(page, ime, line);
      }
      assert.ok(typed.every((line) => ACCENTED.test(line)), `accents in ${typed.join(' / ')}`);
      // Typed at the tests' pace, far above the lesson's mark.
      const figures = await waitForScreen(page, BACK_TO_PROGRESS);
      assert.ok(figures.has('Ya tienes abierta la lecci\u00F3n 14.'), String(figures));
      const records = await historyRecords(page);
      assert.deepEqual(records.map((fields) => [fields[1], fields[2], fields.at(-1)]),
          typed.map((line, at) => ['LECCI\u00D3N 13', String(at + 1), line]));
      // Each accent, its dead key and its vowel, counted as the one right key of its character:
      // as many keystrokes as characters, all correct, no key expected in place of another.
      for (const [at, fields] of records.entries()) {
        const characters = String([...typed[at]].length);
        assert.deepEqual([fields[4], fields[5], fields[8], fields[12]],
            [characters, characters, '100', '']);
      }
      assert.equal(Buffer.from(await storedFile(page, 'curso.txt'), 'latin1').toString('utf8'),
          'Espa\u00F1a 13\nLatinoam\u00E9rica 0\n');
    }));

  test('the Spanish page names the course\'s buttons and messages in Spanish', () =>
    withBrowser(async ({page}) => {
      await openTitle(page, server.url);
      assert.equal(await page.locator('#lessons-open').innerText(), 'Lecciones');
      assert.equal(await page.locator('#own-text-open').innerText(), 'Texto propio\u2026');
      assert.equal(await page.locator('#course-needs-keyboard').textContent(),
          'El curso necesita un teclado.');
    }, {locale: 'es-ES'}));
});

// The keys right of L, right of Ñ and right of P, as the browser's layout map gives them.
const LAYOUT_MAPS = [
  {name: 'Spain\'s', keys: {Semicolon: '\u00F1', Quote: '\u00B4', BracketLeft: '`'}, layout: 'es'},
  {name: 'Latin America\'s', keys: {Semicolon: '\u00F1', Quote: '{', BracketLeft: '\u00B4'},
    layout: 'latam'},
  {name: 'Spain\'s with its dead keys left out', keys: {Semicolon: '\u00F1', BracketLeft: '`'},
    layout: 'es'},
  {name: 'Latin America\'s with its dead key left out', keys: {Semicolon: '\u00F1', Quote: '{'},
    layout: 'latam'},
  {name: 'the US one', keys: {Semicolon: ';', Quote: '\'', BracketLeft: '['}, layout: ''},
  {name: 'one with an ñ but neither accent', keys: {Semicolon: '\u00F1', Quote: '\'',
    BracketLeft: '['}, layout: ''},
  {name: 'one whose keys say both', keys: {Semicolon: '\u00F1', Quote: '\u00B4',
    BracketLeft: '\u00B4'}, layout: ''},
  {name: 'an empty one', keys: {}, layout: ''},
];

// The page's library of the system's layout, as the build reads it.
function systemLayoutLibrary() {
  const library = {};
  runInNewContext(readFileSync(path.join(SOURCE_DIR, 'src/backends/page/js/system_layout.js'), 'utf8'),
      {LibraryManager: {library}, mergeInto: (into, parts) => Object.assign(into, parts)});
  return library.$PageSystemLayout;
}

// A page whose browser's layout map holds the keys given, as Chromium's does.
async function withLayoutMap(page, keys) {
  await page.addInitScript((keys) => {
    Object.defineProperty(navigator, 'keyboard', {value: {
      getLayoutMap: () => Promise.resolve(new Map(Object.entries(keys))),
    }});
  }, keys);
}

describe('the system\'s keyboard layout', () => {
  test('is named by what the keys right of L, Ñ and P type', () => {
    const library = systemLayoutLibrary();
    for (const c of LAYOUT_MAPS) {
      assert.equal(library.nameOf(new Map(Object.entries(c.keys))), c.layout, c.name);
    }
  });

  // What TU PROGRESO shows of the layout, for what the browser says and what the page keeps.
  const shown = [
    {name: 'Latin America\'s, offered while none is kept', keys: LAYOUT_MAPS[1].keys,
      rows: ['Teclado: Espa\u00F1a',
        'Tu sistema usa el teclado de Latinoam\u00E9rica: pulsa D para elegirlo']},
    {name: 'Spain\'s, the course\'s own, offered to no one', keys: LAYOUT_MAPS[0].keys,
      rows: ['Teclado: Espa\u00F1a', 'Intro: lecci\u00F3n  P: practicar']},
    {name: 'a kept choice before the system\'s', keys: LAYOUT_MAPS[0].keys,
      kept: 'Latinoam\u00E9rica\n', rows: ['Teclado: Latinoam\u00E9rica', 'Intro: lecci\u00F3n']},
    {name: 'a kept choice of no layout, which the page tells of', keys: LAYOUT_MAPS[1].keys,
      kept: 'Klingon\n', rows: ['Teclado: Espa\u00F1a', 'Intro: lecci\u00F3n'],
      message: '#course-layout-unknown'},
  ];
  for (const c of shown) {
    test(`on TU PROGRESO: ${c.name}`, () => withBrowser(async ({page}) => {
      await withLayoutMap(page, c.keys);
      if (c.kept !== undefined) {
        await page.addInitScript((kept) => localStorage.setItem('mecanografia-teclado', kept), c.kept);
      }
      await openTitle(page, server.url);
      await page.keyboard.press('F2');
      const screen = await waitForScreen(page, 'TU PROGRESO');
      for (const row of c.rows) assert.ok(screen.has(row), `"${row}" in:\n${screen}`);
      assert.equal(await page.locator('#course-layout-unknown').isVisible(), c.message !== undefined);
    }));
  }

  test('D on TU PROGRESO keeps the choice in the browser\'s storage for the next visit', () =>
    withBrowser(async ({page}) => {
      await openTitle(page, server.url);
      await page.keyboard.press('F2');
      await waitForScreen(page, 'Teclado: Espa\u00F1a');
      await page.keyboard.press('d');
      await waitForScreen(page, 'Teclado: Latinoam\u00E9rica');
      assert.equal(await page.evaluate(() => localStorage.getItem('mecanografia-teclado')),
          'Latinoam\u00E9rica\n');
      await page.reload();
      await waitForScreen(page, TITLE_FIRST_LINE);
      await page.keyboard.press('F2');
      await waitForScreen(page, 'Teclado: Latinoam\u00E9rica');
    }));
});

describe('the course on a phone', () => {
  test('without a keyboard, Lessons says the course needs one; with one, it opens the lesson', () =>
    withBrowser(async ({page}) => {
      await openTitle(page, server.url);
      const title = await readScreen(page);
      await page.locator('#lessons-open').tap();
      await page.locator('#course-needs-keyboard').waitFor();
      assert.deepEqual((await readScreen(page)).pixels, title.pixels, 'no lesson opened');
      // Enter and Backspace may come from an on-screen keyboard with their key's place: they
      // tell of no keyboard.
      await page.keyboard.press('Enter');
      const menu = await waitForScreen(page, 'PUNTUACIONES');
      await page.keyboard.press('Backspace');
      await page.locator('#lessons-open').tap();
      // A key after the tap: the game has taken whatever the tap gave it once the key shows.
      await page.keyboard.press('ArrowDown');
      const after = await waitForScreen(page, (s) => !s.pixels.every((p, at) => p === menu.pixels[at]),
          {what: 'the marker moved'});
      assert.ok(after.has('PUNTUACIONES') && !after.has(LESSON_ONE), String(after));
      // A letter of a keyboard of its own: the button opens the lesson from the menu.
      await page.keyboard.press('KeyA');
      await page.locator('#lessons-open').tap();
      await waitForScreen(page, LESSON_ONE);
      assert.equal(await page.locator('#course-needs-keyboard').isHidden(), true);
    }, {device: devices['Pixel 5']}));

  // From the narrowest phones upright to a tablet's width, in either language: the bar's buttons
  // and its link wrap whole, beside one another, the last line clear of the voice's switch at
  // the window's foot.
  const WIDTHS = [320, 340, 360, 390, 412, 480, 520, 560, 600, 768];
  for (const locale of ['en-US', 'es-ES']) {
    test(`in ${locale}, the course's buttons overlap none of the page's controls`, () =>
      withBrowser(async ({page}) => {
        await openTitle(page, server.url);
        await page.locator('#voice-switch').waitFor();
        for (const width of WIDTHS) {
          await page.setViewportSize({width, height: 640});
          // Once the page has laid itself out for the new size.
          await page.waitForFunction((width) => document.body.clientWidth === width &&
              document.body.style.height === window.visualViewport.height + 'px', width);
          const boxes = await page.evaluate(() => [...document.querySelectorAll(
              '#history > *, #voice-switch, #touch-keys button, #newcomer')].flatMap((element) =>
            [...element.getClientRects()].map((box) => ({id: element.id || element.textContent,
              left: box.left, right: box.right, top: box.top, bottom: box.bottom}))));
          const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom &&
            b.top < a.bottom;
          for (const [at, box] of boxes.entries()) {
            assert.ok(box.left >= 0 && box.right <= width, `${width} px: ${JSON.stringify(box)} fits`);
            for (const other of boxes.slice(at + 1)) {
              assert.ok(!overlap(box, other),
                  `${width} px: ${JSON.stringify(box)} overlaps ${JSON.stringify(other)}`);
            }
          }
        }
      }, {locale, device: devices['Pixel 5']}));
  }
});
