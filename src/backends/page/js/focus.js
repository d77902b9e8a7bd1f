// The keyboard's focus, kept in the hidden text field. A click anywhere gives it back to the
// field, inside the tap's or click's own handler, where a phone opens its keyboard for it.
//
// A text field with the focus blinks its caret, and every blink is a new frame of the page.
// While no key comes for a while, a keyboard with keys of its own leaves the focus on the
// canvas, which has no caret; the next key gives it back to the field, before the key's text
// goes anywhere. A phone's keyboard would close without the field: it keeps it.

mergeInto(LibraryManager.library, {
  $PageFocus__deps: ['$PageQueue', '$PageText', '$PageComposition', '$PagePicture',
                     '$PageKeyboard'],
  $PageFocus: {
    restSeconds: 4,
    restTimer: 0,

    start: () => {
      PageText.field.addEventListener('keydown', PageFocus.restLater);
      PagePicture.canvas.addEventListener('keydown', PageFocus.onRestingKey);
      // A click keeps the focus where it is, but on a link or once the game has ended.
      document.addEventListener('mousedown', (event) => {
        if (!PageQueue.ended && !event.target.closest('a')) event.preventDefault();
      });
      document.addEventListener('click', PageFocus.focus);
      window.addEventListener('focus', PageFocus.focus);
    },

    focus: () => {
      if (!PageQueue.ended) PageText.field.focus({preventScroll: true});
      PageFocus.restLater();
    },

    restLater: () => {
      clearTimeout(PageFocus.restTimer);
      if (PageQueue.ended || window.matchMedia('(pointer: coarse)').matches) return;
      PageFocus.restTimer = setTimeout(() => {
        if (!PageQueue.ended && !PageComposition.composing &&
            document.activeElement === PageText.field) {
          PagePicture.canvas.focus({preventScroll: true});
        }
      }, PageFocus.restSeconds * 1000);
    },

    onRestingKey: (event) => {
      if (PageQueue.ended || document.activeElement !== PagePicture.canvas) return;
      PageFocus.focus();
      PageKeyboard.onKeyDown(event);
    },
  },
});
