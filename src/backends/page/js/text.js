// Typed and pasted text, taken from the hidden text field that has the keyboard focus before it
// reaches the field; what cannot be taken there reaches the field, and the input event takes it
// from there. Compositions are taken as they go (composition.js). On-screen keyboards may send
// Backspace and Enter as edits of the field.

mergeInto(LibraryManager.library, {
  $PageText__deps: ['$PageQueue', '$PageTaps', '$PageComposition'],
  $PageText: {
    field: null,

    start: () => {
      const field = PageText.field = document.getElementById('keyboard');
      field.addEventListener('beforeinput', PageText.onBeforeInput);
      field.addEventListener('input', PageText.onInput);
    },

    onBeforeInput: (event) => {
      if (PageQueue.ended || event.isComposing || event.inputType === 'insertCompositionText') {
        return;
      }
      if (event.inputType === 'deleteContentBackward') {
        event.preventDefault();
        PageTaps.pushKey('Backspace');
        return;
      }
      if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
        event.preventDefault();
        PageTaps.pushKey('Enter');
        return;
      }
      if (!event.inputType.startsWith('insert')) {
        event.preventDefault();
        return;
      }
      let text = event.data;
      if (text == null && event.dataTransfer) text = event.dataTransfer.getData('text/plain');
      if (text != null && event.cancelable) {
        event.preventDefault();
        PageQueue.pushText(text);
      }
    },

    // The field stays empty between inputs, so what is in it now is new.
    onInput: (event) => {
      if (PageComposition.composing || event.isComposing) return;
      const text = PageText.field.value;
      PageText.field.value = '';
      if (!PageQueue.ended && text) PageQueue.pushText(text);
    },
  },
});
