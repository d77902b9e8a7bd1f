// The game's tones through WebAudio. Browsers start sound only after a key or a click on the
// page. A running context renders silence for as long as it runs, a few thousand times a
// second: from some seconds after its last tone until the next one the sound rests, the context
// suspended by the page, so that the browser's audio thread sleeps.

mergeInto(LibraryManager.library, {
  $PageAudio: {
    context: null,
    gain: null,
    restSeconds: 3,
    resting: false,
    restTimer: 0,

    start: () => {
      document.addEventListener('mousedown', PageAudio.unlock);
      document.addEventListener('touchend', PageAudio.unlock);
    },

    unlock: () => {
      try {
        if (!PageAudio.context) {
          const AudioContext = window.AudioContext || window.webkitAudioContext;
          if (!AudioContext) return;
          PageAudio.context = new AudioContext();
          PageAudio.gain = PageAudio.context.createGain();
          PageAudio.gain.connect(PageAudio.context.destination);
        }
        if (PageAudio.context.state === 'suspended' && !PageAudio.resting) {
          PageAudio.context.resume().catch(() => {});
        }
        PageAudio.restAfter(0);
      } catch (error) {
        PageAudio.context = null;
      }
    },

    // Suspends the context once the tones that end at endSeconds have ended and the seconds of
    // rest have passed, unless a tone or a key comes first.
    restAfter: (endSeconds) => {
      const context = PageAudio.context;
      clearTimeout(PageAudio.restTimer);
      const wait = Math.max(endSeconds - context.currentTime, 0) + PageAudio.restSeconds;
      PageAudio.restTimer = setTimeout(() => {
        if (PageAudio.context !== context || context.state !== 'running') return;
        PageAudio.resting = true;
        context.suspend().catch(() => {});
      }, wait * 1000);
    },

    // A tone wakes the resting sound; its time, stopped meanwhile, goes on from where it was,
    // so the tone plays as soon as the browser has resumed it.
    wake: () => {
      if (!PageAudio.resting) return;
      PageAudio.resting = false;
      PageAudio.context.resume().catch(() => {});
    },
  },

  mecano_audio_now__deps: ['$PageAudio'],
  mecano_audio_now: function() {
    const context = PageAudio.context;
    return context && (context.state === 'running' || PageAudio.resting) ? context.currentTime : -1;
  },

  mecano_audio_tone__deps: ['$PageAudio'],
  mecano_audio_tone: function(freqHz, startSeconds, endSeconds, level) {
    try {
      PageAudio.wake();
      PageAudio.restAfter(endSeconds);
      if (freqHz <= 0) return;  // a pause: silence that the time must still run through
      const context = PageAudio.context;
      const oscillator = context.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = freqHz;
      const gain = context.createGain();
      gain.gain.value = level;
      oscillator.connect(gain);
      gain.connect(PageAudio.gain);
      oscillator.start(startSeconds);
      oscillator.stop(endSeconds);
    } catch (error) {
      // A tone the browser cannot play is not heard; the game goes on.
    }
  },
});
