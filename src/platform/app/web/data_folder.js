// The game's data folder in a browser: /quorvel, kept in IndexedDB between visits. It is read
// in before main runs, and written back whenever the game says it saved (SyncDataFolder) and
// when the page is hidden (page.js). A browser that keeps nothing (a private window, storage
// refused or full) still plays: the folder lives in memory for the visit, and the page says
// once that progress will not be kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/quorvel');
  // Without IndexedDB at all (or forbidden to touch it), IDBFS would stop the game outright.
  var store = null;
  try {
    store = window.indexedDB;
  } catch (e) {}
  if (!store) {
    storageRefused('this browser gives the page no storage');
    return;
  }
  FS.mount(IDBFS, {}, '/quorvel');
  Module.dataSync.mounted = true;
  addRunDependency('quorvel-data');
  var read = false;
  function goOn(err) {
    if (read) return;
    read = true;
    if (err) storageRefused('the saved data could not be read (' + err + ')');
    removeRunDependency('quorvel-data');
  }
  try {
    FS.syncfs(true, goOn);
  } catch (e) {
    goOn(e);
  }
});

// One copy at a time; a save during a copy asks for one more after it, so the last save
// always reaches the storage. The page's tests wait on these counts.
Module.dataSync = { running: false, again: false, done: 0, failed: 0, kept: true, mounted: false };
Module.syncDataFolder = function () {
  var state = Module.dataSync;
  if (!state.mounted) return;
  if (state.running) {
    state.again = true;
    return;
  }
  state.running = true;
  function copied(err) {
    state.running = false;
    if (err) {
      state.failed++;
      storageRefused('progress could not be stored (' + err + ')');
    } else {
      state.done++;
      keepStorage();
    }
    if (state.again) {
      state.again = false;
      Module.syncDataFolder();
    }
  }
  try {
    FS.syncfs(false, copied);
  } catch (e) {
    copied(e);
  }
};

function storageRefused(why) {
  console.warn('quorvel: ' + why + ': progress will not be kept');
  if (!Module.dataSync.kept) return;
  Module.dataSync.kept = false;
  var note = document.getElementById('note');
  if (!note) return;
  note.textContent = 'This browser is not keeping data, so your progress will not be kept after this visit.';
  setTimeout(function () { note.classList.add('gone'); }, 8000);
}

// Once progress has been stored, the browser is asked not to clear it when space runs short.
// It answers as it likes (Chromium from how much the page is used); nothing waits on it.
var persistenceAsked = false;
function keepStorage() {
  if (persistenceAsked || !navigator.storage || !navigator.storage.persist) return;
  persistenceAsked = true;
  navigator.storage.persisted().then(function (already) {
    return already || navigator.storage.persist();
  }).catch(function () {});
}
