// What the page tells the player around the game, in the game's own look: one progress bar over
// every download until the first frame, the reason when the game cannot start, a notice when saves
// cannot be kept, and a "turn your phone" hint while the page is taller than wide. It also loads
// the game (coffeeshop.wasm and coffeeshop.data, compressed where it can, then coffeeshop.js, which
// is handed both), and once the game runs, registers the service worker (sw.js) that keeps the
// site for offline play.
//
// Loaded by index.html after the inline script that makes `Module`.
(function () {
  'use strict';
  // This build's files and their sizes, written here by the site step (web/site.py).
  var COFFEESHOP_BUILD = null;
  var build = COFFEESHOP_BUILD || {version: 'dev', sizes: {}};
  var page = {};
  window.CoffeeShopStatus = page;

  // ---- the look ------------------------------------------------------------------------------
  // The title menu's card: cream paper in a brown rim, dark brown writing, the green of its Start
  // button for the bar.
  var style = document.createElement('style');
  style.textContent = [
    '.cs-card { position: fixed; left: 50%; transform: translateX(-50%); box-sizing: border-box;',
    '  max-width: min(92vw, 520px); padding: 14px 22px; border: 5px solid #7b4a26;',
    '  border-radius: 22px; background: #fdf3e1; color: #4a2a14; text-align: center;',
    '  box-shadow: 0 6px 0 #4a2a14, 0 10px 24px rgba(0,0,0,.45);',
    '  font: 600 17px/1.35 "Comfortaa", "Trebuchet MS", "Arial Rounded MT Bold", sans-serif; }',
    '.cs-card h1 { margin: 0 0 6px; font-size: 22px; color: #c23a2e; }',
    '.cs-card p { margin: 6px 0 0; } .cs-card code { background: #f3dfbd; padding: 1px 5px;',
    '  border-radius: 6px; font: 600 15px monospace; user-select: all; }',
    '#cs-loading { top: 50%; margin-top: -48px; width: min(92vw, 420px); }',
    '#cs-bar { height: 22px; margin-top: 10px; border: 3px solid #2f6b1f; border-radius: 14px;',
    '  background: #f3dfbd; overflow: hidden; }',
    '#cs-bar > div { height: 100%; width: 0; border-radius: 10px;',
    '  background: linear-gradient(#8be36a, #4cb330 55%, #3e9a26); transition: width .15s; }',
    '#cs-failure { top: 50%; transform: translate(-50%, -50%); }',
    '#cs-notice { top: 12px; cursor: pointer; z-index: 2; }',
    '#cs-turn { position: fixed; inset: 0; display: none; z-index: 3; align-items: center;',
    '  justify-content: center; background: #3b2212; }',
    '#cs-turn .cs-card { position: static; transform: none; }',
    '#cs-phone { width: 46px; height: 74px; margin: 4px auto 10px; border: 5px solid #7b4a26;',
    '  border-radius: 10px; background: #f3dfbd; animation: cs-turn 2.4s ease-in-out infinite; }',
    '@keyframes cs-turn { 0%, 25% { transform: rotate(0) } 55%, 100% { transform: rotate(-90deg) } }',
  ].join('\n');
  document.head.appendChild(style);

  function card(id, html) {
    var el = document.getElementById(id);
    if (!el) {
      el = document.createElement('div');
      el.id = id;
      el.className = 'cs-card';
      el.setAttribute('role', id === 'cs-failure' ? 'alert' : 'status');
      document.body.appendChild(el);
    }
    if (html !== undefined) el.innerHTML = html;
    return el;
  }
  function escape(text) {
    return String(text).replace(/[&<>"]/g, function (c) {
      return {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'}[c];
    });
  }

  // ---- the progress bar ----------------------------------------------------------------------
  // Every download the game waits for, by file: bytes arrived and bytes expected.
  var downloads = {};
  var failed = false;
  var started = false;  // the first frame is drawn
  var loading = card('cs-loading', '<div id="cs-what">Loading the game…</div><div id="cs-bar"><div></div></div>');

  // The pictures pack the page will ask for: the same rule as the engine's choice of content
  // scale, only to size the bar before the game names its pack (web_load_pictures); the WebP one
  // where the site offers it and the browser can decode it.
  function expectedPack() {
    var canvas = Module.canvas;
    var r = canvas ? canvas.getBoundingClientRect() : {width: 480, height: 320};
    var ratio = window.devicePixelRatio || 1;
    var twice = Math.round(r.width * ratio) > 480 || Math.round(r.height * ratio) > 320;
    var scale = twice && build.sizes['pictures@2x.pack'] ? 2 : 1;
    var webp = 'pictures@' + scale + 'x.webp.pack';
    return page.offersPack(webp) && typeof createImageBitmap === 'function' ? webp
                                                                             : 'pictures@' + scale + 'x.pack';
  }
  // Whether this build's site holds a file (the pictures packs it was built with).
  page.offersPack = function (name) { return build.sizes[name] !== undefined; };
  function expect(name) {
    if (!downloads[name]) downloads[name] = {loaded: 0, total: build.sizes[name] || 0};
    return downloads[name];
  }
  var packNamed = false;
  function mb(bytes) { return (bytes / 1e6).toFixed(1); }
  function show() {
    if (failed || started) return;
    var data = Module.dataFileDownloads || {};
    for (var url in data) {
      var d = expect('coffeeshop.data');
      d.loaded = data[url].loaded;
      d.total = Math.max(d.total, data[url].total || 0);
    }
    var names = Object.keys(downloads);
    if (!packNamed) names.push(expectedPack());
    var loaded = 0, total = 0;
    names.forEach(function (n) {
      var d = downloads[n] || {loaded: 0, total: build.sizes[n] || 0};
      loaded += Math.min(d.loaded, d.total || d.loaded);
      total += Math.max(d.total, d.loaded);
    });
    var done = total > 0 && loaded >= total && packNamed;
    var what = document.getElementById('cs-what');
    what.textContent = done ? 'Starting the game…'
                            : 'Downloading the game… ' + mb(loaded) + ' of ' + mb(total) + ' MB';
    loading.querySelector('#cs-bar > div').style.width =
        (total ? Math.min(100, (100 * loaded) / total) : 0).toFixed(1) + '%';
    progress = {loaded: loaded, total: total, files: names};
  }
  var progress = {loaded: 0, total: 0, files: []};
  // What the bar shows, for tests: bytes arrived and expected, and of which files.
  page.progress = function () {
    return {loaded: progress.loaded, total: progress.total, files: progress.files.slice(),
            shown: loading.style.display !== 'none' && !failed,
            text: document.getElementById('cs-what').textContent};
  };
  var ticking = null;
  function tick() { show(); if (!failed && !started) ticking = requestAnimationFrame(tick); }
  ticking = requestAnimationFrame(tick);

  // The chunks of a stream as one ArrayBuffer of `length` bytes.
  function joined(parts, length) {
    var out = new Uint8Array(length);
    var at = 0;
    parts.forEach(function (p) { out.set(p, at); at += p.length; });
    return out.buffer;
  }

  // The size a file has once inflated, where this build knows it: a compressed form's plain file.
  function plainSize(name) {
    return build.sizes[/\.gz$/.test(name) ? name.slice(0, -3) : name] || 0;
  }

  // A download with its progress shown: resolves to an ArrayBuffer, or rejects with a message that
  // names the file. `onPart`, where given, hears each part of the bytes as it arrives. With
  // `optional`, a file the server does not have (an HTTP error) resolves to null instead, and is no
  // longer counted on the bar.
  page.download = function (name, onPart, optional) {
    var d = expect(name);
    if (name.indexOf('pictures@') === 0) packNamed = true;
    return fetch(name).then(function (response) {
      if (!response.ok) {
        if (optional) {
          delete downloads[name];
          // The answer read to its end, so the request ends as answered rather than cut off.
          return response.arrayBuffer().then(function () { return null; }, function () { return null; });
        }
        throw new Error(name + ' could not be downloaded (HTTP ' + response.status +
                        (response.statusText ? ' ' + response.statusText : '') + ')');
      }
      // Content-Length counts the bytes as sent, which differ from the file's when the server
      // compresses them: only a plain response's length is the file's. A compressed response
      // hands over the inflated bytes: each counts for its share of the bytes the bar expects.
      var length = Number(response.headers.get('Content-Length'));
      var encoded = !!response.headers.get('Content-Encoding');
      if (!d.total && length > 0 && !encoded) d.total = length;
      var share = encoded && d.total && plainSize(name) ? d.total / plainSize(name) : 1;
      var arrived = 0;
      var done = function (buffer) {
        if (share !== 1) d.loaded = Math.max(d.loaded, d.total);
        return buffer;
      };
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) {
          d.loaded = Math.round(b.byteLength * share);
          if (onPart) onPart(new Uint8Array(b));
          return done(b);
        });
      }
      var reader = response.body.getReader();
      var parts = [];
      var pump = function () {
        return reader.read().then(function (step) {
          if (step.done) {
            return done(joined(parts, arrived));
          }
          parts.push(step.value);
          arrived += step.value.length;
          d.loaded = Math.round(arrived * share);
          if (onPart) onPart(step.value);
          return pump();
        });
      };
      return pump();
    }, function (e) {
      throw new Error(name + ' could not be downloaded (' + (e && e.message || 'no connection') + ')');
    });
  };

  // ---- the game's program and data -----------------------------------------------------------
  // coffeeshop.wasm and coffeeshop.data are fetched as their .gz forms, which any static server
  // sends as they are, and inflated here (DecompressionStream): a server that compresses nothing
  // sends some 0.5 MB less. The plain files instead where the browser cannot inflate, where this
  // build has no .gz form, and where the server compresses by itself (status.js came compressed):
  // its own forms are smaller than gzip's.
  var self = document.currentScript && document.currentScript.src;
  function serverCompresses() {
    try {
      var timing = self && performance.getEntriesByName(self)[0];
      return !!timing && timing.encodedBodySize > 0 && timing.encodedBodySize < timing.decodedBodySize;
    } catch (e) {
      return false;
    }
  }
  var inflating = typeof DecompressionStream === 'function' && !serverCompresses();
  page.compressedForms = inflating;

  // The bytes of a .gz file inflated. A server that sends the file with Content-Encoding: gzip
  // has the browser inflate it on the way: what arrives then is no gzip (no magic 1f 8b) and is
  // taken as it is.
  function inflate(name, buffer) {
    var head = new Uint8Array(buffer, 0, Math.min(2, buffer.byteLength));
    if (head.length < 2 || head[0] !== 0x1f || head[1] !== 0x8b) return Promise.resolve(buffer);
    // Read here rather than through a Response, which would name every failure "Failed to fetch".
    var reader = new Blob([buffer]).stream().pipeThrough(new DecompressionStream('gzip')).getReader();
    var parts = [];
    var length = 0;
    var pump = function () {
      return reader.read().then(function (step) {
        if (!step.done) {
          parts.push(step.value);
          length += step.value.length;
          return pump();
        }
        return joined(parts, length);
      });
    };
    return pump().catch(function (e) {
      throw new Error(name + ' is damaged (' + (e && e.message || e) + ')');
    });
  }

  // One of the game's files, its plain bytes checked against this build's size of it.
  function gameFile(name) {
    var gz = name + '.gz';
    var got;
    if (!inflating || !build.sizes[gz]) {
      got = page.download(name).then(function (b) { return {from: name, bytes: b}; });
    } else {
      got = page.download(gz, null, true).then(function (b) {
        if (b !== null) return inflate(gz, b).then(function (i) { return {from: gz, bytes: i}; });
        console.warn('coffeeshop: ' + gz + ' is not on the server; ' + name + ' instead');
        return page.download(name).then(function (p) { return {from: name, bytes: p}; });
      });
    }
    return got.then(function (file) {
      var size = build.sizes[name];
      if (size && file.bytes.byteLength !== size) {
        throw new Error(file.from + ' is damaged (' + file.bytes.byteLength + ' bytes where ' +
                        name + ' has ' + size + ')');
      }
      return file.bytes;
    });
  }

  // ---- failures ------------------------------------------------------------------------------
  page.fail = function (title, detail) {
    if (failed) return;
    failed = true;
    if (ticking) cancelAnimationFrame(ticking);
    loading.style.display = 'none';
    card('cs-failure', '<h1>' + escape(title) + '</h1>' + (detail || ''));
  };
  page.failed = function () { return failed; };
  page.noWebGL = function () {
    page.fail('The game cannot be drawn here',
              '<p>This browser offers no WebGL, which the game draws with. Turn on hardware ' +
              'acceleration in the browser\'s settings, or open the page in another browser.</p>');
  };
  var couldNotStart = function (why) {
    page.fail('The game could not start', '<p>' + escape(why) + '</p><p>Reload the page to try ' +
              'again. If it goes on, a file of the site is missing or damaged.</p>');
  };
  page.couldNotStart = couldNotStart;
  Module.couldNotStart = couldNotStart;
  // An error before the first frame is why the game did not start (a download the module's own
  // code makes, coffeeshop.data, fails this way); later ones are the console's.
  window.addEventListener('error', function (e) {
    if (started) return;
    var why = e && e.message ? String(e.message).replace(/^Uncaught (Error: )?/, '') : 'an error';
    // The module's own download says "STATUS : ADDRESS".
    var m = /^(.*) : \S*\/([^\/\s]+)$/.exec(why);
    couldNotStart(m ? m[2] + ' could not be downloaded (' + (m[1] || 'no answer') + ')' : why);
  });
  window.addEventListener('unhandledrejection', function (e) {
    if (started) return;
    couldNotStart(e && e.reason && e.reason.message ? e.reason.message : String(e && e.reason));
  });

  // ---- notices -------------------------------------------------------------------------------
  // One line for the player at the top of the game; a tap or ten seconds takes it away.
  var noticeTimer = null;
  page.notices = [];  // every notice given, for tests
  page.notice = function (title, text) {
    page.notices.push(title);
    var el = card('cs-notice', '<h1>' + escape(title) + '</h1><p>' + escape(text) + '</p>');
    el.style.display = 'block';
    el.onclick = function () { el.style.display = 'none'; };
    if (noticeTimer) clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { el.style.display = 'none'; }, 10000);
  };
  // Said once: the saves cannot be kept in this browser at all.
  Module.onSavesNotKept = function () {
    page.notice('Your progress will not be kept',
                'This browser does not let the game store its saves (a private window, or ' +
                'storage turned off): you can play, but runs and high scores are gone when the ' +
                'page closes.');
  };
  // A write that failed is said; then not again until one has gone through.
  var saveFailing = false;
  Module.onSaved = function (ok, why) {
    if (ok) { saveFailing = false; return; }
    if (saveFailing) return;
    saveFailing = true;
    var full = /quota/i.test(why || '');
    page.notice('Your progress could not be saved',
                full ? 'The browser\'s storage for this site is full. Free some space (the ' +
                       'browser\'s site settings) to keep your runs.'
                     : 'The browser refused to store it (' + why + ').');
  };

  // ---- upright ------------------------------------------------------------------------------
  // While the page is taller than wide the game would be a thin strip: a hint covers it, and the
  // game waits as it does in the background.
  var turn = document.createElement('div');
  turn.id = 'cs-turn';
  turn.innerHTML = '<div class="cs-card" role="status"><div id="cs-phone"></div>' +
                   '<h1>Turn your phone</h1><p>The game plays sideways.</p></div>';
  document.body.appendChild(turn);
  var upright = null;
  function checkUpright() {
    var now = window.innerHeight > window.innerWidth;
    if (now === upright) return;
    upright = now;
    turn.style.display = now ? 'flex' : 'none';
    if (Module._coffeeshop_set_covered && started) Module._coffeeshop_set_covered(now ? 1 : 0);
  }
  window.addEventListener('resize', checkUpright);
  window.addEventListener('orientationchange', checkUpright);
  checkUpright();
  page.upright = function () { return !!upright; };

  // ---- the game ------------------------------------------------------------------------------
  Module.setStatus = function () { show(); };
  Module.download = page.download;
  Module.offersPack = page.offersPack;
  // Asked for, and fetched, once the module runs: by then the data has arrived (the module's
  // script is loaded only after it).
  var program = null;
  Module.instantiateWasm = function (imports, ready) {
    program.then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    }).then(function (made) {
      ready(made.instance, made.module);
    }, function (e) {
      couldNotStart(e.message || String(e));
    });
    return {};
  };
  // The file packager's loader asks for its package as the module's script runs, and fetches it
  // itself when given none: it is handed the data this page fetched.
  var data = null;
  Module.getPreloadedPackage = function (name) {
    var bytes = /(^|\/)coffeeshop\.data$/.test(name) ? data : null;
    data = null;
    return bytes;
  };
  Module.onNoWebGL = page.noWebGL;
  Module.onFirstFrame = function () {
    started = true;
    loading.style.display = 'none';
    if (upright && Module._coffeeshop_set_covered) Module._coffeeshop_set_covered(1);
    keepOffline();
  };

  // ---- offline -------------------------------------------------------------------------------
  // The service worker keeps this build's files once the game runs; the forms of the program and
  // data and the pictures pack the page fetched are named to it, so an offline visit finds them.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      return navigator.serviceWorker.ready.then(function (ready) {
        var worker = ready.active || registration.active;
        var used = Object.keys(downloads).filter(function (n) {
          return n !== 'coffeeshop.js' && downloads[n].loaded > 0;
        });
        if (worker) worker.postMessage({keep: used});
      });
    }).catch(function (e) {
      console.warn('coffeeshop: the page cannot be kept for offline play: ' + (e && e.message || e));
    });
  }

  if (location.protocol === 'file:') {
    page.fail('Open the game through a web server',
              '<p>Browsers do not run this page from a file. Serve its folder, for example with</p>' +
              '<p><code>python3 -m http.server 8480</code></p><p>in the folder of ' +
              '<code>index.html</code>, then open <code>http://127.0.0.1:8480/</code>.</p>');
    return;
  }
  expect('coffeeshop.js');
  program = gameFile('coffeeshop.wasm');
  program.catch(function (e) { couldNotStart(e.message || String(e)); });
  gameFile('coffeeshop.data').then(function (bytes) {
    if (failed) return;
    data = bytes;
    var script = document.createElement('script');
    script.src = 'coffeeshop.js';
    script.async = true;
    script.onload = function () { var d = expect('coffeeshop.js'); d.loaded = d.total; };
    script.onerror = function () { couldNotStart('coffeeshop.js could not be downloaded'); };
    document.body.appendChild(script);
  }, function (e) {
    couldNotStart(e.message || String(e));
  });
})();
