// The game's picture on the canvas: at its own size from 1x up, where the browser keeps its
// pixels sharp; smaller, through an area filter at the size shown, so that every pixel of every
// stroke counts towards what is seen.

mergeInto(LibraryManager.library, {
  $PagePicture__deps: ['$PageAreaFilter'],
  $PagePicture: {
    canvas: null,
    context: null,
    image: null,
    frame: null,     // the game's last picture, at its own size, kept for refitting
    shownWidth: 0,   // the picture's width on the screen, in device pixels

    start: () => {
      PagePicture.canvas = document.getElementById('screen');
      PagePicture.context = PagePicture.canvas.getContext('2d', {alpha: false});
    },

    showAt: (width) => {
      PagePicture.shownWidth = width;
      if (PagePicture.frame) PagePicture.draw();
    },

    draw: () => {
      const frame = PagePicture.frame;
      const canvas = PagePicture.canvas;
      const shrunk = PagePicture.shownWidth < frame.width;
      const width = shrunk ? PagePicture.shownWidth : frame.width;
      const height = shrunk ? Math.round((width * frame.height) / frame.width) : frame.height;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      let image = PagePicture.image;
      if (!image || image.width !== width || image.height !== height) {
        image = PagePicture.image = PagePicture.context.createImageData(width, height);
      }
      if (shrunk) {
        PageAreaFilter.apply(frame, image);
      } else {
        image.data.set(frame.data);
      }
      PagePicture.context.putImageData(image, 0, 0);
    },
  },

  // width x height pixels, four bytes each (red, green, blue, alpha).
  mecano_page_present__deps: ['$PagePicture'],
  mecano_page_present: function(rgba, width, height) {
    let frame = PagePicture.frame;
    if (!frame || frame.width !== width || frame.height !== height) {
      frame = PagePicture.frame = {width, height, data: new Uint8ClampedArray(width * height * 4)};
    }
    frame.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    PagePicture.draw();
  },
});
