// The course's buttons under the picture: "Lecciones" gives the game an F9, which opens the
// next lesson; "Texto propio…" takes a text file from the disk as the course's own text, which
// T on TU PROGRESO practises.

mergeInto(LibraryManager.library, {
  $PageCourse__deps: ['$PageQueue', '$PageFocus', '$PageLayout', '$PageStorage',
                      '$PageStorageLock', '$FS'],
  $PageCourse: {
    keyboardSeen: false,
    // The own text's messages: each one shown hides the others.
    ownTextMessages: ['own-text-kept', 'own-text-too-long', 'own-text-unread'],

    // The course is typed on a keyboard with keys of its own. A touch screen as the page's
    // pointer, with no letter or digit yet that says where its key lies, has none: a phone's
    // on-screen keyboard gives its letters no place (their code is ''), though it may give one
    // to Enter or Backspace; a keyboard of its own gives every key one.
    keyboardMissing: () => !PageCourse.keyboardSeen && window.matchMedia('(pointer: coarse)').matches,

    openLessons: () => {
      if (PageCourse.keyboardMissing()) {
        PageLayout.show('course-needs-keyboard');
        return;
      }
      PageLayout.hide('course-needs-keyboard');
      PageQueue.pushKey('F9');
      PageFocus.focus();
    },

    tell: (id) => {
      for (const other of PageCourse.ownTextMessages) {
        if (other !== id) PageLayout.hide(other);
      }
      PageLayout.show(id);
    },

    // The file's bytes as they are, into the file in memory and then into the browser's
    // storage, under the lock of the game's own rewrites, so that no rewrite of the game's
    // stores an older copy over it. A file the browser does not keep is still there for this
    // visit; the page says so already, when it cannot keep its files at all.
    takeOwnText: (file, path) => {
      if (file.size > PageStorage.readLimit) {
        PageCourse.tell('own-text-too-long');
        return;
      }
      const folder = path.slice(0, path.lastIndexOf('/'));
      const write = (bytes) => new Promise((resolve) => {
        try {
          FS.writeFile(path, bytes);
        } catch (error) {
          return resolve(false);
        }
        PageStorage.open(folder, (db) => {
          if (!db) return resolve(true);
          PageStorage.saveFile(db, path, () => resolve(true));
        });
      });
      file.arrayBuffer().then((buffer) =>
        PageStorageLock.holding(folder, () => write(new Uint8Array(buffer))), () => false)
          .then((written) => PageCourse.tell(written ? 'own-text-kept' : 'own-text-unread'));
    },
  },

  // The own text is kept at `path`, in the stored folder.
  mecano_page_offer_course__deps: ['$PageCourse'],
  mecano_page_offer_course: function(path) {
    const ownText = UTF8ToString(path);
    const lessons = document.getElementById('lessons-open');
    const open = document.getElementById('own-text-open');
    const chooser = document.getElementById('own-text-file');
    if (!lessons || !open || !chooser) return;
    document.addEventListener('keydown', (event) => {
      if (/^(Key|Digit)/.test(event.code)) PageCourse.keyboardSeen = true;
    }, true);
    lessons.addEventListener('click', PageCourse.openLessons);
    open.addEventListener('click', () => chooser.click());
    chooser.addEventListener('change', () => {
      const file = chooser.files[0];
      // Emptied, so that the same file chosen again after a change is taken again.
      chooser.value = '';
      if (file) PageCourse.takeOwnText(file, ownText);
    });
    lessons.hidden = false;
    open.hidden = false;
    PageLayout.layOut();
  },
});
