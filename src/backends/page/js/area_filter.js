// The area filter that shrinks the game's picture: each pixel shown is the average of the
// source pixels it covers, each weighed by how much of it is covered.

mergeInto(LibraryManager.library, {
  $PageAreaFilter: {
    fit: null,  // the weights for the last sizes filtered between

    // For each pixel shown along one axis: the first source pixel it covers and how much of
    // each source pixel from there, adding up to 1.
    coverage: (from, to) => {
      const step = from / to;
      const spans = [];
      for (let i = 0; i < to; ++i) {
        const start = i * step;
        const end = start + step;
        const first = Math.floor(start);
        const weights = [];
        for (let p = first; p < end && p < from; ++p) {
          weights.push((Math.min(p + 1, end) - Math.max(p, start)) / step);
        }
        spans.push({first, weights});
      }
      return spans;
    },

    // The frame's pixels into the smaller image's.
    apply: (frame, image) => {
      const key = frame.width + 'x' + frame.height + '>' + image.width + 'x' + image.height;
      if (!PageAreaFilter.fit || PageAreaFilter.fit.key !== key) {
        PageAreaFilter.fit = {
          key,
          columns: PageAreaFilter.coverage(frame.width, image.width),
          rows: PageAreaFilter.coverage(frame.height, image.height),
          line: new Float32Array(frame.width * 3),
        };
      }
      const source = frame.data;
      const out = image.data;
      const fit = PageAreaFilter.fit;
      const line = fit.line;
      const rows = fit.rows;
      const columns = fit.columns;
      for (let y = 0; y < rows.length; ++y) {
        line.fill(0);
        const row = rows[y];
        for (let r = 0; r < row.weights.length; ++r) {
          const weight = row.weights[r];
          let at = (row.first + r) * frame.width * 4;
          for (let x = 0, l = 0; x < frame.width; ++x, at += 4, l += 3) {
            line[l] += source[at] * weight;
            line[l + 1] += source[at + 1] * weight;
            line[l + 2] += source[at + 2] * weight;
          }
        }
        let o = y * image.width * 4;
        for (let c = 0; c < columns.length; ++c, o += 4) {
          const column = columns[c];
          let red = 0;
          let green = 0;
          let blue = 0;
          for (let k = 0, m = column.first * 3; k < column.weights.length; ++k, m += 3) {
            red += line[m] * column.weights[k];
            green += line[m + 1] * column.weights[k];
            blue += line[m + 2] * column.weights[k];
          }
          out[o] = red + 0.5;
          out[o + 1] = green + 0.5;
          out[o + 2] = blue + 0.5;
          out[o + 3] = 255;
        }
      }
    },
  },
});
