// The page's side of its voice (see page_voice.h): an off-screen live region that screen
// readers read, the canvas' label, speech through the Web Speech API, and the page's switch
// under the canvas, which shows the voice's choice kept in the browser's storage (choice.js).

mergeInto(LibraryManager.library, {
  $PageVoice__deps: ['$PageKinds', '$PageQueue', '$PageFocus', '$PageChoice'],
  $PageVoice: {
    region: null,
    toggle: null,
    choiceName: 'voz',  // kVoiceChoiceName of page_voice.h
    pending: [],        // texts for the live region not yet shown, oldest first
    screenLabel: null,  // the canvas' own label, in the page's language, before the voice's
    // How many lines the region keeps: enough for a screen said line by line.
    mostLines: 12,

    // The live region is made on first use, so that the page's markup needs none for it; the
    // switch is the page's own control (index.html), in the page's language like its other
    // lines, shown once the game that hears it has started, with the choice kept then and every
    // one the game keeps after.
    start: () => {
      if (PageVoice.region) return;
      const region = document.createElement('div');
      region.id = 'voice-live';
      region.lang = 'es';
      region.setAttribute('aria-live', 'polite');
      region.setAttribute('aria-atomic', 'false');
      region.setAttribute('aria-relevant', 'additions');
      // Off the screen, still read: a region that is hidden is not.
      const style = region.style;
      style.position = 'absolute';
      style.left = '-10000px';
      style.width = '1px';
      style.height = '1px';
      style.overflow = 'hidden';
      document.body.appendChild(region);
      PageVoice.region = region;

      const label = document.getElementById('voice-switch');
      const toggle = label.querySelector('input');
      toggle.checked = PageVoice.isOn(PageChoice.load(PageVoice.choiceName));
      PageChoice.watch(PageVoice.choiceName, (text) => {
        toggle.checked = PageVoice.isOn(text);
      });
      // The switch is the game's F3, so that the game, which keeps the choice, hears of it.
      toggle.addEventListener('change', () => {
        PageQueue.pushKey('F3');
        PageFocus.focus();
      });
      label.hidden = false;
      PageVoice.toggle = toggle;
    },

    // Each text is a new line, so that a text said again is read again; a line that cuts short
    // what was being said replaces the lines before it, and the first of a new picture names
    // the screen in the canvas' label, after the label's own words. Lines that go are not read.
    // The page's document is changed only once the game has given the browser its turn, so
    // that the voice never lengthens the game's own run between two rests.
    announce: (text, kind) => {
      PageVoice.pending.push({text, kind});
      if (PageVoice.pending.length === 1) setTimeout(PageVoice.flush, 0);
    },

    flush: () => {
      const pending = PageVoice.pending;
      PageVoice.pending = [];
      for (const line of pending) PageVoice.show(line.text, line.kind);
    },

    show: (text, kind) => {
      PageVoice.start();
      const line = document.createElement('p');
      line.textContent = text;
      if (kind !== PageKinds.kSpeechQueued) {
        PageVoice.region.replaceChildren(line);
        const canvas = document.getElementById('screen');
        if (kind === PageKinds.kSpeechNewPicture && canvas) {
          if (PageVoice.screenLabel === null) {
            PageVoice.screenLabel = canvas.getAttribute('aria-label') || '';
          }
          canvas.setAttribute('aria-label', PageVoice.screenLabel + ': ' + text);
        }
      } else {
        PageVoice.region.appendChild(line);
        while (PageVoice.region.childNodes.length > PageVoice.mostLines) {
          PageVoice.region.removeChild(PageVoice.region.firstChild);
        }
      }
    },

    say: (text, interrupting) => {
      const synthesis = window.speechSynthesis;
      if (!synthesis || typeof SpeechSynthesisUtterance === 'undefined') return;
      try {
        if (interrupting) synthesis.cancel();
        const utterance = new SpeechSynthesisUtterance(text);
        utterance.lang = 'es-ES';
        synthesis.speak(utterance);
      } catch (error) {
        // A browser without speech leaves the live region to the screen reader.
      }
    },

    // Whether the kept choice is the voice's word for on, with its line end.
    isOn: (choice) => choice === 'activada\n',
  },

  mecano_voice_announce__deps: ['$PageVoice'],
  mecano_voice_announce: function(text, kind) {
    PageVoice.announce(UTF8ToString(text), kind);
  },

  mecano_voice_say__deps: ['$PageVoice'],
  mecano_voice_say: function(text, interrupting) {
    PageVoice.say(UTF8ToString(text), interrupting !== 0);
  },
});
