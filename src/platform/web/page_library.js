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
    ended: false,
    field: null,       // the hidden text input that has the keyboard focus
    canvas: null,
    context: null,
    image: null,
    channel: null,     // gives the browser its turn without a timer's delay
    afterTurn: null,
    audio: null,
    gain: null,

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
      field.addEventListener('beforeinput', Page.onBeforeInput);
      field.addEventListener('input', Page.onInput);
      field.addEventListener('compositionstart', function() { Page.composing = true; });
      field.addEventListener('compositionend', Page.onCompositionEnd);
      // A click anywhere gives the keyboard back to the game, and may unlock its sound.
      document.addEventListener('mousedown', function(event) {
        Page.unlockAudio();
        if (!Page.ended && !event.target.closest('a')) event.preventDefault();
      });
      document.addEventListener('touchend', Page.unlockAudio);
      document.addEventListener('click', Page.focus);
      window.addEventListener('focus', Page.focus);
      window.addEventListener('resize', Page.layOut);
      Page.layOut();
      Page.focus();
    },

    focus: function() {
      if (!Page.ended) Page.field.focus({preventScroll: true});
    },

    // The picture at 4:3, as large as the window allows above the page's messages, in whole
    // device pixels.
    layOut: function() {
      var area = document.getElementById('picture');
      var ratio = window.devicePixelRatio || 1;
      var width = Math.floor(Math.min(area.clientWidth, area.clientHeight * 4 / 3) * ratio);
      width -= width % 4;
      Page.canvas.style.width = (width / ratio) + 'px';
      Page.canvas.style.height = (width * 3 / 4 / ratio) + 'px';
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
      if (Page.ended || event.isComposing || event.keyCode === 229) return;
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      if (!Page.keyNames.has(event.key)) return;
      event.preventDefault();
      Page.push({kind: 1, text: event.key});
    },

    // Typed and pasted text, taken before it reaches the field; what cannot be taken here
    // reaches the field, and the input event takes it from there. Compositions are taken when
    // they end. On-screen keyboards may send Backspace and Enter as edits of the field.
    onBeforeInput: function(event) {
      if (Page.ended || event.isComposing || event.inputType === 'insertCompositionText') return;
      if (event.inputType === 'deleteContentBackward') {
        event.preventDefault();
        Page.push({kind: 1, text: 'Backspace'});
        return;
      }
      if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
        event.preventDefault();
        Page.push({kind: 1, text: 'Enter'});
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

    onCompositionEnd: function() {
      Page.composing = false;
      Page.takeField();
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
        if (Page.audio.state === 'suspended') Page.audio.resume().catch(function() {});
      } catch (error) {
        Page.audio = null;
      }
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
    var canvas = Page.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (!Page.image || Page.image.width !== width || Page.image.height !== height) {
      Page.image = Page.context.createImageData(width, height);
    }
    Page.image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    Page.context.putImageData(Page.image, 0, 0);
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
    var ended = document.getElementById('ended');
    ended.hidden = false;
    Page.layOut();
    var again = ended.querySelector('a');
    if (again) again.focus({preventScroll: true});
  },

  mecano_audio_now__deps: ['$Page'],
  mecano_audio_now: function() {
    var audio = Page.audio;
    return audio && audio.state === 'running' ? audio.currentTime : -1;
  },

  mecano_audio_tone__deps: ['$Page'],
  mecano_audio_tone: function(freqHz, startSeconds, endSeconds, level) {
    try {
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
