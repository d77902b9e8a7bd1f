// The game's start and end on the page: each part of the page takes its events from the start;
// at the end the page stops taking input and offers to start again.
//
// The page's JavaScript is one library for each of its parts, each an object of its own
// ($PageName) that names the parts it uses in its __deps. Emscripten gives each entry point
// that the game's code calls its C name, and it can do so only to a `function` expression:
// everything else is written with `const`, `let` and arrow functions. Nothing is destructured:
// the build's pass that removes unused code takes destructuring declarations for unused ones.

mergeInto(LibraryManager.library, {
  // The key names that keydown events deliver ('\n' between them), and how many inputs may wait
  // before more are dropped.
  mecano_page_start__deps: ['$PageQueue', '$PageRest', '$PagePicture', '$PageText',
                            '$PageKeyboard', '$PageComposition', '$PageFocus', '$PageTaps',
                            '$PageAudio', '$PageLayout'],
  mecano_page_start: function(keyNames, capacity) {
    PageQueue.capacity = capacity;
    PageRest.start();
    PagePicture.start();
    PageText.start();
    const field = PageText.field;
    PageKeyboard.start(field, UTF8ToString(keyNames).split('\n').filter(Boolean));
    PageComposition.start(field);
    PageAudio.start();
    PageFocus.start();
    PageTaps.start();
    PageLayout.start();
    PageFocus.focus();
  },

  mecano_page_end__deps: ['$PageQueue', '$PageText', '$PagePicture'],
  mecano_page_end: function() {
    PageQueue.ended = true;
    PageText.field.blur();
    PagePicture.canvas.classList.add('ended');
    document.getElementById('ended').hidden = false;
    document.getElementById('again').focus({preventScroll: true});
  },
});
