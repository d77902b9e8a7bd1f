// The small choices that the game keeps (see page_choice.h), each in the browser's local storage
// under its own name; the part of the page that shows one hears of every change that the game
// keeps.

mergeInto(LibraryManager.library, {
  $PageChoice: {
    watchers: {},  // each name's callbacks, told the text kept

    key: (name) => 'mecanografia-' + name,

    load: (name) => {
      try {
        return window.localStorage.getItem(PageChoice.key(name)) || '';
      } catch (error) {
        return '';
      }
    },

    save: (name, text) => {
      try {
        window.localStorage.setItem(PageChoice.key(name), text);
      } catch (error) {
        // Storage refused: the choice lasts as long as the page.
      }
      for (const watcher of PageChoice.watchers[name] || []) watcher(text);
    },

    watch: (name, callback) => {
      (PageChoice.watchers[name] = PageChoice.watchers[name] || []).push(callback);
    },
  },

  mecano_choice_load__deps: ['$PageChoice'],
  mecano_choice_load: function(name, text, size) {
    stringToUTF8(PageChoice.load(UTF8ToString(name)), text, size);
  },

  mecano_choice_save__deps: ['$PageChoice'],
  mecano_choice_save: function(name, text) {
    PageChoice.save(UTF8ToString(name), UTF8ToString(text));
  },
});
