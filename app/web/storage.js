// The game's data folder and the platform's shared folder (siblings under ~/.local/share) on
// IndexedDB: loaded before main() runs, and written back after each write of the engine's storage
// (engine/storage/BrowserStorage.cpp calls flush) and when the page is hidden or left. A flush that
// the browser refuses for its quota sets `full`, and the engine's writes fail until one succeeds.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/home/web_user/.local/share';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('sumas-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('[storage] the saved data could not be loaded: ' + error);
    removeRunDependency('sumas-storage');
  });
});

Module['sumasStorage'] = (function () {
  var running = false;
  var again = false;
  var storage = { full: false, flushes: 0 };
  storage.flush = function () {
    if (running) {
      again = true;  // one more flush once this one ends, so the latest write is kept too
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      storage.flushes += 1;
      var quota = !!error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error && (error.message || error))));
      if (error && !quota) console.warn('[storage] the data could not be saved: ' + error);
      if (quota && !storage.full) console.warn('[storage] the browser has no room left for the game\'s data');
      storage.full = quota;
      if (again) {
        again = false;
        storage.flush();
      }
    });
  };
  var leave = function () { storage.flush(); };
  addEventListener('pagehide', leave);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') leave();
  });
  return storage;
})();
