// The page's own versions of emscripten's browser helpers (a --js-library:
// these replace emscripten's).
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas's drawing buffer as its size on the page times this
  // ratio. A phone's full ratio (3 at 390 x 693) would draw 1170 x 2080
  // pixels, more than the game's own 1080 x 1920 and slower to fill; the
  // ratio is cut so that the buffer is at most the game's size.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var canvas = Module['canvas'];
    if (canvas && canvas.getBoundingClientRect) {
      var box = canvas.getBoundingClientRect();
      if (box.width > 0 && box.height > 0) ratio = Math.min(ratio, Math.max(1, Math.min(1080 / box.width, 1920 / box.height)));
    }
    return ratio;
  },
});
