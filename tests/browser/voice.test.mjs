// The page's voice in a real headless Chromium: what its live region holds in the accessibility
// tree as the game goes, what the browser is asked to say, and the switch kept across a reload.

import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {serveBuild, waitForScreen, withBrowser} from './harness.mjs';
import {openTitle, startPhrase, TITLE_FIRST_LINE} from './player.mjs';

let server;
before(async () => {
  server = await serveBuild();
});
after(() => server.close());

// A browser's page whose window.spoken collects what the page asks the browser to say, with
// its language, instead of saying it.
function withPage(use) {
  return withBrowser(async ({page}) => {
    await page.addInitScript(() => {
      window.spoken = [];
      window.speechSynthesis.speak = (utterance) => {
        window.spoken.push(`${utterance.lang} ${utterance.text}`);
      };
    });
    await use(page);
  });
}

// The live region's lines as the accessibility tree has them.
async function liveLines(page) {
  const snapshot = await page.locator('#voice-live').ariaSnapshot();
  return snapshot.split('\n').map((line) => line.replace(/^\s*- (paragraph|text): ?/, '').trim())
      .filter((line) => line && !line.startsWith('- '));
}

// Waits until the region's last line is the text.
async function waitForLine(page, text) {
  const deadline = Date.now() + 10000;
  let lines = [];
  while (Date.now() < deadline) {
    lines = await liveLines(page);
    if (lines.at(-1) === text) return lines;
    await page.waitForTimeout(30);
  }
  throw new Error(`the live region never ended with ${JSON.stringify(text)}: ${JSON.stringify(lines)}`);
}

const LETTER_NAMES = {s: 'ese', t: 'te', d: 'de', f: 'efe', n: 'ene', l: 'ele', e: 'e', a: 'a',
  c: 'ce', p: 'pe', m: 'eme', b: 'be', g: 'ge', h: 'hache', i: 'i', j: 'jota', k: 'ka', o: 'o',
  q: 'cu', r: 'erre', u: 'u', v: 'uve', w: 'uve doble', x: 'equis', y: 'i griega', z: 'zeta'};

describe('the voice', () => {
  test('the live region reads the menu, the phrase and the character a wrong key missed', () =>
    withPage(async (page) => {
      await openTitle(page, server.url);
      const region = page.locator('#voice-live');
      assert.equal(await region.getAttribute('aria-live'), 'polite');
      assert.equal(await region.getAttribute('lang'), 'es');
      await waitForLine(page, 'DE DOVU ZOZE');
      await page.keyboard.press('Enter');
      await waitForLine(page, 'Frase simple, 1 de 6');
      await page.keyboard.press('ArrowDown');
      await waitForLine(page, 'Frase mix, 2 de 6');
      await page.keyboard.press('ArrowUp');
      await waitForLine(page, 'Frase simple, 1 de 6');
      assert.equal(await page.locator('#screen').getAttribute('aria-label'),
          'The game\'s screen: Frase simple, 1 de 6');
      await page.keyboard.press('Enter');
      const phrase = await startPhrase(page);
      await waitForLine(page, phrase);
      // A wrong key, then the same key again: the name is read again.
      const first = phrase[0];
      const wrong = first === 'q' ? 'z' : 'q';
      const name = LETTER_NAMES[first.toLowerCase()] + (first === first.toLowerCase() ? '' : ' may\u00FAscula');
      await page.keyboard.press(wrong);
      await waitForLine(page, name);
      await page.keyboard.press(wrong);
      await waitForLine(page, name);
      // The canvas' label names the exercise by its phrase still.
      assert.equal(await page.locator('#screen').getAttribute('aria-label'),
          `The game's screen: ${phrase}`);
      // A right key is not read back.
      await page.keyboard.press(first);
      await waitForScreen(page, (screen) => screen.row(1).indexOf('\u2193') === 1);
      assert.deepEqual((await liveLines(page)).slice(-1), [name]);
      // The voice is off: the browser was asked to say nothing.
      assert.deepEqual(await page.evaluate(() => window.spoken), []);
    }));

  test('the switch and F3 turn the speech on and off, and the choice survives a reload', () =>
    withPage(async (page) => {
      await openTitle(page, server.url);
      const toggle = page.locator('#voice-switch input');
      assert.equal(await toggle.isChecked(), false);
      await page.keyboard.press('F3');
      await waitForLine(page, 'Voz activada');
      assert.equal(await toggle.isChecked(), true);
      assert.equal(await page.evaluate(() => localStorage.getItem('mecanografia-voz')), 'activada\n');

      await page.reload();
      await waitForScreen(page, TITLE_FIRST_LINE);
      await waitForLine(page, 'DE DOVU ZOZE');
      assert.equal(await toggle.isChecked(), true);
      assert.deepEqual(await page.evaluate(() => window.spoken), [
        'es-ES BIENVENIDOS AL CURSO DE MECANOGRAF\u00EDA',
        'es-ES DE DOVU ZOZE',
      ]);
      // The switch under the canvas is the same as F3.
      await toggle.click();
      await waitForLine(page, 'Voz desactivada');
      assert.equal(await toggle.isChecked(), false);
      await page.keyboard.press('Enter');
      await waitForLine(page, 'Frase simple, 1 de 6');
      assert.deepEqual((await page.evaluate(() => window.spoken)).slice(-1), ['es-ES Voz desactivada']);
      await page.reload();
      await waitForScreen(page, TITLE_FIRST_LINE);
      assert.equal(await toggle.isChecked(), false);
    }));
});
