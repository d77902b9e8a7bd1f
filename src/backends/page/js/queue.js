// The inputs that wait for the game to take them: key names, typed characters and pieces of
// text, oldest first. Each input ends the game's rest; once the game has ended, none is taken.

mergeInto(LibraryManager.library, {
  $PageQueue__deps: ['$PageKinds', '$PageRest'],
  $PageQueue: {
    inputs: [],
    capacity: 0,  // the most inputs that may wait; more are dropped
    ended: false,
    // The most characters of one piece of text, which the game reads into 64 bytes of UTF-8.
    pieceLength: 15,
    // One more character of text that came at once than the game keeps, so that the game sees
    // the cut and says so; the rest is never queued.
    mostText: 100001,

    push: (kind, text) => {
      if (PageQueue.inputs.length >= PageQueue.capacity) return;
      PageQueue.inputs.push({kind, text});
      PageRest.interrupt();
    },

    pushKey: (name) => {
      PageQueue.push(PageKinds.kInputKeyName, name);
    },

    pushText: (text) => {
      // A composed character may come as a letter and a combining accent.
      const characters = Array.from(text.normalize('NFC'));
      if (characters.length === 1) {
        PageQueue.push(PageKinds.kInputCharacter, characters[0]);
        return;
      }
      // All of it, in order, past the key buffer's capacity: the game feeds it as it makes room.
      const kept = characters.slice(0, PageQueue.mostText);
      for (let at = 0; at < kept.length; at += PageQueue.pieceLength) {
        PageQueue.inputs.push({
          kind: PageKinds.kInputPiece,
          text: kept.slice(at, at + PageQueue.pieceLength).join(''),
        });
      }
      PageRest.interrupt();
    },
  },

  mecano_page_next_input__deps: ['$PageQueue', '$PageKinds'],
  mecano_page_next_input: function(text, size) {
    const input = PageQueue.inputs.shift();
    if (!input) return PageKinds.kInputNone;
    stringToUTF8(input.text, text, size);
    return input.kind;
  },
});
