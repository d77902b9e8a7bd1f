// Input methods: a word being composed (as phone keyboards do) is typed letter by letter as it
// grows; what is still open to change (an accent of a dead key waiting for its letter) waits,
// and the rest of the composition is typed as it ends.

mergeInto(LibraryManager.library, {
  $PageComposition__deps: ['$PageQueue'],
  $PageComposition: {
    composing: false,  // a composition is open
    composed: '',      // what of the open composition has been typed already

    start: (field) => {
      field.addEventListener('compositionstart', () => {
        PageComposition.composing = true;
        PageComposition.composed = '';
      });
      field.addEventListener('compositionupdate', PageComposition.onUpdate);
      field.addEventListener('compositionend', PageComposition.onEnd);
    },

    onUpdate: (event) => {
      const text = (event.data || '').normalize('NFC');
      const settled = text.replace(/[\u00B4\u0060\u00A8\u005E\u007E\u0300-\u036F]$/, '');
      const composed = PageComposition.composed;
      if (settled.length > composed.length && settled.startsWith(composed)) {
        if (!PageQueue.ended) PageQueue.pushText(settled.slice(composed.length));
        PageComposition.composed = settled;
      }
    },

    // The composition's text as it ends, from the field, but for what was typed of it as it
    // came; the field is left empty.
    onEnd: (event) => {
      const field = event.target;
      PageComposition.composing = false;
      const text = field.value.normalize('NFC');
      const typed = PageComposition.composed;
      PageComposition.composed = '';
      field.value = '';
      let same = 0;
      while (same < typed.length && same < text.length && typed[same] === text[same]) ++same;
      if (!PageQueue.ended && text.length > same) PageQueue.pushText(text.slice(same));
    },
  },
});
