// The picture at 4:3, as large as the part of the window that shows allows (above an on-screen
// keyboard too) over the page's messages, in whole device pixels; a message shown or hidden
// under it lays it out again.

mergeInto(LibraryManager.library, {
  $PageLayout__deps: ['$PagePicture'],
  $PageLayout: {
    start: () => {
      window.addEventListener('resize', PageLayout.layOut);
      const viewport = window.visualViewport;
      if (viewport) viewport.addEventListener('resize', PageLayout.layOut);
      PageLayout.layOut();
    },

    layOut: () => {
      const viewport = window.visualViewport;
      document.body.style.height = viewport ? viewport.height + 'px' : '';
      const area = document.getElementById('picture');
      const ratio = window.devicePixelRatio || 1;
      let width = Math.floor(Math.min(area.clientWidth, area.clientHeight * 4 / 3) * ratio);
      width = Math.max(width - width % 4, 4);
      const style = PagePicture.canvas.style;
      style.width = (width / ratio) + 'px';
      style.height = (width * 3 / 4 / ratio) + 'px';
      // Centred on whole device pixels, so that each of the picture's is one of the screen's.
      style.marginLeft = Math.floor((area.clientWidth * ratio - width) / 2) / ratio + 'px';
      style.marginTop = Math.floor((area.clientHeight * ratio - width * 3 / 4) / 2) / ratio + 'px';
      PagePicture.showAt(width);
    },

    show: (id) => {
      const message = document.getElementById(id);
      if (message) message.hidden = false;
      PageLayout.layOut();
    },

    hide: (id) => {
      const message = document.getElementById(id);
      if (!message || message.hidden) return;
      message.hidden = true;
      PageLayout.layOut();
    },
  },

  // One of the page's messages under the canvas, by its element's id.
  mecano_page_show__deps: ['$PageLayout'],
  mecano_page_show: function(id) {
    PageLayout.show(UTF8ToString(id));
  },
});
