// The keyboard layout in use, for the course's offer of Spain's or Latin America's. Only
// Chromium's browsers tell it (navigator.keyboard.getLayoutMap), and they answer later: it is
// asked as the game's code loads, long before the game starts, and the game reads the answer
// when the course first offers a layout; "" while the browser has not answered.

mergeInto(LibraryManager.library, {
  $PageSystemLayout: {
    name: '',

    // The layout's name by what three keys type. The key right of L types ñ on both Spanish
    // layouts; the key right of Ñ types the acute accent on Spain's and { on Latin America's,
    // and the key right of P the grave accent on Spain's and the acute on Latin America's.
    // Either key tells them apart, so that a browser that leaves a dead key out still tells;
    // keys that say both, or neither, are no layout of the course's.
    nameOf: (map) => {
      if (map.get('Semicolon') !== '\u00F1') return '';
      const rightOfEnye = map.get('Quote');
      const rightOfP = map.get('BracketLeft');
      const spain = rightOfEnye === '\u00B4' || rightOfP === '`';
      const latinAmerica = rightOfEnye === '{' || rightOfP === '\u00B4';
      if (spain === latinAmerica) return '';
      return spain ? 'es' : 'latam';
    },

    ask: () => {
      try {
        const keyboard = navigator.keyboard;
        if (!keyboard || !keyboard.getLayoutMap) return;
        keyboard.getLayoutMap().then((map) => {
          PageSystemLayout.name = PageSystemLayout.nameOf(map);
        }).catch(() => {});
      } catch (error) {
        // A browser that refuses to tell leaves the layout unknown.
      }
    },
  },
  $PageSystemLayout__postset: 'PageSystemLayout.ask();',

  mecano_page_system_layout__deps: ['$PageSystemLayout'],
  mecano_page_system_layout: function(text, size) {
    stringToUTF8(PageSystemLayout.name, text, size);
  },
});
