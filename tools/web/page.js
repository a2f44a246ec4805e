// The page's side of the game (linked in with --pre-js): the save folder in the browser's persistent
// storage, and the sound resumed by a gesture.

// Mounts the browser storage (IndexedDB) at `folder`, reads it in, then calls `start(persistent)`;
// persistent is 0 when the browser keeps nothing for the page. Module.brasswickPersist, called after
// every save, writes the folder back; a call while a write runs makes one more write after it.
Module.brasswickMountSaves = function(folder, start) {
  var saves = Module.brasswickSaves = {busy: false, again: false, synced: 0, failed: 0, error: ''};
  function persist() {
    if (saves.busy) {
      saves.again = true;
      return;
    }
    saves.busy = true;
    FS.syncfs(false, function(err) {
      saves.busy = false;
      if (err) {
        saves.failed++;
        saves.error = String(err);
        console.error('brasswick: the save could not be kept in the browser storage: ' + err);
      } else {
        saves.synced++;
      }
      if (saves.again) {
        saves.again = false;
        persist();
      }
    });
  }
  FS.mkdir(folder);
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    start(0);
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) {
      // Never written back: the stored save must not be replaced by a fresh account.
      console.error('brasswick: the browser storage could not be read: ' + err);
      start(0);
      return;
    }
    Module.brasswickPersist = persist;
    start(1);
  });
};

// Browsers keep sound suspended until a gesture they count (a touch's end, a click, a key; not a
// touch's start): try each until it runs.
['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
  document.addEventListener(type, function() {
    var ctx = Module.SDL2 ? Module.SDL2.audioContext : null;
    if (ctx && ctx.state != 'running') ctx.resume();
  }, true);
});
