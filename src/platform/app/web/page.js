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
