// The page on a phone, as Playwright's device description of one gives it (its screen, touch,
// user agent), upright and on its side: the menus chosen by taps alone, a phrase typed as a
// phone's keyboard types it, and the picture legible where it is shown smaller than its size.

import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {devices} from 'playwright-core';

import {characterOfCode, GLYPH_CODES_16, glyph16, PALETTE, readScreen, serveBuild, waitForScreen,
  withBrowser} from './harness.mjs';
import {arrowColumn, MENU_LINES, statistics, TITLE_FIRST_LINE} from './player.mjs';

const PHONES = {portrait: devices['Pixel 5'], landscape: devices['Pixel 5 landscape']};
// The text rows of the menus' lines: the main menu's from y 56, the difficulty menu's from 80.
const MAIN_MENU_Y = [56, 72, 88, 104, 120, 136];
const DIFFICULTY_Y = [80, 96, 112];
const READY = 'Pulsa una tecla cuando est\u00E9s preparado';

let server;
before(async () => {
  server = await serveBuild();
});
after(() => server.close());

// A Spanish learner's phone, whose page speaks Spanish.
function withPhone(device, use) {
  return withBrowser(use, {device, locale: 'es-ES'});
}

// A tap where the picture shows the game's pixel x, y (of 320 x 200).
async function tapPicture(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  await page.touchscreen.tap(box.x + (x / 320) * box.width, box.y + (y / 200) * box.height);
}

// The line of a menu the marker points at, by the inside of the arrow's shaft: the main menu's
// arrow is at x 90, the difficulty menu's 15 pixels to the left.
function markedLine(screen, lines, shift) {
  return lines.findIndex((y) => screen.pixel(93 - shift, y + 3) !== 0);
}

async function tapToLine(page, lines, shift, line) {
  await tapPicture(page, 160, lines[line] + 4);
  return waitForScreen(page, (s) => markedLine(s, lines, shift) === line,
      {what: `the marker on line ${line + 1}`});
}

// From the title, by taps: the title, then a line of the main menu, chosen by a second tap.
async function tapToMenuLine(page, line) {
  await page.goto(server.url);
  await waitForScreen(page, TITLE_FIRST_LINE);
  await tapPicture(page, 160, 100);
  await waitForScreen(page, 'PUNTUACIONES');
  if (line > 0) await tapToLine(page, MAIN_MENU_Y, 0, line);
  await tapPicture(page, 160, MAIN_MENU_Y[line] + 4);
}

for (const [orientation, device] of Object.entries(PHONES)) {
  describe(`a phone held ${orientation}`, () => {
    test('chooses every line of the main menu and every difficulty by taps', () =>
      withPhone(device, async ({page}) => {
        const outcomes = [
          () => waitForScreen(page, READY),
          () => waitForScreen(page, READY),
          () => waitForScreen(page, 'NOMBRE'),
          null,
          () => waitForScreen(page, 'MAESTROS DEL TECLEO'),
          () => page.locator('#ended').waitFor(),
        ];
        for (const [line, outcome] of outcomes.entries()) {
          if (!outcome) continue;
          await tapToMenuLine(page, line);
          await outcome();
        }
        assert.equal(await page.locator('#ended p').innerText(), 'Fin del juego');

        for (const difficulty of DIFFICULTY_Y.keys()) {
          await tapToMenuLine(page, MENU_LINES.indexOf('NEFA COMBATE'));
          await waitForScreen(page, 'TENGO UNA HERNIA');
          if (difficulty > 0) await tapToLine(page, DIFFICULTY_Y, 15, difficulty);
          await tapPicture(page, 160, DIFFICULTY_Y[difficulty] + 4);
          await waitForScreen(page, READY);
        }
      }));

    test('types a phrase letter by letter and in words, as a phone\'s keyboard does', () =>
      withPhone(device, async ({page, context}) => {
        await tapToMenuLine(page, 0);
        await waitForScreen(page, READY);
        // The keyboard opens for a tap on the picture; Intro is one of the page's own keys.
        assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
        await page.getByRole('button', {name: 'Intro'}).tap();
        const shown = await waitForScreen(page, (s) => arrowColumn(s) === 1 && s.character(2, 1) !== ' ',
            {what: 'a phrase'});
        const phrase = shown.text(2, 1, 59).trimEnd();
        // Half letter by letter, up to a space where the phrase has one after its middle.
        const space = phrase.indexOf(' ', phrase.length / 2);
        const half = space > 0 ? space : Math.floor(phrase.length / 2);
        // Each letter once the one before it is taken, as a player types on a phone.
        for (const [index, character] of [...phrase.slice(0, half)].entries()) {
          await page.keyboard.insertText(character);
          await waitForScreen(page, (s) => arrowColumn(s) === index + 2, {what: `"${character}" typed`});
        }

        // The rest as words that an input method composes and then commits: the game sees
        // each letter as the word grows.
        const cdp = await context.newCDPSession(page);
        let typed = half;
        for (const word of phrase.slice(half).split(/(?<= )/)) {
          for (let length = 1; length < word.length; ++length) {
            await cdp.send('Input.imeSetComposition',
                {text: word.slice(0, length), selectionStart: length, selectionEnd: length});
          }
          await waitForScreen(page, (s) => arrowColumn(s) === typed + word.length,
              {what: `"${word.slice(0, -1)}" typed as it was composed`});
          await cdp.send('Input.insertText', {text: word});
          typed += word.length;
        }
        await waitForScreen(page, 'Pega un teclazo');
        await page.getByRole('button', {name: 'Intro'}).tap();
        const figures = statistics(await waitForScreen(page, 'Efectividad'));
        assert.equal(figures.effectiveness, 100, phrase);
      }));
  });
}

// Brightness of a 0xRRGGBB colour, or of red, green and blue bytes.
function luma(red, green, blue) {
  if (green === undefined) return luma(red >> 16, (red >> 8) & 0xff, red & 0xff);
  return 0.299 * red + 0.587 * green + 0.114 * blue;
}

// The picture as the phone's screen shows it: the canvas's part of a screenshot, as brightness,
// decoded in a blank page of the browser's (the game's own page allows no data addresses).
async function shownPicture(page) {
  const png = (await page.locator('#screen').screenshot()).toString('base64');
  const blank = await page.context().newPage();
  return blank.evaluate(async (png) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const rgba = context.getImageData(0, 0, image.width, image.height).data;
    const luma = [];
    for (let i = 0; i < rgba.length; i += 4) luma.push(0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2]);
    return {width: image.width, height: image.height, luma};
  }, png).finally(() => blank.close());
}

// Which character a text cell of the game's picture reads as, where it is shown smaller: the
// glyph whose picture, with the cell's neighbours as they are and shrunk by averaging what each
// shown pixel covers, is nearest to what is shown.
function readShrunkCell(native, shown, row, column) {
  const sx = native.width / shown.width;
  const sy = native.height / shown.height;
  const x0 = (column - 1) * 8;
  const y0 = (row - 1) * 16;
  const truth = native.character(row, column);
  const colours = new Set();
  for (let y = y0; y < y0 + 16; ++y) for (let x = x0; x < x0 + 8; ++x) colours.add(native.pixel(x, y));
  const code = characterOfCode.indexOf(truth);
  const rows = glyph16(code);
  let ink = null;
  let paper = null;
  for (let y = 0; y < 16; ++y) {
    for (let x = 0; x < 8; ++x) {
      const colour = native.pixel(x0 + x, y0 + y);
      if (rows[y] & (0x80 >> x)) ink = colour; else paper = colour;
    }
  }
  const overlap = (p, start, end) => Math.max(0, Math.min(p + 1, end) - Math.max(p, start));
  const first = [Math.floor(x0 / sx), Math.floor(y0 / sy)];
  const last = [Math.ceil((x0 + 8) / sx) - 1, Math.ceil((y0 + 16) / sy) - 1];
  let best = null;
  for (const candidate of GLYPH_CODES_16) {
    const glyph = glyph16(candidate);
    const value = (x, y) => {
      if (x < x0 || x >= x0 + 8 || y < y0 || y >= y0 + 16) return luma(PALETTE[native.pixel(x, y)]);
      return luma(PALETTE[glyph[y - y0] & (0x80 >> (x - x0)) ? ink : paper]);
    };
    let error = 0;
    for (let oy = first[1]; oy <= last[1]; ++oy) {
      for (let ox = first[0]; ox <= last[0]; ++ox) {
        let sum = 0;
        for (let y = Math.floor(oy * sy); y < (oy + 1) * sy; ++y) {
          for (let x = Math.floor(ox * sx); x < (ox + 1) * sx; ++x) {
            sum += overlap(x, ox * sx, (ox + 1) * sx) * overlap(y, oy * sy, (oy + 1) * sy) * value(x, y);
          }
        }
        error += (sum / (sx * sy) - shown.luma[oy * shown.width + ox]) ** 2;
      }
    }
    if (!best || error < best.error) best = {error, character: characterOfCode[candidate]};
  }
  return colours.size === 1 ? ' ' : best.character;
}

describe('a phone', () => {
  test('of a low density shows the phrase smaller than its size with every letter legible', () =>
    withPhone({...PHONES.portrait, deviceScaleFactor: 1}, async ({page}) => {
      // Read at the picture's own size (a phone held on its side, wide enough), then shown
      // smaller than it, upright.
      await page.setViewportSize({width: 800, height: 700});
      await tapToMenuLine(page, 0);
      await waitForScreen(page, READY);
      await page.getByRole('button', {name: 'Intro'}).tap();
      const native = await waitForScreen(page, (s) => arrowColumn(s) === 1 && s.character(2, 1) !== ' ',
          {what: 'a phrase'});
      const phrase = native.text(2, 1, 59).trimEnd();
      await page.setViewportSize(PHONES.portrait.viewport);
      await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width < 640);
      const shown = await shownPicture(page);
      assert.ok(shown.width < 640 && shown.width > 300, `shown ${shown.width} pixels wide`);
      let read = '';
      for (let column = 1; column <= phrase.length; ++column) read += readShrunkCell(native, shown, 2, column);
      assert.equal(read, phrase);
    }));

  test('a tap in a phrase, many taps at once and a turn of the phone type nothing', () =>
    withPhone(PHONES.portrait, async ({page}) => {
      await tapToMenuLine(page, 0);
      await waitForScreen(page, READY);
      await page.getByRole('button', {name: 'Intro'}).tap();
      const shown = await waitForScreen(page, (s) => arrowColumn(s) === 1 && s.character(2, 1) !== ' ',
          {what: 'a phrase'});
      const phrase = shown.text(2, 1, 59).trimEnd();
      for (const character of phrase.slice(0, 3)) await page.keyboard.insertText(character);
      await waitForScreen(page, (s) => arrowColumn(s) === 4, {what: 'three keys typed'});
      for (let tap = 0; tap < 5; ++tap) await tapPicture(page, 20 + tap * 60, 20 + tap * 30);
      await page.setViewportSize(PHONES.landscape.viewport);
      await page.keyboard.insertText(phrase[3]);
      const after = await waitForScreen(page, (s) => arrowColumn(s) === 5, {what: 'the fourth key'});
      assert.equal(after.text(2, 1, 59).trimEnd(), phrase);
      const box = await page.locator('#screen').boundingBox();
      assert.ok(box.height <= PHONES.landscape.viewport.height, `the picture fits: ${JSON.stringify(box)}`);
      assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, JSON.stringify(box));
    }));
});
