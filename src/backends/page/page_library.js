// The page's side of the browser backend (see page.h): input events, the canvas, WebAudio and
// the browser's storage. Linked into the game's JavaScript with --js-library.

var LibraryPage = {
  // The input, the picture and the rests of the game.
  $Page: {
    queue: [],         // inputs not yet taken by the game, oldest first
    capacity: 0,       // the most inputs that may wait; more are dropped
    keyNames: null,    // the names of the keys that keydown events deliver
    wake: null,        // ends the rest in progress, when there is one
    composing: false,  // an input method's composition is open
    composed: '',      // what of the open composition has been typed already
    ended: false,
    field: null,       // the hidden text input that has the keyboard focus
    canvas: null,
    context: null,
    image: null,
    frame: null,       // the game's last picture, at its own size, kept for refitting
    fit: null,         // the area filter's weights for the size the picture is shown at
    shownWidth: 0,     // the picture's width on the screen, in device pixels
    touch: {kind: 0, first: 0, last: 0, step: 0, marker: 0},  // see mecano_page_touch
    channel: null,     // gives the browser its turn without a timer's delay
    afterTurn: null,
    audio: null,
    gain: null,
    // The sound rests (the context suspended by the page, so that the browser's audio thread
    // sleeps) from this long after its last tone until the next one.
    audioRestSeconds: 3,
    audioResting: false,
    audioRestTimer: 0,

    start: function(keyNames, capacity) {
      Page.keyNames = new Set(keyNames);
      Page.capacity = capacity;
      Page.field = document.getElementById('keyboard');
      Page.canvas = document.getElementById('screen');
      Page.context = Page.canvas.getContext('2d', {alpha: false});
      Page.channel = new MessageChannel();
      Page.channel.port1.onmessage = function() {
        var afterTurn = Page.afterTurn;
        Page.afterTurn = null;
        if (afterTurn) afterTurn();
      };
      var field = Page.field;
      field.addEventListener('keydown', Page.onKeyDown);
      Page.canvas.addEventListener('keydown', Page.onRestingKey);
      field.addEventListener('beforeinput', Page.onBeforeInput);
      field.addEventListener('input', Page.onInput);
      field.addEventListener('compositionstart', function() {
        Page.composing = true;
        Page.composed = '';
      });
      field.addEventListener('compositionupdate', Page.onCompositionUpdate);
      field.addEventListener('compositionend', Page.onCompositionEnd);
      // A click anywhere gives the keyboard back to the game, and may unlock its sound.
      document.addEventListener('mousedown', function(event) {
        Page.unlockAudio();
        if (!Page.ended && !event.target.closest('a')) event.preventDefault();
      });
      document.addEventListener('touchend', Page.unlockAudio);
      // The focus is given inside the tap's or click's own handler, where a phone opens its
      // keyboard for it.
      document.addEventListener('click', Page.focus);
      window.addEventListener('focus', Page.focus);
      Page.canvas.addEventListener('click', Page.onTap);
      document.querySelectorAll('#touch-keys button').forEach(function(button) {
        button.addEventListener('click', function() { Page.pushKey(button.dataset.key); });
      });
      window.addEventListener('resize', Page.layOut);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', Page.layOut);
      Page.layOut();
      Page.focus();
    },

    focus: function() {
      if (!Page.ended) Page.field.focus({preventScroll: true});
      Page.restLater();
    },

    // A text field with the focus blinks its caret, and every blink is a new frame of the page.
    // While no key comes for a while, a keyboard with keys of its own leaves the focus on the
    // canvas, which has no caret; the next key gives it back to the field, before the key's
    // text goes anywhere. A phone's keyboard would close without the field: it keeps it.
    restSeconds: 4,
    restTimer: 0,
    restLater: function() {
      clearTimeout(Page.restTimer);
      if (Page.ended || window.matchMedia('(pointer: coarse)').matches) return;
      Page.restTimer = setTimeout(function() {
        if (!Page.ended && !Page.composing && document.activeElement === Page.field) {
          Page.canvas.focus({preventScroll: true});
        }
      }, Page.restSeconds * 1000);
    },

    onRestingKey: function(event) {
      if (Page.ended || document.activeElement !== Page.canvas) return;
      Page.focus();
      Page.onKeyDown(event);
    },

    // The picture at 4:3, as large as the part of the window that shows allows (above an
    // on-screen keyboard too) over the page's messages, in whole device pixels.
    layOut: function() {
      var viewport = window.visualViewport;
      document.body.style.height = viewport ? viewport.height + 'px' : '';
      var area = document.getElementById('picture');
      var ratio = window.devicePixelRatio || 1;
      var width = Math.floor(Math.min(area.clientWidth, area.clientHeight * 4 / 3) * ratio);
      width = Math.max(width - width % 4, 4);
      var style = Page.canvas.style;
      style.width = (width / ratio) + 'px';
      style.height = (width * 3 / 4 / ratio) + 'px';
      // Centred on whole device pixels, so that each of the picture's is one of the screen's.
      style.marginLeft = Math.floor((area.clientWidth * ratio - width) / 2) / ratio + 'px';
      style.marginTop = Math.floor((area.clientHeight * ratio - width * 3 / 4) / 2) / ratio + 'px';
      Page.shownWidth = width;
      if (Page.frame) Page.draw();
    },

    // The game's picture on the canvas: at its own size from 1x up, where the browser keeps
    // its pixels sharp; smaller, through an area filter at the size shown, so that every pixel
    // of every stroke counts towards what is seen.
    draw: function() {
      var frame = Page.frame;
      var canvas = Page.canvas;
      var shrunk = Page.shownWidth < frame.width;
      var width = shrunk ? Page.shownWidth : frame.width;
      var height = shrunk ? Math.round((width * frame.height) / frame.width) : frame.height;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      if (!Page.image || Page.image.width !== width || Page.image.height !== height) {
        Page.image = Page.context.createImageData(width, height);
      }
      if (shrunk) {
        Page.areaFilter(frame, Page.image);
      } else {
        Page.image.data.set(frame.data);
      }
      Page.context.putImageData(Page.image, 0, 0);
    },

    // For each pixel shown along one axis: the first source pixel it covers and how much of
    // each source pixel from there, adding up to 1.
    coverage: function(from, to) {
      var step = from / to;
      var spans = [];
      for (var i = 0; i < to; ++i) {
        var start = i * step;
        var end = start + step;
        var first = Math.floor(start);
        var weights = [];
        for (var p = first; p < end && p < from; ++p) {
          weights.push((Math.min(p + 1, end) - Math.max(p, start)) / step);
        }
        spans.push({first: first, weights: weights});
      }
      return spans;
    },

    areaFilter: function(frame, image) {
      var key = frame.width + 'x' + frame.height + '>' + image.width + 'x' + image.height;
      if (!Page.fit || Page.fit.key !== key) {
        Page.fit = {key: key, columns: Page.coverage(frame.width, image.width),
                    rows: Page.coverage(frame.height, image.height),
                    line: new Float32Array(frame.width * 3)};
      }
      var source = frame.data;
      var out = image.data;
      var line = Page.fit.line;
      var rows = Page.fit.rows;
      var columns = Page.fit.columns;
      for (var y = 0; y < rows.length; ++y) {
        line.fill(0);
        var row = rows[y];
        for (var r = 0; r < row.weights.length; ++r) {
          var weight = row.weights[r];
          var at = (row.first + r) * frame.width * 4;
          for (var x = 0, l = 0; x < frame.width; ++x, at += 4, l += 3) {
            line[l] += source[at] * weight;
            line[l + 1] += source[at + 1] * weight;
            line[l + 2] += source[at + 2] * weight;
          }
        }
        var o = y * image.width * 4;
        for (var c = 0; c < columns.length; ++c, o += 4) {
          var column = columns[c];
          var red = 0, green = 0, blue = 0;
          for (var k = 0, m = column.first * 3; k < column.weights.length; ++k, m += 3) {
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

    // A tap or click on the picture. On the title it is a key; in a menu it moves the marker
    // to the line tapped, one cursor key a line, and on the marked line it is Enter, so that
    // the marker moves, sounds and waits as for the keys. Elsewhere it only gives the focus.
    onTap: function(event) {
      var touch = Page.touch;
      if (Page.ended || touch.kind === 0 || !Page.frame) return;
      if (touch.kind === 1) {
        touch.kind = 0;
        Page.pushKey('Enter');
        return;
      }
      var box = Page.canvas.getBoundingClientRect();
      var y = ((event.clientY - box.top) / box.height) * Page.frame.height;
      // A line's band: its text row and half the gap to each neighbour.
      var line = Math.round((y - 4 - touch.first) / touch.step);
      var lines = Math.round((touch.last - touch.first) / touch.step);
      if (line < 0 || line > lines) return;
      var marked = Math.round((touch.marker - touch.first) / touch.step);
      if (line === marked) {
        Page.pushKey('Enter');
        return;
      }
      var key = line < marked ? 'ArrowUp' : 'ArrowDown';
      for (var moves = Math.abs(line - marked); moves > 0; --moves) Page.pushKey(key);
    },

    // A key of the page's own (the touch keys, the taps), as if typed. In a menu it moves the
    // marker where the page expects it, until the game says where it stands; a choice ends
    // the menu's taps.
    pushKey: function(name) {
      var touch = Page.touch;
      if (touch.kind === 2) {
        if (name === 'ArrowUp') touch.marker = Math.max(touch.first, touch.marker - touch.step);
        if (name === 'ArrowDown') touch.marker = Math.min(touch.last, touch.marker + touch.step);
        if (name === 'Enter') touch.kind = 0;
      }
      Page.push({kind: 1, text: name});
    },

    push: function(input) {
      if (Page.queue.length >= Page.capacity) return;
      Page.queue.push(input);
      if (Page.wake) queueMicrotask(Page.wake);
    },

    // The most characters of one piece of text, which the game reads into 64 bytes of UTF-8.
    pieceLength: 15,
    // One more character of text that came at once than the game keeps, so that the game sees
    // the cut and says so; the rest is never queued.
    mostText: 100001,

    pushText: function(text) {
      // A composed character may come as a letter and a combining accent.
      var characters = Array.from(text.normalize('NFC'));
      if (characters.length === 1) {
        Page.push({kind: 2, text: characters[0]});
        return;
      }
      // All of it, in order, past the key buffer's capacity: the game feeds it as it makes room.
      characters = characters.slice(0, Page.mostText);
      for (var at = 0; at < characters.length; at += Page.pieceLength) {
        Page.queue.push({kind: 3, text: characters.slice(at, at + Page.pieceLength).join('')});
      }
      if (Page.wake) queueMicrotask(Page.wake);
    },

    // Keys without a character; the browser's own action for them (moving the focus,
    // scrolling, reloading) does not happen. Keys with Ctrl, Alt or Meta stay the browser's, and
    // so does every key while an input method composes.
    onKeyDown: function(event) {
      Page.unlockAudio();
      Page.restLater();
      if (Page.ended || event.isComposing || event.keyCode === 229) return;
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      if (!Page.keyNames.has(event.key)) return;
      event.preventDefault();
      Page.pushKey(event.key);
    },

    // Typed and pasted text, taken before it reaches the field; what cannot be taken here
    // reaches the field, and the input event takes it from there. Compositions are taken when
    // they end. On-screen keyboards may send Backspace and Enter as edits of the field.
    onBeforeInput: function(event) {
      if (Page.ended || event.isComposing || event.inputType === 'insertCompositionText') return;
      if (event.inputType === 'deleteContentBackward') {
        event.preventDefault();
        Page.pushKey('Backspace');
        return;
      }
      if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
        event.preventDefault();
        Page.pushKey('Enter');
        return;
      }
      if (!event.inputType.startsWith('insert')) {
        event.preventDefault();
        return;
      }
      var text = event.data;
      if (text == null && event.dataTransfer) text = event.dataTransfer.getData('text/plain');
      if (text != null && event.cancelable) {
        event.preventDefault();
        Page.pushText(text);
      }
    },

    onInput: function(event) {
      if (!Page.composing && !event.isComposing) Page.takeField();
    },

    // A word being composed (as phone keyboards do) is typed letter by letter as it grows;
    // what is still open to change (an accent of a dead key waiting for its letter) waits.
    onCompositionUpdate: function(event) {
      var text = (event.data || '').normalize('NFC');
      var settled = text.replace(/[\u00B4\u0060\u00A8\u005E\u007E\u0300-\u036F]$/, '');
      if (settled.length > Page.composed.length && settled.startsWith(Page.composed)) {
        if (!Page.ended) Page.pushText(settled.slice(Page.composed.length));
        Page.composed = settled;
      }
    },

    // The composition's text as it ends, but for what was typed of it as it came.
    onCompositionEnd: function() {
      Page.composing = false;
      var text = Page.field.value.normalize('NFC');
      var typed = Page.composed;
      Page.composed = '';
      Page.field.value = '';
      var same = 0;
      while (same < typed.length && same < text.length && typed[same] === text[same]) ++same;
      if (!Page.ended && text.length > same) Page.pushText(text.slice(same));
    },

    // The field stays empty between inputs, so what is in it now is new.
    takeField: function() {
      var text = Page.field.value;
      Page.field.value = '';
      if (!Page.ended && text) Page.pushText(text);
    },

    // Browsers start sound only after a key or a click on the page.
    unlockAudio: function() {
      try {
        if (!Page.audio) {
          var AudioContext = window.AudioContext || window.webkitAudioContext;
          if (!AudioContext) return;
          Page.audio = new AudioContext();
          Page.gain = Page.audio.createGain();
          Page.gain.connect(Page.audio.destination);
        }
        if (Page.audio.state === 'suspended' && !Page.audioResting) {
          Page.audio.resume().catch(function() {});
        }
        Page.restAudioAfter(0);
      } catch (error) {
        Page.audio = null;
      }
    },

    // A running context renders silence for as long as it runs, a few thousand times a second:
    // once the tones have ended and some seconds have passed, it is suspended.
    restAudioAfter: function(endSeconds) {
      var audio = Page.audio;
      clearTimeout(Page.audioRestTimer);
      var wait = Math.max(endSeconds - audio.currentTime, 0) + Page.audioRestSeconds;
      Page.audioRestTimer = setTimeout(function() {
        if (Page.audio !== audio || audio.state !== 'running') return;
        Page.audioResting = true;
        audio.suspend().catch(function() {});
      }, wait * 1000);
    },

    // A tone wakes the resting sound; its time, stopped meanwhile, goes on from where it was,
    // so the tone plays as soon as the browser has resumed it.
    wakeAudio: function() {
      if (!Page.audioResting) return;
      Page.audioResting = false;
      Page.audio.resume().catch(function() {});
    },
  },

  mecano_page_start__deps: ['$Page'],
  mecano_page_start: function(keyNames, capacity) {
    Page.start(UTF8ToString(keyNames).split('\n').filter(Boolean), capacity);
  },

  mecano_page_next_input__deps: ['$Page'],
  mecano_page_next_input: function(text, size) {
    var input = Page.queue.shift();
    if (!input) return 0;
    stringToUTF8(input.text, text, size);
    return input.kind;
  },

  mecano_page_rest__deps: ['$Page'],
  mecano_page_rest: function(seconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      var woken = false;
      var timer = 0;
      function finish() {
        if (woken) return;
        woken = true;
        Page.wake = null;
        clearTimeout(timer);
        wakeUp();
      }
      Page.wake = finish;
      // An endless rest (a wait for a key) has no timer: only an input ends it.
      if (seconds === Infinity) {
        return;
      }
      if (seconds > 0) {
        timer = setTimeout(finish, Math.ceil(seconds * 1000));
      } else if (seconds === 0) {
        Page.afterTurn = finish;
        Page.channel.port2.postMessage(0);
      }
    });
  },

  mecano_page_present__deps: ['$Page'],
  mecano_page_present: function(rgba, width, height) {
    if (!Page.frame || Page.frame.width !== width || Page.frame.height !== height) {
      Page.frame = {width: width, height: height, data: new Uint8ClampedArray(width * height * 4)};
    }
    Page.frame.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    Page.draw();
  },

  // What a tap does on the screen that shows: kind 0 nothing but the focus, 1 a key (the
  // title), 2 a menu whose lines' text rows start at first, first + step, ... last, and whose
  // marker stands at marker with every key taken.
  mecano_page_touch__deps: ['$Page'],
  mecano_page_touch: function(kind, first, last, step, marker) {
    Page.touch = {kind: kind, first: first, last: last, step: step, marker: marker};
    if (kind !== 1) {
      var newcomer = document.getElementById('newcomer');
      if (newcomer && !newcomer.hidden) {
        newcomer.hidden = true;
        Page.layOut();
      }
    }
  },

  mecano_page_show: function(id) {
    var message = document.getElementById(UTF8ToString(id));
    if (message) message.hidden = false;
    Page.layOut();
  },

  mecano_page_end__deps: ['$Page'],
  mecano_page_end: function() {
    Page.ended = true;
    Page.field.blur();
    Page.canvas.classList.add('ended');
    document.getElementById('ended').hidden = false;
    document.getElementById('again').focus({preventScroll: true});
  },

  // The history's button gives the game an F2; its link saves the file that the game keeps.
  mecano_page_offer_history__deps: ['$Page', '$FS'],
  mecano_page_offer_history: function(path) {
    path = UTF8ToString(path);
    var history = document.getElementById('history');
    if (!history) return;
    history.hidden = false;
    document.getElementById('history-open').addEventListener('click', function() {
      Page.push({kind: 1, text: 'F2'});
      Page.focus();
    });
    document.getElementById('history-save').addEventListener('click', function(event) {
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (error) {
        bytes = new Uint8Array(0);
      }
      var link = event.currentTarget;
      if (link.href) URL.revokeObjectURL(link.href);
      link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/csv;charset=utf-8'}));
    });
    Page.layOut();
  },

  mecano_audio_now__deps: ['$Page'],
  mecano_audio_now: function() {
    var audio = Page.audio;
    return audio && (audio.state === 'running' || Page.audioResting) ? audio.currentTime : -1;
  },

  mecano_audio_tone__deps: ['$Page'],
  mecano_audio_tone: function(freqHz, startSeconds, endSeconds, level) {
    try {
      Page.wakeAudio();
      Page.restAudioAfter(endSeconds);
      if (freqHz <= 0) return;  // a pause: silence that the time must still run through
      var oscillator = Page.audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = freqHz;
      var gain = Page.audio.createGain();
      gain.gain.value = level;
      oscillator.connect(gain);
      gain.connect(Page.gain);
      oscillator.start(startSeconds);
      oscillator.stop(endSeconds);
    } catch (error) {
      // A tone the browser cannot play is not heard; the game goes on.
    }
  },

  // The folder of the game's files: in memory, each file kept in IndexedDB as an entry of its
  // own, in the same form as Emscripten's IDBFS keeps it ({timestamp, mode, contents}, under its
  // path). Entries are read and checked one by one, so that an entry of any other form reads as
  // an unreadable file, and at most the first 64 KiB of one are taken.
  $PageStorage__deps: ['$FS'],
  $PageStorage: {
    // How long the browser may take to open its storage, to load or store the files, and to
    // give the lock that keeps two tabs' rewrites apart.
    openSeconds: 3,
    syncSeconds: 5,
    lockSeconds: 3,
    readLimit: 65536,
    version: 21,
    databases: {},   // the open database of each folder
    opened: {},      // folders whose database has opened once in this visit
    unreadable: {},  // paths whose stored entry cannot be read, with why
    release: null,   // lets go of the lock of the update under way
    persistAsked: false,

    // Calls back once, with the first of the outcome and the time limit.
    once: function(seconds, timedOut, callback) {
      var called = false;
      var timer = setTimeout(function() { finish.apply(null, timedOut); }, seconds * 1000);
      function finish() {
        if (called) return;
        called = true;
        clearTimeout(timer);
        callback.apply(null, arguments);
      }
      return finish;
    },

    // Calls back with the folder's database, or null when the browser refuses it or it was
    // made anew after it had been open (the site's data was cleared meanwhile).
    open: function(path, callback) {
      if (PageStorage.databases[path]) return callback(PageStorage.databases[path]);
      var madeAnew = false;
      var opened = PageStorage.once(PageStorage.openSeconds, [null], function(db) {
        if (db && madeAnew && PageStorage.opened[path]) {
          db.close();
          return callback(null);
        }
        if (db) {
          PageStorage.opened[path] = true;
          PageStorage.databases[path] = db;
          db.onclose = db.onversionchange = function() {
            db.close();
            delete PageStorage.databases[path];
          };
        }
        callback(db);
      });
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) return opened(null);
        var request = indexedDB.open(path, PageStorage.version);
        request.onupgradeneeded = function() {
          madeAnew = true;
          var db = request.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) {
            db.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
          }
        };
        request.onsuccess = function() { opened(request.result); };
        request.onerror = request.onblocked = function() { opened(null); };
      } catch (error) {
        opened(null);
      }
    },

    // Why a stored entry is no file the game can read; null when it is one.
    problemOf: function(entry) {
      if (!entry || typeof entry !== 'object' || Array.isArray(entry)) return 'the stored entry is not a file';
      if (typeof entry.mode !== 'number') return 'the stored entry has no mode';
      if (FS.isDir(entry.mode)) return 'a folder is stored in its place';
      if (!FS.isFile(entry.mode)) return 'the stored entry is not a file';
      if (!(entry.timestamp instanceof Date) || isNaN(entry.timestamp.getTime())) {
        return 'the stored entry has no time';
      }
      if (!(entry.contents instanceof Uint8Array)) return 'the stored entry holds no bytes';
      return null;
    },

    // Brings the folder in memory up to date with the stored entries; calls back with null, or
    // with what went wrong.
    load: function(db, path, callback) {
      var done = PageStorage.once(PageStorage.syncSeconds, ['the browser did not answer in time'], callback);
      try {
        var transaction = db.transaction('FILE_DATA', 'readonly');
        var cursor = transaction.objectStore('FILE_DATA').openCursor(
            IDBKeyRange.bound(path + '/', path + '/\uffff'));
        cursor.onsuccess = function() {
          var at = cursor.result;
          if (!at) return;
          var key = String(at.key);
          if (key.indexOf('/', path.length + 1) < 0) {
            var problem = PageStorage.problemOf(at.value);
            if (problem) {
              PageStorage.unreadable[key] = problem;
              try { FS.unlink(key); } catch (error) {}
            } else {
              delete PageStorage.unreadable[key];
              FS.writeFile(key, at.value.contents.subarray(0, PageStorage.readLimit));
            }
          }
          at.continue();
        };
        transaction.oncomplete = function() { done(null); };
        transaction.onerror = transaction.onabort = function() {
          done(String(transaction.error || 'the stored files could not be read'));
        };
      } catch (error) {
        done(String(error));
      }
    },

    // Stores every file of the folder in one transaction; calls back with whether it was kept.
    save: function(db, path, callback) {
      var done = PageStorage.once(PageStorage.syncSeconds, [false], callback);
      try {
        var transaction = db.transaction('FILE_DATA', 'readwrite');
        var store = transaction.objectStore('FILE_DATA');
        FS.readdir(path).forEach(function(name) {
          var key = path + '/' + name;
          if (name.charAt(0) === '.' || PageStorage.unreadable[key]) return;
          var mode = FS.stat(key).mode;
          if (!FS.isFile(mode)) return;
          store.put({timestamp: new Date(), mode: mode, contents: FS.readFile(key)}, key);
        });
        transaction.oncomplete = function() {
          // Asked once, with the first table kept: the browser may then keep the scores even
          // when it runs short of room.
          if (!PageStorage.persistAsked && navigator.storage && navigator.storage.persist) {
            PageStorage.persistAsked = true;
            navigator.storage.persist().catch(function() {});
          }
          done(true);
        };
        transaction.onerror = transaction.onabort = function() { done(false); };
      } catch (error) {
        done(false);
      }
    },
  },

  mecano_storage_load__deps: ['$PageStorage'],
  mecano_storage_load: function(path, error, size) {
    path = UTF8ToString(path);
    // The folder in memory is there whatever the browser keeps.
    try { FS.mkdirTree(path); } catch (error) {}
    return Asyncify.handleSleep(function(wakeUp) {
      PageStorage.open(path, function(db) {
        if (!db) return wakeUp(1);
        PageStorage.load(db, path, function(failure) {
          if (failure) stringToUTF8(failure, error, size);
          wakeUp(failure ? 2 : 0);
        });
      });
    });
  },

  mecano_storage_save__deps: ['$PageStorage'],
  mecano_storage_save: function(path) {
    path = UTF8ToString(path);
    return Asyncify.handleSleep(function(wakeUp) {
      PageStorage.open(path, function(db) {
        if (!db) return wakeUp(0);
        PageStorage.save(db, path, function(kept) { wakeUp(kept ? 1 : 0); });
      });
    });
  },

  mecano_storage_problem__deps: ['$PageStorage'],
  mecano_storage_problem: function(path, error, size) {
    var problem = PageStorage.unreadable[UTF8ToString(path)];
    if (!problem) return 0;
    stringToUTF8(problem, error, size);
    return 1;
  },

  // The lock is the site's, so every tab of the game honours it. One not given in time is
  // given up on, and let go at once if it comes later.
  mecano_storage_lock__deps: ['$PageStorage'],
  mecano_storage_lock: function(path) {
    path = UTF8ToString(path);
    return Asyncify.handleSleep(function(wakeUp) {
      var late = false;
      var timer = setTimeout(function() {
        late = true;
        wakeUp();
      }, PageStorage.lockSeconds * 1000);
      function goOn() {
        if (late) return;
        clearTimeout(timer);
        late = true;
        wakeUp();
      }
      try {
        if (!navigator.locks) return goOn();
        navigator.locks.request('mecanografia:' + path, function() {
          if (late) return null;
          return new Promise(function(release) {
            PageStorage.release = release;
            goOn();
          });
        }).catch(goOn);
      } catch (error) {
        goOn();
      }
    });
  },

  mecano_storage_unlock__deps: ['$PageStorage'],
  mecano_storage_unlock: function() {
    var release = PageStorage.release;
    PageStorage.release = null;
    if (release) release();
  },
};

mergeInto(LibraryManager.library, LibraryPage);
