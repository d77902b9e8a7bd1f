// The buttons for the phrase history under the picture: one gives the game an F2, which opens
// the progress screen, for touch screens; a link saves the file that the game keeps.

mergeInto(LibraryManager.library, {
  mecano_page_offer_history__deps: ['$PageQueue', '$PageFocus', '$PageLayout', '$FS'],
  mecano_page_offer_history: function(path) {
    const file = UTF8ToString(path);
    const history = document.getElementById('history');
    if (!history) return;
    history.hidden = false;
    document.getElementById('history-open').addEventListener('click', () => {
      PageQueue.pushKey('F2');
      PageFocus.focus();
    });
    document.getElementById('history-save').addEventListener('click', (event) => {
      let bytes;
      try {
        bytes = FS.readFile(file);
      } catch (error) {
        bytes = new Uint8Array(0);
      }
      const link = event.currentTarget;
      if (link.href) URL.revokeObjectURL(link.href);
      link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/csv;charset=utf-8'}));
    });
    PageLayout.layOut();
  },
});
