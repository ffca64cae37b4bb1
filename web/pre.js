// Linked before the module's own code (--pre-js): the data folder /data (the settings file with the
// saved runs and the high scores) is kept in IndexedDB. It is read back before the game starts and
// written through after every flush (web/library.js).
//
// The stored form is one object store of path -> {timestamp, mode, contents}, one entry for the
// folder and one per file, in a database named for the folder: what earlier builds of the page
// wrote, so their saves are read back as they are.
//
// A browser may offer no IndexedDB (some private modes), one that throws when opened, or one that
// refuses writes (its quota exceeded). The game then plays on with the data folder in memory, and
// the page tells the player (Module.onSavesNotKept, Module.onSaved).
var CoffeeShopSaves = {
  folder: '/data',
  store: 'FILE_DATA',
  version: 21,
  // Null while the saves are kept; otherwise why they are not (said once, at launch).
  notKept: null,
  db: null,
  // A write that hears nothing back in this time has failed (a browser that loses a transaction).
  timeoutMs: 15000,

  describe: function (e) {
    if (!e) return 'unknown error';
    if (e.name && e.message) return e.name + ': ' + e.message;
    return String(e.message || e.name || e);
  },

  open: function (done) {
    var idb;
    try {
      idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
    } catch (e) {
      done(e);
      return;
    }
    if (!idb || typeof idb.open !== 'function') {
      done(new Error('this browser offers no IndexedDB'));
      return;
    }
    var req;
    try {
      req = idb.open(CoffeeShopSaves.folder, CoffeeShopSaves.version);
    } catch (e) {
      done(e);
      return;
    }
    var settled = false;
    var once = function (err, db) { if (!settled) { settled = true; done(err, db); } };
    req.onupgradeneeded = function () {
      var db = req.result;
      if (!db.objectStoreNames.contains(CoffeeShopSaves.store)) {
        db.createObjectStore(CoffeeShopSaves.store).createIndex('timestamp', 'timestamp', {unique: false});
      }
    };
    req.onsuccess = function () { once(null, req.result); };
    req.onerror = function (e) { e.preventDefault(); once(req.error || new Error('IndexedDB refused to open')); };
    req.onblocked = function () { once(new Error('IndexedDB is held by another tab')); };
  },

  // Every stored entry written into the data folder.
  load: function (db, done) {
    var entries = [];
    var tx;
    try {
      tx = db.transaction([CoffeeShopSaves.store], 'readonly');
      var cursor = tx.objectStore(CoffeeShopSaves.store).openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) return;
        entries.push([String(c.key), c.value]);
        c.continue();
      };
    } catch (e) {
      done(e);
      return;
    }
    tx.onabort = tx.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      done(tx.error || new Error('reading IndexedDB failed'));
      done = function () {};
    };
    tx.oncomplete = function () {
      var prefix = CoffeeShopSaves.folder + '/';
      entries.sort(function (a, b) { return a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0; });
      entries.forEach(function (entry) {
        var path = entry[0], value = entry[1];
        // Only what lies inside the data folder, by a plain path.
        if (path.indexOf(prefix) !== 0 || path.indexOf('/../') >= 0 || /\/\.\.?$/.test(path)) return;
        if (!value || typeof value.mode !== 'number') return;
        try {
          if (FS.isDir(value.mode)) {
            FS.mkdirTree(path);
          } else if (FS.isFile(value.mode) && value.contents) {
            FS.writeFile(path, new Uint8Array(value.contents), {canOwn: false});
          }
        } catch (e) {
          console.warn('coffeeshop: a saved file could not be read back: ' + path + ': ' +
                       CoffeeShopSaves.describe(e));
        }
      });
      done(null);
    };
  },

  // The data folder's files and folders, path -> stat.
  local: function () {
    var out = {};
    var walk = function (path) {
      FS.readdir(path).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var p = path + '/' + name;
        var st = FS.stat(p);
        out[p] = st;
        if (FS.isDir(st.mode)) walk(p);
      });
    };
    walk(CoffeeShopSaves.folder);
    return out;
  },

  // Writes the data folder over what is stored; done(null) once IndexedDB took all of it.
  save: function (done) {
    var db = CoffeeShopSaves.db;
    if (!db) { done(new Error(CoffeeShopSaves.notKept || 'no IndexedDB')); return; }
    var settled = false;
    var timer = null;
    var finish = function (err) {
      if (settled) return;
      settled = true;
      if (timer) clearTimeout(timer);
      done(err);
    };
    var tx;
    try {
      var files = CoffeeShopSaves.local();
      tx = db.transaction([CoffeeShopSaves.store], 'readwrite');
      var store = tx.objectStore(CoffeeShopSaves.store);
      var keys = store.getAllKeys();
      keys.onsuccess = function () {
        try {
          keys.result.forEach(function (key) {
            if (!(String(key) in files)) store.delete(key);
          });
          Object.keys(files).forEach(function (path) {
            var st = files[path];
            var entry = {timestamp: st.mtime, mode: st.mode};
            if (FS.isFile(st.mode)) entry.contents = FS.readFile(path);
            store.put(entry, path);
          });
        } catch (e) {
          try { tx.abort(); } catch (ignored) {}
          finish(e);
        }
      };
    } catch (e) {
      finish(e);
      return;
    }
    tx.oncomplete = function () { finish(null); };
    // A quota exceeded aborts the transaction; a failed request is an error first.
    tx.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); };
    tx.onabort = function () { finish(tx.error || new Error('the write was cut off')); };
    timer = setTimeout(function () { finish(new Error('IndexedDB did not answer')); },
                       CoffeeShopSaves.timeoutMs);
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(CoffeeShopSaves.folder);
  addRunDependency('coffeeshop-data');
  var go = function () { removeRunDependency('coffeeshop-data'); };
  var notKept = function (why) {
    CoffeeShopSaves.notKept = why;
    CoffeeShopSaves.db = null;
    console.warn('coffeeshop: saves cannot be kept in this browser: ' + why);
    if (Module.onSavesNotKept) Module.onSavesNotKept(why);
    go();
  };
  CoffeeShopSaves.open(function (err, db) {
    if (err) { notKept(CoffeeShopSaves.describe(err)); return; }
    CoffeeShopSaves.load(db, function (err) {
      if (err) { notKept('the saved data could not be read back: ' + CoffeeShopSaves.describe(err)); return; }
      CoffeeShopSaves.db = db;
      go();
    });
  });
});
