// The one guard of every wait that the page gives up on: the browser's storage, its lock and
// the game's rests each end at the first of their outcome and their deadline, and only once.

mergeInto(LibraryManager.library, {
  $PageDeadline: {
    // A function that calls `callback` with its arguments the first time it is called, or with
    // those of `timedOut` when `seconds` pass first; an endless wait (Infinity) has no
    // deadline. Its `settled()` says whether the callback has been called.
    once: (seconds, timedOut, callback) => {
      let settled = false;
      const timer = seconds === Infinity ? 0 :
        setTimeout(() => finish(...timedOut), Math.ceil(seconds * 1000));
      const finish = (...outcome) => {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        callback(...outcome);
      };
      finish.settled = () => settled;
      return finish;
    },
  },
});
