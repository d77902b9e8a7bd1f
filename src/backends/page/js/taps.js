// Taps on the picture and the page's own keys under it. On the title a tap is a key; in a menu
// it moves the marker to the line tapped, one cursor key a line, and on the marked line it is
// Enter, so that the marker moves, sounds and waits as for the keys. Elsewhere it only gives
// the focus.

mergeInto(LibraryManager.library, {
  $PageTaps__deps: ['$PageKinds', '$PageQueue', '$PagePicture'],
  $PageTaps: {
    target: null,  // see mecano_page_touch

    start: () => {
      PageTaps.target = {kind: PageKinds.kTapNothing, first: 0, last: 0, step: 0, marker: 0};
      PagePicture.canvas.addEventListener('click', PageTaps.onTap);
      for (const button of document.querySelectorAll('#touch-keys button')) {
        button.addEventListener('click', () => PageTaps.pushKey(button.dataset.key));
      }
    },

    onTap: (event) => {
      const target = PageTaps.target;
      const frame = PagePicture.frame;
      if (PageQueue.ended || target.kind === PageKinds.kTapNothing || !frame) return;
      if (target.kind === PageKinds.kTapAnyKey) {
        target.kind = PageKinds.kTapNothing;
        PageTaps.pushKey('Enter');
        return;
      }
      const box = PagePicture.canvas.getBoundingClientRect();
      const y = ((event.clientY - box.top) / box.height) * frame.height;
      // A line's band: its text row and half the gap to each neighbour.
      const line = Math.round((y - 4 - target.first) / target.step);
      const lines = Math.round((target.last - target.first) / target.step);
      if (line < 0 || line > lines) return;
      const marked = Math.round((target.marker - target.first) / target.step);
      if (line === marked) {
        PageTaps.pushKey('Enter');
        return;
      }
      const key = line < marked ? 'ArrowUp' : 'ArrowDown';
      for (let moves = Math.abs(line - marked); moves > 0; --moves) PageTaps.pushKey(key);
    },

    // A key for the game, typed or the page's own. In a menu it moves the marker where the page
    // expects it, until the game says where it stands; a choice ends the menu's taps.
    pushKey: (name) => {
      const target = PageTaps.target;
      if (target.kind === PageKinds.kTapMenu) {
        const step = target.step;
        if (name === 'ArrowUp') target.marker = Math.max(target.first, target.marker - step);
        if (name === 'ArrowDown') target.marker = Math.min(target.last, target.marker + step);
        if (name === 'Enter') target.kind = PageKinds.kTapNothing;
      }
      PageQueue.pushKey(name);
    },
  },

  // What a tap does on the screen that shows: nothing but the focus, a key (the title), or a
  // line of a menu whose lines' text rows start at first, first + step, ... last, and whose
  // marker stands at marker with every key taken. The first screen that is not the title
  // takes the line that tells a newcomer how to start.
  mecano_page_touch__deps: ['$PageTaps', '$PageKinds', '$PageLayout'],
  mecano_page_touch: function(kind, first, last, step, marker) {
    PageTaps.target = {kind, first, last, step, marker};
    if (kind !== PageKinds.kTapAnyKey) PageLayout.hide('newcomer');
  },
});
