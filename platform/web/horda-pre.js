// Runs inside the game's module before it starts (emcc --pre-js): mounts the saves'
// folder on IndexedDB and reads it in before main, and persists it after every write.
// Module.hordaPersist() is called by the game after each write (WebPage.cpp); the copy
// to IndexedDB is one transaction (library_idbfs.js), so it lands whole or not at all.
// Module.hordaSaved() resolves once every write so far is committed.
(function () {
  var dir = '/datos';
  var syncing = false, dirty = false, waiters = [];
  Module.hordaSaveError = null;
  Module.hordaStorage = 'indexeddb';

  function settle() {
    var w = waiters;
    waiters = [];
    w.forEach(function (resolve) { resolve(Module.hordaSaveError); });
  }
  function sync() {
    syncing = true;
    dirty = false;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        Module.hordaSaveError = String(err && err.message || err);
        console.error('horda: the saves could not be stored in IndexedDB: ' + Module.hordaSaveError);
      } else {
        Module.hordaSaveError = null;
      }
      if (dirty) sync();
      else settle();
    });
  }
  Module.hordaPersist = function () {
    dirty = true;
    if (!syncing) sync();
  };
  Module.hordaSaved = function () {
    if (!syncing && !dirty) return Promise.resolve(Module.hordaSaveError);
    return new Promise(function (resolve) { waiters.push(resolve); });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(dir);
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      Module.hordaStorage = 'memory';
      console.error('horda: no IndexedDB, progress lasts until the page closes: ' + e);
      return;
    }
    addRunDependency('horda-saves');
    FS.syncfs(true, function (err) {
      if (err) {
        Module.hordaStorage = 'memory';
        console.error('horda: the saves could not be read from IndexedDB: ' + (err.message || err));
      }
      removeRunDependency('horda-saves');
    });
  });
})();
