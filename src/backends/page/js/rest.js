// The game's rests: its code waits there, its stack put aside by Asyncify, and the browser has
// its turn until the rest's time is up or an input arrives.

mergeInto(LibraryManager.library, {
  $PageRest: {
    wake: null,     // ends the rest in progress, when there is one
    channel: null,  // gives the browser its turn without a timer's delay
    afterTurn: null,

    start: () => {
      PageRest.channel = new MessageChannel();
      PageRest.channel.port1.onmessage = () => {
        const afterTurn = PageRest.afterTurn;
        PageRest.afterTurn = null;
        if (afterTurn) afterTurn();
      };
    },

    // An input has arrived: the rest ends once the browser is done with the event.
    interrupt: () => {
      if (PageRest.wake) queueMicrotask(PageRest.wake);
    },
  },

  // An endless rest (a wait for a key) has no deadline: only an input ends it. A rest of no
  // time ends after the browser's turn.
  mecano_page_rest__deps: ['$PageRest', '$PageDeadline'],
  mecano_page_rest: function(seconds) {
    return Asyncify.handleSleep((wakeUp) => {
      const finish = PageDeadline.once(seconds > 0 ? seconds : Infinity, [], () => {
        PageRest.wake = null;
        wakeUp();
      });
      PageRest.wake = finish;
      if (seconds === 0) {
        PageRest.afterTurn = finish;
        PageRest.channel.port2.postMessage(0);
      }
    });
  },
});
