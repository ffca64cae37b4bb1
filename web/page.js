// Linked after the module's own code (--post-js): what the page offers to scripts and tests.
// window.coffeeshop.snapshot() gives the runner's snapshot of the running game (the same JSON),
// so browser tests find nodes as the runner's tests do.
window.coffeeshop = {
  firstFrameMs: null,
  // True once the last save reached IndexedDB.
  savedToDisk: false,
  snapshot: function () {
    if (!Module.calledRun || !Module._coffeeshop_snapshot) return null;
    return JSON.parse(UTF8ToString(Module._coffeeshop_snapshot()));
  },
  // What the page's sound player did (unlocked, effects played and skipped, music started).
  audio: function () { return Module.audioStats ? Object.assign({}, Module.audioStats) : null; },
  // An asset file's bytes from the packed files ("images/Lumo.png"), or null.
  readAsset: function (path) {
    if (typeof path !== 'string' || path.indexOf('..') >= 0) return null;
    try { return FS.readFile('/assets/' + path); } catch (e) { return null; }
  },
};
// Whether this browser keeps the saves at all (web/pre.js), and if not, why.
window.coffeeshop.savesNotKept = function () { return CoffeeShopSaves.notKept; };
Module.onSaving = function () { window.coffeeshop.savedToDisk = false; };
(function (told) {
  // The page's notice (web/status.js) hears of every write too.
  Module.onSaved = function (ok, why) {
    window.coffeeshop.savedToDisk = ok;
    if (told) told(ok, why);
  };
})(Module.onSaved);
