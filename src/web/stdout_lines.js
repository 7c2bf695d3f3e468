// The program's standard output and error in the page, a line at a time:
// each write is cut at its newlines, and each line is decoded in one piece
// however long, in place of emscripten's byte-at-a-time printing (a
// million-symbol string would cost a JavaScript call per byte). Lines of
// standard output go to Module.print, of standard error to printErr.
mergeInto(LibraryManager.library, {
  $lineWriter: function (show) {
    var utf8 = new TextDecoder();
    var pending = [], size = 0;   // the line so far, as copies of what was written
    function line() {
      var bytes = new Uint8Array(size), at = 0;
      pending.forEach(function (part) { bytes.set(part, at); at += part.length; });
      pending = [];
      size = 0;
      // A zero byte would end the text: it is left out, as a terminal does.
      show(utf8.decode(bytes.indexOf(0) < 0 ? bytes : bytes.filter(function (b) { return b !== 0; })));
    }
    return function (bytes) {
      var start = 0;
      for (var newline = bytes.indexOf(10); newline >= 0; newline = bytes.indexOf(10, start)) {
        pending.push(bytes.slice(start, newline));
        size += newline - start;
        line();
        start = newline + 1;
      }
      if (start < bytes.length) {
        pending.push(bytes.slice(start));
        size += bytes.length - start;
      }
    };
  },
  $lineWriters: {},
  fd_write__deps: ['$lineWriter', '$lineWriters'],
  fd_write__postset: '',
  fd_write: function (fd, iov, iovcnt, pnum) {
    if (fd !== 1 && fd !== 2) return 8;   // EBADF: nothing else is open
    var write = lineWriters[fd] || (lineWriters[fd] = lineWriter(function (text) { (fd === 1 ? out : err)(text); }));
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var base = HEAPU32[(iov >> 2) + 2 * i], length = HEAPU32[(iov >> 2) + 2 * i + 1];
      write(HEAPU8.subarray(base, base + length));
      written += length;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  }
});
