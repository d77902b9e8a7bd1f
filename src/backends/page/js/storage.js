// The folder of the game's files: in memory, each file kept in IndexedDB as an entry of its
// own, in the same form as Emscripten's IDBFS keeps it ({timestamp, mode, contents}, under its
// path). Entries are read and checked one by one, so that an entry of any other form reads as
// an unreadable file, and at most the first 64 KiB of one are taken.

mergeInto(LibraryManager.library, {
  $PageStorage__deps: ['$FS', '$PageDeadline'],
  $PageStorage: {
    // How long the browser may take to open its storage, and to load or store the files.
    openSeconds: 3,
    syncSeconds: 5,
    readLimit: 65536,
    version: 21,
    databases: {},   // the open database of each folder
    opened: {},      // folders whose database has opened once in this visit
    unreadable: {},  // paths whose stored entry cannot be read, with why
    persistAsked: false,

    // Calls back with the folder's database, or null when the browser refuses it or it was
    // made anew after it had been open (the site's data was cleared meanwhile).
    open: (path, callback) => {
      if (PageStorage.databases[path]) return callback(PageStorage.databases[path]);
      let madeAnew = false;
      const opened = PageDeadline.once(PageStorage.openSeconds, [null], (db) => {
        if (db && madeAnew && PageStorage.opened[path]) {
          db.close();
          return callback(null);
        }
        if (db) {
          PageStorage.opened[path] = true;
          PageStorage.databases[path] = db;
          db.onclose = db.onversionchange = () => {
            db.close();
            delete PageStorage.databases[path];
          };
        }
        callback(db);
      });
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) return opened(null);
        const request = indexedDB.open(path, PageStorage.version);
        request.onupgradeneeded = () => {
          madeAnew = true;
          const db = request.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) {
            const store = db.createObjectStore('FILE_DATA');
            store.createIndex('timestamp', 'timestamp', {unique: false});
          }
        };
        request.onsuccess = () => opened(request.result);
        request.onerror = request.onblocked = () => opened(null);
      } catch (error) {
        opened(null);
      }
    },

    // Why a stored entry is no file the game can read; null when it is one.
    problemOf: (entry) => {
      if (!entry || typeof entry !== 'object' || Array.isArray(entry)) {
        return 'the stored entry is not a file';
      }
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
    load: (db, path, callback) => {
      const done = PageDeadline.once(PageStorage.syncSeconds,
                                     ['the browser did not answer in time'], callback);
      try {
        const transaction = db.transaction('FILE_DATA', 'readonly');
        const cursor = transaction.objectStore('FILE_DATA').openCursor(
            IDBKeyRange.bound(path + '/', path + '/\uffff'));
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) return;
          const key = String(at.key);
          if (key.indexOf('/', path.length + 1) < 0) {
            const problem = PageStorage.problemOf(at.value);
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
        transaction.oncomplete = () => done(null);
        transaction.onerror = transaction.onabort = () => {
          done(String(transaction.error || 'the stored files could not be read'));
        };
      } catch (error) {
        done(String(error));
      }
    },

    // The stored entry of the file in memory at `key`.
    entryOf: (key) => ({timestamp: new Date(), mode: FS.stat(key).mode, contents: FS.readFile(key)}),

    // Stores every file of the folder in one transaction; calls back with whether it was kept.
    save: (db, path, callback) => {
      const done = PageDeadline.once(PageStorage.syncSeconds, [false], callback);
      try {
        const transaction = db.transaction('FILE_DATA', 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        for (const name of FS.readdir(path)) {
          const key = path + '/' + name;
          if (name.charAt(0) === '.' || PageStorage.unreadable[key]) continue;
          if (!FS.isFile(FS.stat(key).mode)) continue;
          store.put(PageStorage.entryOf(key), key);
        }
        transaction.oncomplete = () => {
          // Asked once, with the first table kept: the browser may then keep the scores even
          // when it runs short of room.
          if (!PageStorage.persistAsked && navigator.storage && navigator.storage.persist) {
            PageStorage.persistAsked = true;
            navigator.storage.persist().catch(() => {});
          }
          done(true);
        };
        transaction.onerror = transaction.onabort = () => done(false);
      } catch (error) {
        done(false);
      }
    },

    // Stores the one file in memory at `key`, in a transaction of its own, for a file that the
    // page writes itself; calls back with whether it was kept.
    saveFile: (db, key, callback) => {
      const done = PageDeadline.once(PageStorage.syncSeconds, [false], callback);
      try {
        const transaction = db.transaction('FILE_DATA', 'readwrite');
        transaction.objectStore('FILE_DATA').put(PageStorage.entryOf(key), key);
        transaction.oncomplete = () => {
          delete PageStorage.unreadable[key];
          done(true);
        };
        transaction.onerror = transaction.onabort = () => done(false);
      } catch (error) {
        done(false);
      }
    },
  },

  mecano_storage_load__deps: ['$PageStorage', '$PageKinds'],
  mecano_storage_load: function(path, error, size) {
    const folder = UTF8ToString(path);
    // The folder in memory is there whatever the browser keeps.
    try { FS.mkdirTree(folder); } catch (error) {}
    return Asyncify.handleSleep((wakeUp) => {
      PageStorage.open(folder, (db) => {
        if (!db) return wakeUp(PageKinds.kLoadRefused);
        PageStorage.load(db, folder, (failure) => {
          if (failure) stringToUTF8(failure, error, size);
          wakeUp(failure ? PageKinds.kLoadFailed : PageKinds.kLoadDone);
        });
      });
    });
  },

  mecano_storage_save__deps: ['$PageStorage'],
  mecano_storage_save: function(path) {
    const folder = UTF8ToString(path);
    return Asyncify.handleSleep((wakeUp) => {
      PageStorage.open(folder, (db) => {
        if (!db) return wakeUp(0);
        PageStorage.save(db, folder, (kept) => wakeUp(kept ? 1 : 0));
      });
    });
  },

  mecano_storage_problem__deps: ['$PageStorage'],
  mecano_storage_problem: function(path, error, size) {
    const problem = PageStorage.unreadable[UTF8ToString(path)];
    if (!problem) return 0;
    stringToUTF8(problem, error, size);
    return 1;
  },
});
