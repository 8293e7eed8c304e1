// The game's data folder in a browser: /quorvel, kept in IndexedDB between visits. It is read
// in before main runs, and written back whenever the game says it saved (SyncDataFolder).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/quorvel');
  FS.mount(IDBFS, {}, '/quorvel');
  addRunDependency('quorvel-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('quorvel: the saved data could not be read (' + err + '): starting afresh');
    removeRunDependency('quorvel-data');
  });
});

// One copy at a time; a save during a copy asks for one more after it, so the last save
// always reaches the storage. The page's tests wait on these counts.
Module.dataSync = { running: false, again: false, done: 0, failed: 0 };
Module.syncDataFolder = function () {
  var state = Module.dataSync;
  if (state.running) {
    state.again = true;
    return;
  }
  state.running = true;
  FS.syncfs(false, function (err) {
    state.running = false;
    if (err) {
      state.failed++;
      console.warn('quorvel: progress could not be stored in the browser (' + err + ')');
    } else {
      state.done++;
    }
    if (state.again) {
      state.again = false;
      Module.syncDataFolder();
    }
  });
};
