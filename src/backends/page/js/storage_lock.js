// The lock that keeps two tabs' rewrites of the stored folder apart. It is the site's, so every
// tab of the game honours it. One not given in time is given up on, and let go at once if it
// comes later.

mergeInto(LibraryManager.library, {
  $PageStorageLock: {
    // How long the browser may take to give the lock.
    seconds: 3,
    release: null,  // lets go of the lock of the update under way
  },

  mecano_storage_lock__deps: ['$PageStorageLock', '$PageDeadline'],
  mecano_storage_lock: function(path) {
    const folder = UTF8ToString(path);
    return Asyncify.handleSleep((wakeUp) => {
      const goOn = PageDeadline.once(PageStorageLock.seconds, [], () => wakeUp());
      try {
        if (!navigator.locks) return goOn();
        navigator.locks.request('mecanografia:' + folder, () => {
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
