// The page's side of the platform: sound through Web Audio, saves in IndexedDB, the host's links
// and advertisements. Linked into the module with --js-library; every function here is called
// from C++ on the game's one thread (the browser's main thread).

var CoffeeShopPlatform = {
  $CS__deps: ['$FS'],
  $CS: {
    // ---- sound -----------------------------------------------------------------------------
    // Browsers start an AudioContext only after a user gesture. Until the first tap unlocks it,
    // effects asked for are skipped (never saved up into a burst); the music that is wanted is
    // remembered and starts at the unlock.
    ctx: null,
    unlocked: false,
    buffers: {},      // path -> AudioBuffer, once decoded
    decoding: {},     // path -> the callbacks waiting while the browser decodes it
    voices: {},       // the game's effect id -> voice
    effectsPaused: false,
    music: null,      // {path, loop, voice, paused}
    // What the player heard, for tests: effects started and skipped, music started, the page's
    // sound switch.
    stats: {unlocked: false, effectsPlayed: 0, effectsSkipped: 0, musicStarted: 0, muted: false},
    // Every voice plays through one gain, which the page's sound switch sets to 0 or 1: the game
    // goes on playing its sounds unheard, and they are there again the moment it is switched on.
    master: null,
    output: function () {
      if (!CS.master) {
        CS.master = CS.ctx.createGain();
        CS.master.gain.value = CS.stats.muted ? 0 : 1;
        CS.master.connect(CS.ctx.destination);
      }
      return CS.master;
    },
    setMuted: function (muted) {
      CS.stats.muted = !!muted;
      if (CS.master) CS.master.gain.value = muted ? 0 : 1;
    },

    context: function () {
      if (!CS.ctx) {
        var Ctor = window.AudioContext || window.webkitAudioContext;
        if (!Ctor) return null;
        CS.ctx = new Ctor();
      }
      return CS.ctx;
    },

    // Decodes an asset once; calls done(buffer or null). Everyone who asks while it decodes is
    // told when it is done.
    load: function (path, done) {
      if (CS.buffers[path]) { if (done) done(CS.buffers[path]); return; }
      if (CS.decoding[path]) { if (done) CS.decoding[path].push(done); return; }
      var ctx = CS.context();
      if (!ctx) { if (done) done(null); return; }
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        console.warn('coffeeshop: no sound file ' + path);
        if (done) done(null);
        return;
      }
      CS.decoding[path] = done ? [done] : [];
      var finish = function (buffer) {
        var waiting = CS.decoding[path] || [];
        delete CS.decoding[path];
        if (buffer) CS.buffers[path] = buffer;
        waiting.forEach(function (f) { f(buffer); });
      };
      // decodeAudioData takes the ArrayBuffer: hand it a copy of exactly the file's bytes.
      var copy = bytes.slice().buffer;
      var decoded = ctx.decodeAudioData(copy, finish, function () {
        console.warn('coffeeshop: the browser cannot decode ' + path);
        finish(null);
      });
      // Newer browsers also return a promise, which rejects on a damaged file: the warning above
      // says so once, not an unhandled rejection on top.
      if (decoded && decoded.catch) decoded.catch(function () {});
    },

    // A playing sound that can be paused and resumed where it stood.
    startVoice: function (buffer, loop, offset, gain) {
      var ctx = CS.ctx;
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      var node = ctx.createGain();
      node.gain.value = gain;
      source.connect(node);
      node.connect(CS.output());
      var voice = {buffer: buffer, loop: loop, gain: gain, source: source,
                   startedAt: ctx.currentTime - offset, offset: offset, done: false};
      source.onended = function () { if (voice.source === source && !voice.loop) voice.done = true; };
      source.start(0, offset);
      return voice;
    },
    pauseVoice: function (voice) {
      if (!voice.source) return;
      var played = CS.ctx.currentTime - voice.startedAt;
      var d = voice.buffer.duration;
      voice.offset = voice.loop ? played % d : Math.min(played, d);
      var source = voice.source;
      voice.source = null;
      try { source.stop(); } catch (e) {}
    },
    resumeVoice: function (voice) {
      if (voice.source || voice.done) return;
      if (!voice.loop && voice.offset >= voice.buffer.duration) { voice.done = true; return; }
      var fresh = CS.startVoice(voice.buffer, voice.loop, voice.offset, voice.gain);
      voice.source = fresh.source;
      voice.startedAt = fresh.startedAt;
      fresh.source.onended = function () {
        if (voice.source === fresh.source && !voice.loop) voice.done = true;
      };
    },
    stopVoice: function (voice) {
      voice.done = true;
      if (voice.source) { try { voice.source.stop(); } catch (e) {} voice.source = null; }
    },

    startMusic: function () {
      var m = CS.music;
      if (!m || !CS.unlocked || m.voice || m.paused) return;
      CS.load(m.path, function (buffer) {
        if (!buffer || CS.music !== m || m.voice || m.paused) return;
        m.voice = CS.startVoice(buffer, m.loop, 0, 0.7);
        CS.stats.musicStarted++;
      });
    },

    unlock: function () {
      if (CS.unlocked) return;
      var ctx = CS.context();
      if (!ctx) return;
      CS.unlocked = true;
      CS.stats.unlocked = true;
      var go = function () { CS.startMusic(); };
      if (ctx.state === 'suspended') ctx.resume().then(go, go); else go();
    },

    // ---- saves -----------------------------------------------------------------------------
    // The data folder is written through to IndexedDB after every flush (web/pre.js); a write
    // asked for while one runs is done once more when it ends, so the last state always reaches
    // the disk. Where the saves cannot be kept at all, nothing is written.
    syncing: false,
    syncAgain: false,
    persist: function () {
      if (CoffeeShopSaves.notKept) return;
      if (Module.onSaving) Module.onSaving();
      if (CS.syncing) { CS.syncAgain = true; return; }
      CS.syncing = true;
      CoffeeShopSaves.save(function (err) {
        CS.syncing = false;
        var why = err ? CoffeeShopSaves.describe(err) : null;
        if (err) console.warn('coffeeshop: saving to IndexedDB failed: ' + why);
        if (CS.syncAgain) { CS.syncAgain = false; CS.persist(); }
        else if (Module.onSaved) Module.onSaved(!err, why);
      });
    },

    // ---- host ------------------------------------------------------------------------------
    // Store links open the store's web page for the same package; only web addresses open.
    webAddress: function (url) {
      var m = /^market:\/\/details\?id=([A-Za-z0-9_.]+)$/.exec(url);
      if (m) return 'https://play.google.com/store/apps/details?id=' + m[1];
      return /^https?:\/\/[^\s]+$/i.test(url) ? url : null;
    },
    open: function (what, url) {
      var address = CS.webAddress(url);
      if (!address) { console.warn('coffeeshop: ' + what + ' refused an address that is not a web page: ' + JSON.stringify(url)); return; }
      // With 'noopener' the new tab is not handed back: a blocked pop-up cannot be told apart.
      window.open(address, '_blank', 'noopener');
    },
  },
  // What the sound player did, for window.coffeeshop.audio() (web/page.js).
  // The page's sound switch (web/controls.js).
  $CS__postset: 'Module.audioStats = CS.stats; Module.setSoundMuted = CS.setMuted;',

  web_canvas_rect: function (out) {
    var r = Module.canvas.getBoundingClientRect();
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
  },

  web_first_frame: function () {
    Module.firstFrameMs = performance.now();
    if (window.coffeeshop) window.coffeeshop.firstFrameMs = Module.firstFrameMs;
    if (Module.onFirstFrame) Module.onFirstFrame();
    // The pictures written without compression shrink while the game plays (web/pictures.js).
    CoffeeShopPictures.shrink();
  },

  // The pictures at one content scale, fetched as one pack (web/pack_pictures.py): the atlas pages
  // of that scale with their atlas.txt, written into /assets/images@Nx/atlas/ (from a build
  // without scaled pictures, the 1x pictures into /assets/images/); then the game starts at that
  // scale. Where the site offers the pack of lossless WebP and the browser decodes it exactly
  // (web/pictures.js), that one, else the PNG pack; a WebP pack that does not decode to its
  // pixels gives way to the PNG pack of the same scale. A pack that cannot be had gives way to
  // the 1x pictures; without any, the game does not start.
  web_load_pictures: function (scale, seed) {
    // What the game started with, for tests: the scale, the pack, and for a WebP pack how long its
    // pictures took to be written as PNG after its last byte arrived (ms on the page's clock;
    // those whose bytes came earlier were decoded during the download).
    var start = function (loaded, pack, afterMs) {
      Module.pictures = {scale: loaded, pack: pack, afterDownloadMs: afterMs || 0};
      Module._coffeeshop_start(seed, loaded);
    };
    var fail = function (why) {
      console.error('coffeeshop: the pictures could not be loaded: ' + why);
      if (Module.couldNotStart) Module.couldNotStart('The pictures could not be loaded: ' + why);
    };
    // Through the page's progress bar where there is one (web/status.js).
    var download = Module.download || function (name) {
      return fetch(name).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      });
    };
    var natural = function (n) { return Number.isInteger(n) && n >= 0; };
    // Whether an entry of a pack's header names a file within `length` bytes of its data: a plain
    // picture name (a WebP one with its size in pixels and the Adler-32 of its rows) or an atlas
    // folder's atlas.txt.
    var entryOk = function (f, atlas, webp, length) {
      var picture = Array.isArray(f) && typeof f[0] === 'string' &&
                    /^[A-Za-z0-9_][A-Za-z0-9_.-]*\.png$/.test(f[0]);
      var ok = Array.isArray(f) && (picture || (atlas && f[0] === 'atlas.txt')) &&
               f.length === (webp && picture ? 6 : 3) &&
               natural(f[1]) && natural(f[2]) && f[1] <= f[2] && f[2] <= length;
      if (ok && webp && picture)
        ok = natural(f[3]) && f[3] > 0 && natural(f[4]) && f[4] > 0 && natural(f[5]) && f[5] < 4294967296;
      return ok;
    };
    // The pack's header and files, checked.
    var read = function (buffer, folders, webp) {
      var bytes = new Uint8Array(buffer);
      if (bytes.length < 4) throw new Error('the pack is cut short');
      var length = new DataView(buffer).getUint32(0, true);
      if (length > bytes.length - 4) throw new Error('the pack is cut short');
      var header = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
      // The atlas pages of the scale, or (a build without scaled pictures) the 1x pictures.
      if (!header || folders.indexOf(header.folder) < 0 || !Array.isArray(header.files))
        throw new Error('the pack is not of ' + folders.join(' or '));
      if ((header.pictures === 'webp') !== webp)
        throw new Error(webp ? 'the pack holds no WebP pictures' : 'the pack holds WebP pictures');
      var atlas = /\/atlas$/.test(header.folder);
      var data = bytes.subarray(4 + length);
      header.files.forEach(function (f) {
        if (!entryOk(f, atlas, webp, data.length))
          throw new Error('the pack names a file it does not hold: ' + JSON.stringify(f));
      });
      return {folder: '/assets/' + header.folder, files: header.files, data: data};
    };
    var pngPack = function (s) {
      var folders = ['images@' + s + 'x/atlas', s === 1 ? 'images' : 'images@' + s + 'x'];
      var name = 'pictures@' + s + 'x.pack';
      download(name).then(function (buffer) {
        var pack = read(buffer, folders, false);
        FS.mkdirTree(pack.folder);
        pack.files.forEach(function (f) {
          FS.writeFile(pack.folder + '/' + f[0], pack.data.subarray(f[1], f[2]));
        });
        start(s, name);
      }).catch(function (e) {
        var message = e && e.message || String(e);
        var why = message.indexOf(name) === 0 ? message : name + ': ' + message;
        if (s === 1) { fail(why); return; }
        console.warn('coffeeshop: ' + why + '; the 1x pictures instead');
        load(1);
      });
    };
    var webpPack = function (s) {
      var name = 'pictures@' + s + 'x.webp.pack';
      var arrived = 0;
      // The pictures decode as their bytes arrive, the pack is checked once it is in.
      var early = CoffeeShopPictures.early(function (f, length) { return entryOk(f, true, true, length); });
      CoffeeShopPictures.startWorkers();
      download(name, early.push).then(function (buffer) {
        arrived = performance.now();
        var pack = read(buffer, ['images@' + s + 'x/atlas'], true);
        FS.mkdirTree(pack.folder);
        return CoffeeShopPictures.write(pack.folder, pack.data, pack.files, early);
      }).then(function () {
        start(s, name, performance.now() - arrived);
      }, function (e) {
        var message = e && e.message || String(e);
        var why = message.indexOf(name) === 0 ? message : name + ': ' + message;
        console.warn('coffeeshop: ' + why + '; the PNG pictures instead');
        pngPack(s);
      });
    };
    var load = function (s) {
      var webp = 'pictures@' + s + 'x.webp.pack';
      if (!Module.offersPack || !Module.offersPack(webp)) { pngPack(s); return; }
      CoffeeShopPictures.usable().then(function (ok) {
        if (ok) webpPack(s); else pngPack(s);
      });
    };
    load(scale);
  },

  // The browser offers no WebGL: the page says so (web/status.js), the console too.
  web_no_webgl: function () {
    console.warn('coffeeshop: this browser offers no WebGL');
    if (Module.onNoWebGL) Module.onNoWebGL();
  },

  // ?seed=N in the page's address seeds lrand48, as the runner's --seed does (for tests).
  web_seed: function () {
    var m = /[?&]seed=([0-9]{1,9})(&|$)/.exec(location.search);
    return m ? parseInt(m[1], 10) : -1;
  },

  web_unlock_audio__deps: ['$CS'],
  web_unlock_audio: function () { CS.unlock(); },

  web_preload_effect__deps: ['$CS'],
  web_preload_effect: function (path) { CS.load(UTF8ToString(path), null); },

  web_play_effect__deps: ['$CS'],
  web_play_effect: function (pathPtr, loop, id) {
    var path = UTF8ToString(pathPtr);
    id = id >>> 0;
    if (!CS.unlocked || CS.effectsPaused) { CS.stats.effectsSkipped++; return; }
    var buffer = CS.buffers[path];
    if (!buffer) { CS.stats.effectsSkipped++; CS.load(path, null); return; }
    CS.stats.effectsPlayed++;
    // Finished voices are dropped as new ones start.
    for (var k in CS.voices) if (CS.voices[k].done) delete CS.voices[k];
    if (CS.voices[id]) CS.stopVoice(CS.voices[id]);
    CS.voices[id] = CS.startVoice(buffer, !!loop, 0, 1.0);
  },

  web_stop_effect__deps: ['$CS'],
  web_stop_effect: function (id) {
    id = id >>> 0;
    var voice = CS.voices[id];
    if (voice) { CS.stopVoice(voice); delete CS.voices[id]; }
  },

  web_pause_all_effects__deps: ['$CS'],
  web_pause_all_effects: function () {
    CS.effectsPaused = true;
    if (!CS.ctx) return;
    for (var k in CS.voices) CS.pauseVoice(CS.voices[k]);
  },

  web_resume_all_effects__deps: ['$CS'],
  web_resume_all_effects: function () {
    CS.effectsPaused = false;
    if (!CS.ctx) return;
    for (var k in CS.voices) CS.resumeVoice(CS.voices[k]);
  },

  web_play_music__deps: ['$CS'],
  web_play_music: function (pathPtr, loop) {
    var path = UTF8ToString(pathPtr);
    if (CS.music && CS.music.voice) CS.stopVoice(CS.music.voice);
    CS.music = {path: path, loop: !!loop, voice: null, paused: false};
    CS.startMusic();
  },

  web_stop_music__deps: ['$CS'],
  web_stop_music: function () {
    if (CS.music && CS.music.voice) CS.stopVoice(CS.music.voice);
    CS.music = null;
  },

  web_pause_music__deps: ['$CS'],
  web_pause_music: function () {
    var m = CS.music;
    if (!m) return;
    m.paused = true;
    if (m.voice) CS.pauseVoice(m.voice);
  },

  web_resume_music__deps: ['$CS'],
  web_resume_music: function () {
    var m = CS.music;
    if (!m || !m.paused) return;
    m.paused = false;
    if (m.voice) CS.resumeVoice(m.voice); else CS.startMusic();
  },

  web_persist__deps: ['$CS'],
  web_persist: function () { CS.persist(); },

  // One host method of the bridge, by name, with its string argument or null.
  web_host_call__deps: ['$CS'],
  web_host_call: function (methodPtr, argPtr) {
    var method = UTF8ToString(methodPtr);
    var arg = argPtr ? UTF8ToString(argPtr) : null;
    if (method === 'launchUrl' || method === 'addWebView') CS.open(method, arg || '');
    else if (method === 'closeWebView') console.log('coffeeshop: closeWebView (the page opened in a tab of its own)');
    else console.log('coffeeshop: ' + method + ' (the browser build shows no advertisements)');
  },
};

autoAddDeps(CoffeeShopPlatform, '$CS');
mergeInto(LibraryManager.library, CoffeeShopPlatform);
