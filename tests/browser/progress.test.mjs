// The phrase history in the page: kept in the browser's storage across a reload, shown by the
// "Tu progreso" button as F2 shows it, saved as the same bytes by the download link, and kept
// whole when two tabs add their records at once.

import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {after, before, describe, test} from 'node:test';

import {readScreen, serveBuild, storedFile, waitForScreen, withBrowser} from './harness.mjs';
import {chooseFromMenu, openTitle, startPhrase} from './player.mjs';

const HEADER = 'Fecha,Ejercicio,Frase,Segundos,Pulsaciones,Correctas,Pulsaciones por minuto,' +
  'Correctas por minuto,Efectividad,Rival por minuto,Ganador,Final,Teclas esperadas,' +
  'Teclas pulsadas,Puntuacion,Texto\r\n';

let server;
before(async () => {
  server = await serveBuild();
});
after(() => server.close());

// FRASE SIMPLE from the title: the phrase typed whole, up to the question after its statistics.
async function playSimplePhrase(page) {
  await openTitle(page, server.url);
  await page.keyboard.press('Enter');
  await chooseFromMenu(page, 'FRASE SIMPLE');
  const phrase = await startPhrase(page);
  await page.keyboard.type(phrase, {delay: 35});
  await waitForScreen(page, 'Pega un teclazo');
  await page.keyboard.press('Enter');
  await waitForScreen(page, '\u00BFContinuamos (s/n)?');
  return phrase;
}

// The records of the stored history, its header checked and left off.
function recordsOf(stored) {
  assert.ok(stored && stored.startsWith(HEADER), `the history starts with its header: ${stored}`);
  return stored.slice(HEADER.length).split('\r\n').filter(Boolean);
}

describe('the phrase history', () => {
  test('survives a reload, and the button shows it as F2 does and gives the screen back', () =>
    withBrowser(async ({page}) => {
      await playSimplePhrase(page);
      const records = recordsOf(await storedFile(page, 'progreso.csv'));
      assert.equal(records.length, 1);
      assert.match(records[0], /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d,FRASE SIMPLE,\d+,/);

      await page.reload();
      await waitForScreen(page, 'BIENVENIDOS');
      await page.keyboard.press('Enter');
      const menu = await waitForScreen(page, 'PUNTUACIONES');
      await page.locator('#history-open').click();
      const progress = await waitForScreen(page, 'TU PROGRESO');
      assert.ok(progress.has('Frases escritas: 1'), String(progress));
      await page.keyboard.press('x');
      const back = await waitForScreen(page, (screen) => !screen.has('TU PROGRESO'),
          {what: 'the menu again'});
      assert.deepEqual(back.pixels, menu.pixels);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
    }));

  test('the download link saves the same bytes as the browser keeps', () =>
    withBrowser(async ({page}) => {
      await playSimplePhrase(page);
      const stored = await storedFile(page, 'progreso.csv');
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.locator('#history-save').click(),
      ]);
      assert.equal(download.suggestedFilename(), 'progreso.csv');
      const saved = readFileSync(await download.path());
      assert.deepEqual(saved, Buffer.from(stored, 'latin1'));
    }));

  test('two tabs that end their phrases at once both keep their records', () =>
    withBrowser(async ({context, page}) => {
      const other = await context.newPage();
      await Promise.all([playSimplePhrase(page), playSimplePhrase(other)]);
      const records = recordsOf(await storedFile(page, 'progreso.csv'));
      assert.equal(records.length, 2, records.join('\n'));
      await other.close();
      assert.ok(await readScreen(page));
    }));
});
