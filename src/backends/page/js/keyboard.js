// Keys without a character, as keydown events name them; the browser's own action for them
// (moving the focus, scrolling, reloading) does not happen. Keys with Ctrl, Alt or Meta stay
// the browser's, and so does every key while an input method composes.

mergeInto(LibraryManager.library, {
  $PageKeyboard__deps: ['$PageQueue', '$PageTaps', '$PageAudio'],
  $PageKeyboard: {
    keyNames: null,  // the names of the keys that are the game's

    start: (field, keyNames) => {
      PageKeyboard.keyNames = new Set(keyNames);
      field.addEventListener('keydown', PageKeyboard.onKeyDown);
    },

    // The sound is unlocked before the key goes to the game, so that the key's own tone plays.
    onKeyDown: (event) => {
      PageAudio.unlock();
      if (PageQueue.ended || event.isComposing || event.keyCode === 229) return;
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      if (!PageKeyboard.keyNames.has(event.key)) return;
      event.preventDefault();
      PageTaps.pushKey(event.key);
    },
  },
});
