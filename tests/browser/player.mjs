// Playing the page as a player does: through the menus, the ready prompt and the phrase, and
// reading what the game shows back off the canvas.

import assert from 'node:assert/strict';

import {waitForScreen} from './harness.mjs';

export const TITLE_FIRST_LINE = 'BIENVENIDOS AL CURSO DE MECANOGRAF\u00EDA';
export const MENU_LINES = ['FRASE SIMPLE', 'FRASE MIX', 'EL RETO', 'NEFA COMBATE', 'PUNTUACIONES', 'SALIR'];
// Between keys: a little more than the click of a right key lasts, as a quick typist types.
export const KEY_DELAY_MS = 35;

export async function openTitle(page, url) {
  await page.goto(url);
  return waitForScreen(page, TITLE_FIRST_LINE);
}

// From the title to a menu line, by the cursor keys, chosen with Enter.
export async function chooseFromMenu(page, line) {
  await waitForScreen(page, 'PUNTUACIONES');
  for (let down = MENU_LINES.indexOf(line); down > 0; --down) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
}

// The phrase of an exercise, once the "ready" prompt has been answered: row 2 up to where the
// challenge's score begins, with the arrow over its first character.
export async function startPhrase(page) {
  await waitForScreen(page, 'Pulsa una tecla cuando est\u00E9s preparado');
  await page.keyboard.press('Enter');
  const screen = await waitForScreen(page, (s) => arrowColumn(s) === 1 && s.character(2, 1) !== ' ',
      {what: 'a phrase'});
  return screen.text(2, 1, 59).trimEnd();
}

// A FRASE SIMPLE phrase of more than the given number of characters, from the title at the
// page's address: the phrases are chosen at random, and a few are short.
export async function startPhraseLongerThan(page, url, characters) {
  for (;;) {
    await openTitle(page, url);
    await page.keyboard.press('Enter');
    await chooseFromMenu(page, 'FRASE SIMPLE');
    const phrase = await startPhrase(page);
    if ([...phrase].length > characters) return phrase;
  }
}

// Where the arrow over the phrase stands: over the next character to type.
export function arrowColumn(screen) {
  return screen.row(1).indexOf('\u2193') + 1;
}

// The four lines of a statistics screen, as numbers.
export function statistics(screen) {
  const find = (pattern) => {
    for (let row = 1; row <= screen.rows; ++row) {
      const match = screen.row(row).match(pattern);
      if (match) return Number(match[1]);
    }
    throw new Error(`no ${pattern} on the screen:\n${screen}`);
  };
  return {
    seconds: find(/Tiempo empleado:\s+([\d.]+) segundos/),
    keysPerMinute: find(/Pulsaciones por minuto:\s+(\d+)/),
    correctPerMinute: find(/Pulsaciones correctas por minuto:\s+(\d+)/),
    effectiveness: find(/Efectividad:\s+(\d+) %/),
  };
}

// Keys per minute as the game rounds them, for a time shown to a tenth of a second.
export function perMinuteRange(keys, shownSeconds) {
  return [Math.floor((60 * keys) / (shownSeconds + 0.05)),
    Math.floor((60 * keys) / Math.max(shownSeconds - 0.05, 0.01))];
}

// The table "MAESTROS DEL TECLEO": score and name of each of the five lines.
export function tableEntries(screen) {
  assert.equal(screen.text(1, 11, 19), 'MAESTROS DEL TECLEO', String(screen));
  return [8, 10, 12, 14, 16].map((row) => [screen.text(row, 15, 5).trim(), screen.text(row, 23, 11).trim()]);
}


// "EL RETO" from the main menu to its high-score table: the name, then each of the 32 phrases
// typed by typeText, every one without a mistake. Gives the statistics of every phrase.
export async function playChallenge(page, name, typeText) {
  await chooseFromMenu(page, 'EL RETO');
  await waitForScreen(page, 'NOMBRE');
  await typeText(name);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'correcto?');
  await page.keyboard.type('s');
  const shown = [];
  for (let number = 1; number <= 32; ++number) {
    const phrase = await startPhrase(page);
    await typeText(phrase);
    await waitForScreen(page, 'Pega un teclazo');
    await page.keyboard.press('Enter');
    const figures = statistics(await waitForScreen(page, 'Efectividad'));
    assert.equal(figures.effectiveness, 100, `phrase ${number}: ${phrase}`);
    shown.push({phrase, ...figures});
    if (number < 32) await page.keyboard.press('Enter');
  }
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'CALIFICACION GLOBAL');
  await page.keyboard.press('Enter');
  return shown;
}
