// The page's side of the game: the command line from the address's query, and the game's
// state for the page to read.
//
// Only these query words become options, so an address cannot point the game at anything
// else (its data folder, say): ?autoplay, ?level=N, ?edition=NAME, ?seed=N, and ?fixed-dt=S
// for runs that must replay the same way whatever the frame rate (the browser test's).
(function () {
  var flags = { autoplay: '--autoplay', 'accept-consent': '--accept-consent' };
  var valued = { level: '--level', edition: '--edition', seed: '--seed', 'fixed-dt': '--fixed-dt' };
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (flags[key]) args.push(flags[key]);
    else if (valued[key] && value !== '') args.push(valued[key], value);
  });
  Module.arguments = args;
})();

// The game's state as the exit line has it, with the run's live figures.
Module.quorvelStatus = function () {
  return JSON.parse(UTF8ToString(Module._quorvel_status()));
};

// The most device pixels a CSS pixel is drawn with (HostEvents_web.cpp says why 2);
// ?render-scale=N overrides it, for measuring what the cap saves.
(function () {
  var asked = Number(new URLSearchParams(window.location.search).get('render-scale'));
  Module.maxRenderScale = asked > 0 ? Math.min(asked, 4) : 2;
})();

// A phone's habits. The sound may only play once the player has touched the page; a hidden
// page (another tab, the phone locked, a call) runs no frames, is silent and stores progress.
(function () {
  var ready = false;     // the game's functions can be called
  var unlocked = false;  // the sound has run since a gesture
  function audio() { return Module.SDL2 && Module.SDL2.audioContext; }

  // SDL makes its audio context when the game opens the sound, before any touch, and the
  // browser holds it suspended until a gesture. A touch counts as one when the finger lifts
  // (a touchstart does not), so every kind of gesture tries until the sound runs; a refusal
  // is only a promise that fails, never an error thrown.
  var gestures = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'];
  function unlock() {
    var ctx = audio();
    if (!ctx || document.visibilityState === 'hidden') return;
    if (ctx.state === 'running') return unlockedNow();
    var resumed = ctx.resume();
    if (resumed && resumed.then) resumed.then(function () { if (ctx.state === 'running') unlockedNow(); }, function () {});
  }
  function unlockedNow() {
    unlocked = true;
    gestures.forEach(function (g) { document.removeEventListener(g, unlock, true); });
  }
  gestures.forEach(function (g) { document.addEventListener(g, unlock, true); });

  var playing = false;  // the sound ran when the page was hidden, and goes on when it is shown
  function setHidden(hidden) {
    if (ready) Module._quorvel_set_hidden(hidden ? 1 : 0);
    var ctx = audio();
    if (ctx && hidden && ctx.state === 'running') {
      playing = true;
      ctx.suspend();
    }
    if (ctx && !hidden && playing) {
      playing = false;
      ctx.resume();
    }
    if (hidden && ready && Module.syncDataFolder) Module.syncDataFolder();
  }
  function fromPage() { setHidden(document.visibilityState === 'hidden'); }
  document.addEventListener('visibilitychange', fromPage);
  window.addEventListener('pagehide', function () { setHidden(true); });
  window.addEventListener('pageshow', fromPage);
  var before = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    ready = true;
    fromPage();
    if (before) before();
  };

  // What the page's tests read besides the game's own state.
  Module.pageState = function () {
    var ctx = audio();
    return {
      sound: ctx ? ctx.state : 'none',
      hidden: document.visibilityState === 'hidden',
      storageKept: Module.dataSync.kept,
      gpuRestores: ready ? Module._quorvel_gpu_restores() : 0,
    };
  };
})();

// The offline copy (sw.js). Registered once the game has all its files; a newer build found
// meanwhile is told it may take over then, since this visit needs nothing more from the
// network, and the next visit is the newer build's, whole.
(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  // A worker that has the new build whole may take over (a first one does so on its own).
  function takeOverWhenReady(worker) {
    if (!worker) return;
    if (worker.state === 'installed') return worker.postMessage('take-over');
    worker.addEventListener('statechange', function () {
      if (worker.state === 'installed') worker.postMessage('take-over');
    });
  }
  function watch(registration) {
    takeOverWhenReady(registration.waiting);
    takeOverWhenReady(registration.installing);
    registration.addEventListener('updatefound', function () { takeOverWhenReady(registration.installing); });
  }
  var before = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (before) before();
    navigator.serviceWorker.getRegistration().then(function (known) {
      if (!known) return navigator.serviceWorker.register('sw.js').then(watch);
      watch(known);
      // Asked every visit, once the page has loaded (the browser itself may not look for a
      // day, nor while the page is still loading). Offline, it just fails.
      var ask = function () { known.update().catch(function () {}); };
      if (document.readyState === 'complete') ask();
      else window.addEventListener('load', ask);
    }).catch(function (e) {
      console.warn('quorvel: no offline copy (' + e + ')');
    });
  };
})();
