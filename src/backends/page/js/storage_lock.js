// The lock that keeps two tabs' rewrites of the stored folder apart. It is the site's, so every
// tab of the game honours it. One not given in time is given up on, and let go at once if it
// comes later.

mergeInto(LibraryManager.library, {
  $PageStorageLock: {
    // How long the browser may take to give the lock.
    seconds: 3,
    release: null,  // lets go of the lock of the update under way

    lockName: (folder) => 'mecanografia:' + folder,

    // Runs `work`, a function that gives a promise which never fails, while it holds the lock,
    // for a rewrite that the page makes itself; without the lock where the browser has none.
    holding: (folder, work) => {
      try {
        if (navigator.locks) {
          return navigator.locks.request(PageStorageLock.lockName(folder), work).catch(work);
        }
      } catch (error) {
        // A browser whose locks fail leaves the page's rewrites as unguarded as the game's.
      }
      return work();
    },
  },

  mecano_storage_lock__deps: ['$PageStorageLock', '$PageDeadline'],
  mecano_storage_lock: function(path) {
    const folder = UTF8ToString(path);
    return Asyncify.handleSleep((wakeUp) => {
      const goOn = PageDeadline.once(PageStorageLock.seconds, [], () => wakeUp());
      try {
        if (!navigator.locks) return goOn();
        navigator.locks.request(PageStorageLock.lockName(folder), () => {
          if (goOn.settled()) return null;
          return new Promise((release) => {
            PageStorageLock.release = release;
            goOn();
          });
        }).catch(() => goOn());
      } catch (error) {
        goOn();
      }
    });
  },

  mecano_storage_unlock__deps: ['$PageStorageLock'],
  mecano_storage_unlock: function() {
    const release = PageStorageLock.release;
    PageStorageLock.release = null;
    if (release) release();
  },
});
