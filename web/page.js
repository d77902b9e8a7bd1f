// What the page does before and around the game's code: the loading bar while the game's
// WebAssembly arrives, the service worker that keeps the game for playing without the network,
// and the button that starts the game again after its end.
'use strict';

// The game's code is read here rather than by the game's loader, so that the bar can count its
// bytes as they arrive, and so that a host which labels the file with the wrong type still
// serves it in one download: the bytes are compiled as WebAssembly whatever the label says.
// The game's loader takes its settings from the page's global Module.
window.Module = {
  instantiateWasm: (imports, receiveInstance) => {
    const code = document.getElementById('game-code');
    const size = Number(code.dataset.size) || 0;
    const bar = document.getElementById('loading');
    const loaded = document.getElementById('loaded');
    // The bar's inside: its frame's width less the frame's line.
    const full = Number(bar.querySelector('rect').getAttribute('width')) - 2;
    const show = (received) => {
      const share = size > 0 ? Math.min(1, received / size) : 0;
      loaded.setAttribute('width', String(full * share));
      bar.setAttribute('aria-valuenow', String(Math.floor(100 * share)));
    };
    fetch(code.href, {credentials: 'same-origin'}).then((response) => {
      if (!response.ok) throw new Error('the game\'s code answered ' + response.status);
      let received = 0;
      const counted = response.body.pipeThrough(new TransformStream({
        transform: (chunk, controller) => {
          received += chunk.byteLength;
          show(received);
          controller.enqueue(chunk);
        },
      }));
      const wasm = new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
      return WebAssembly.instantiateStreaming(wasm, imports);
    }).then((result) => {
      bar.classList.add('done');
      receiveInstance(result.instance, result.module);
    }).catch((error) => {
      bar.classList.add('done');
      console.error('The game could not be loaded: ' + error.message);
    });
    return {};
  },
};

document.addEventListener('DOMContentLoaded', () => {
  document.getElementById('again').addEventListener('click', () => {
    window.location.reload();
  });
});

// After one visit the page loads and plays without the network. Every visit looks for a new
// build, which serves from the next visit after this build's pages are closed.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js', {scope: './'}).then((registration) =>
      registration.update()).catch(() => {});
  });
}
