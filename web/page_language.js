// The page's own lines in the reader's language. index.html writes them in English; a browser
// whose first language is Spanish gets them from the Spanish catalogue, po/es.po, which the
// build writes into SPANISH. The game's screen is not touched: it is Spanish for everyone.
'use strict';
(() => {
  const SPANISH = {@SPANISH@};
  const language = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  if (!/^es(-|$)/i.test(language)) {
    return;
  }
  // A text as the catalogue holds it: its blanks collapsed, the blanks around it kept out.
  const translate = (text) => {
    const key = text.trim().replace(/\s+/g, ' ');
    return Object.prototype.hasOwnProperty.call(SPANISH, key) ?
      text.replace(text.trim(), SPANISH[key]) : text;
  };
  document.documentElement.lang = 'es';
  const texts = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_TEXT);
  for (let node = texts.nextNode(); node; node = texts.nextNode()) {
    if (node.parentNode.nodeName !== 'SCRIPT' && node.parentNode.nodeName !== 'STYLE') {
      node.nodeValue = translate(node.nodeValue);
    }
  }
  for (const element of document.querySelectorAll('[aria-label]')) {
    element.setAttribute('aria-label', translate(element.getAttribute('aria-label')));
  }
  for (const element of document.querySelectorAll('meta[name="description"]')) {
    element.setAttribute('content', translate(element.getAttribute('content')));
  }
})();
