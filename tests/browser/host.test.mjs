// The page as any web host serves it: under the strict policy that every test's server sends,
// in a folder beside other pages, with each file fetched once on the first visit, a loading bar
// on a slow network, a .wasm labelled with the wrong type, the keys a browser keeps, and a
// complete manifest with the icons the game paints.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync}
  from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {BUILD_DIR, serveBuild, waitForScreen, WEB_DIR, withBrowser, withServer, workerActivated}
  from './harness.mjs';
import {MENU_LINES, TITLE_FIRST_LINE} from './player.mjs';

let server;
before(async () => {
  server = await serveBuild();
});
after(() => server.close());

// Every file the server serves: its path and the bytes of its body as sent.
function recordAnswers(own) {
  const answers = [];
  own.on('answered', (request, bytes) => answers.push({path: new URL(request.url, own.url).pathname, bytes}));
  return answers;
}

function pageFiles() {
  return readdirSync(WEB_DIR).map((name) => ({name, size: statSync(path.join(WEB_DIR, name)).size}));
}

describe('a host', () => {
  // The game in a folder of its own and at the root, beside a page of the host's own.
  for (const folder of ['juego/', '']) {
    test(`with the game at /${folder}: after a visit, the host's other pages are its own`, async () => {
      const root = mkdtempSync(path.join(tmpdir(), 'mecanografia-host-'));
      try {
        mkdirSync(path.join(root, folder), {recursive: true});
        cpSync(WEB_DIR, path.join(root, folder), {recursive: true});
        const other = folder ? 'index.html' : 'otra.html';
        writeFileSync(path.join(root, other), '<!doctype html><title>Otra</title><p>Otra p\u00E1gina</p>');
        await withServer(root, (own) => withBrowser(async ({page}) => {
          await page.goto(own.url + folder);
          await waitForScreen(page, TITLE_FIRST_LINE);
          assert.equal(await workerActivated(page), own.url + folder);

          const answer = await page.goto(own.url + (folder ? '' : other));
          assert.equal(answer.status(), 200);
          assert.equal(await page.locator('p').innerText(), 'Otra p\u00E1gina');
          assert.equal(answer.fromServiceWorker(), false);
          for (const missing of [`${folder}nada`, 'nada/', `${folder}nada.wasm`]) {
            const gone = await page.goto(own.url + missing);
            assert.equal(gone.status(), 404, missing);
          }
          // The game itself still loads from its worker.
          const game = await page.goto(own.url + folder);
          assert.equal(game.fromServiceWorker(), true);
          await waitForScreen(page, TITLE_FIRST_LINE);
        }));
      } finally {
        rmSync(root, {recursive: true, force: true});
      }
    });
  }

  test('the first visit fetches each file once, and the bytes sent are at most the files\' size',
    () => withServer(WEB_DIR, (own) => withBrowser(async ({page}) => {
      // Uncompressed, so that the bytes sent compare with the files' sizes.
      own.prependListener('request', (request) => delete request.headers['accept-encoding']);
      const answers = recordAnswers(own);
      await page.goto(own.url);
      await waitForScreen(page, TITLE_FIRST_LINE);
      await workerActivated(page);
      const files = pageFiles();
      const fetched = new Map();
      for (const {path: name} of answers) fetched.set(name, (fetched.get(name) || 0) + 1);
      for (const {name} of files) {
        if (name === 'index.html' || name === 'sw.js') continue;
        assert.equal(fetched.get('/' + name), 1, `${name} fetched ${fetched.get('/' + name)} times`);
      }
      const sent = answers.reduce((total, answer) => total + answer.bytes, 0);
      const size = files.reduce((total, file) => total + file.size, 0);
      assert.ok(sent <= size * 1.05, `${sent} bytes sent for ${size} bytes of files`);
    })));

  test('shows a loading bar that fills while the game\'s code arrives on a slow network', () =>
    withBrowser(async ({page, context}) => {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 150, downloadThroughput: 1.5e6 / 8, uploadThroughput: 1.5e6 / 8,
      });
      const navigation = page.goto(server.url);
      const partly = await page.waitForFunction(() => {
        const bar = document.getElementById('loading');
        const share = Number(bar && bar.getAttribute('aria-valuenow'));
        return bar && bar.checkVisibility() && share > 0 && share < 100 &&
          getComputedStyle(document.getElementById('loaded')).fill;
      }, null, {polling: 10, timeout: 30000});
      assert.equal(await partly.jsonValue(), 'rgb(85, 85, 255)');
      await navigation;
      await waitForScreen(page, TITLE_FIRST_LINE, {timeout: 30000});
      assert.equal(await page.locator('#loading').isVisible(), false);
    }));

  test('loads a .wasm labelled with the wrong type in one download, with nothing to warn of', () =>
    withServer(WEB_DIR, (own) => withBrowser(async ({page}) => {
      own.prependListener('request', (request, response) => {
        if (!request.url.endsWith('.wasm')) return;
        const writeHead = response.writeHead;
        response.writeHead = (status, headers) =>
          writeHead.call(response, status, {...headers, 'Content-Type': 'application/octet-stream'});
      });
      const answers = recordAnswers(own);
      const messages = [];
      page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
      await page.goto(own.url);
      await waitForScreen(page, TITLE_FIRST_LINE);
      assert.equal(answers.filter((answer) => answer.path.endsWith('.wasm')).length, 1);
      assert.deepEqual(messages, []);
    })));

  test('the browser keeps F5, F6, F11 and F12, while Tab, the cursor keys, Space and Escape stay with the game', () =>
    withBrowser(async ({page}) => {
      await page.goto(server.url);
      await waitForScreen(page, TITLE_FIRST_LINE);
      // Whether the browser's own action for each key was left to happen, seen after the page.
      await page.evaluate(() => {
        window.keysLeft = {};
        window.addEventListener('keydown', (event) => {
          window.keysLeft[event.key] = !event.defaultPrevented;
        });
      });
      await page.keyboard.press('Escape');
      await waitForScreen(page, 'PUNTUACIONES');
      await page.keyboard.press('Tab');
      await page.keyboard.press('ArrowDown');
      const menu = await waitForScreen(page, (s) => s.pixel(93, 72 + 3) !== 0, {what: 'the marker moved'});
      for (const key of ['F5', 'F6', 'F11', 'F12']) await page.keyboard.press(key);
      await page.keyboard.press('Space');
      // Space chose the second line, FRASE MIX: the keys before it reached nothing else.
      await waitForScreen(page, 'Pulsa una tecla cuando est\u00E9s preparado');
      assert.equal(MENU_LINES[1], 'FRASE MIX');
      assert.equal(menu.pixel(93, 56 + 3), 0);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
      assert.deepEqual(await page.evaluate(() => window.keysLeft),
          {Escape: false, Tab: false, ArrowDown: false, F5: true, F6: true, F11: true, F12: true, ' ': true});
    }));

  test('has a complete manifest, and icons and a favicon that are the game\'s own painting', () =>
    withBrowser(async ({page}) => {
      await page.goto(server.url);
      await waitForScreen(page, TITLE_FIRST_LINE);
      const links = await page.evaluate(() => Object.fromEntries(
          [...document.querySelectorAll('link[rel="manifest"], link[rel="icon"], link[rel="apple-touch-icon"]')]
            .map((link) => [link.rel, link.href])));
      const manifest = JSON.parse(await (await fetch(links.manifest)).text());
      assert.equal(manifest.id, './');
      assert.equal(manifest.start_url, './');
      const icons = [
        ...manifest.icons.map((icon) => ({url: new URL(icon.src, links.manifest).href,
          size: Number(icon.sizes.split('x')[0]), maskable: icon.purpose === 'maskable'})),
        {url: links.icon, size: 32, maskable: false},
        {url: links['apple-touch-icon'], size: 180, maskable: false},
      ];
      assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort(),
          ['192x192 any', '512x512 any', '512x512 maskable']);
      const painted = mkdtempSync(path.join(tmpdir(), 'mecanografia-icon-'));
      try {
        for (const icon of icons) {
          const file = path.join(painted, 'icon.png');
          execFileSync(path.join(BUILD_DIR, 'paint-icon'),
              [String(icon.size), file, ...(icon.maskable ? ['maskable'] : [])]);
          const served = Buffer.from(await (await fetch(icon.url)).arrayBuffer());
          assert.ok(served.equals(readFileSync(file)), `${icon.url} is not the painted icon`);
        }
      } finally {
        rmSync(painted, {recursive: true, force: true});
      }
    }));
});
