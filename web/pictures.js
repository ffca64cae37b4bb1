// Linked before the module's own code (--pre-js): the pictures packs of lossless WebP
// (web/pack_pictures.py --webp), some 30 % fewer bytes to download than the same pictures as PNG.
// The game reads PNG only, so the page decodes each WebP with the browser's own decoder, reads
// its pixels back exactly through a WebGL texture (a 2D canvas would round the colour of every
// semi-transparent pixel), checks them against the Adler-32 the pack gives, and writes them as a
// PNG without compression (each row unfiltered, the deflate stream in stored blocks) under the
// name the game reads. A browser that cannot decode lossless WebP exactly (an old one, one that
// converts colours) gets the PNG pack instead (web_load_pictures in web/library.js).
//
// The PNGs the page writes first are as large as the pictures' pixels (52.5 MB at 2x, 13.1 MB at
// 1x). Once the game has drawn its first frame they are deflated again one by one in a worker
// (shrink()) and take their files' place, some 3 MB at 2x: the page keeps them for as long as it
// runs, as the game reads a picture again after a lost WebGL context or when a screen needs it
// anew.
var CoffeeShopPictures = {
  // A 3 x 2 lossless WebP (cwebp -lossless -exact) and the RGBA pixels it holds: a transparent
  // pixel that keeps its colour, a half transparent one, an opaque one, one and 254 of alpha.
  probe: 'UklGRjwAAABXRUJQVlA4TDAAAAAvAkAAECDItlnGMMT7K1yDTNqmfetf1FyNQIAi/DDC/28IJG225kv+B4dD8FfdNg0=',
  probePixels: [255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 1, 200, 100, 50, 254, 1, 2, 3, 0],
  // How many pictures are decoded at once: each holds its pixels twice until it is written.
  inFlight: 3,
  gl: null,
  // The pictures written as PNG; and what shrink() did: the PNGs it deflated, their bytes before
  // and after, and whether it has finished ('not begun', 'shrinking', 'done', 'not offered').
  stats: {pictures: 0, shrunk: 0, bytesBefore: 0, bytesAfter: 0, shrinking: 'not begun'},
  // The probe's answer, once asked (usable()).
  checked: null,
  // The PNGs written without compression, by path, for shrink().
  written: [],

  // The WebGL context that reads decoded pictures back (one for the page, apart from the game's):
  // WebGL 2 where there is one, whose reads finish apart from the page's thread; else WebGL 1.
  context: function () {
    if (CoffeeShopPictures.gl) return CoffeeShopPictures.gl;
    var canvas = document.createElement('canvas');
    canvas.width = canvas.height = 1;
    var options = {antialias: false, depth: false, stencil: false, alpha: true};
    var gl = canvas.getContext('webgl2', options) || canvas.getContext('webgl', options);
    if (!gl) throw new Error('no WebGL to read the pictures back');
    CoffeeShopPictures.gl = gl;
    return gl;
  },

  // The RGBA pixels of a WebP, row by row from the top, exactly as stored: resolves to
  // {width, height, pixels} (a Uint8Array of width * height * 4 bytes), or rejects.
  decode: function (bytes) {
    return createImageBitmap(new Blob([bytes], {type: 'image/webp'}),
                             {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
        .then(function (bitmap) {
          return CoffeeShopPictures.readBack(bitmap).finally(function () {
            if (bitmap.close) bitmap.close();
          });
        });
  },

  // The bitmap's pixels through a texture of its own: the texture is the framebuffer read from.
  // Rows come back from the texture's first, which is the picture's top row.
  readBack: function (bitmap) {
    var gl;
    try {
      gl = CoffeeShopPictures.context();
    } catch (e) {
      return Promise.reject(e);
    }
    var webgl2 = typeof WebGL2RenderingContext !== 'undefined' && gl instanceof WebGL2RenderingContext;
    var w = bitmap.width, h = bitmap.height;
    var texture = gl.createTexture(), framebuffer = gl.createFramebuffer();
    var buffer = null, sync = null;
    var done = function () {
      if (sync) gl.deleteSync(sync);
      if (buffer) { gl.bindBuffer(gl.PIXEL_PACK_BUFFER, null); gl.deleteBuffer(buffer); }
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.deleteFramebuffer(framebuffer);
      gl.deleteTexture(texture);
    };
    var check = function (what) {
      if (gl.isContextLost()) throw new Error('the WebGL context that reads the pictures was lost');
      var error = gl.getError();
      if (error !== gl.NO_ERROR) throw new Error('WebGL error ' + error + ' ' + what);
    };
    var pixels = new Uint8Array(w * h * 4);
    try {
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
      if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) !== gl.FRAMEBUFFER_COMPLETE)
        throw new Error('a ' + w + ' x ' + h + ' picture cannot be read back');
      gl.pixelStorei(gl.PACK_ALIGNMENT, 1);
      if (!webgl2) {
        gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
        check('reading a picture back');
        done();
        return Promise.resolve({width: w, height: h, pixels: pixels});
      }
      // WebGL 2: read into a buffer, and take the pixels once the GPU says it has finished.
      buffer = gl.createBuffer();
      gl.bindBuffer(gl.PIXEL_PACK_BUFFER, buffer);
      gl.bufferData(gl.PIXEL_PACK_BUFFER, pixels.length, gl.STREAM_READ);
      gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, 0);
      sync = gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0);
      gl.flush();
      check('reading a picture back');
    } catch (e) {
      done();
      return Promise.reject(e);
    }
    return new Promise(function (resolve, reject) {
      var wait = function () {
        try {
          var status = gl.clientWaitSync(sync, 0, 0);
          if (status === gl.TIMEOUT_EXPIRED) { setTimeout(wait, 2); return; }
          if (status === gl.WAIT_FAILED) throw new Error('the GPU did not finish reading a picture back');
          gl.bindBuffer(gl.PIXEL_PACK_BUFFER, buffer);
          gl.getBufferSubData(gl.PIXEL_PACK_BUFFER, 0, pixels);
          check('reading a picture back');
          done();
          resolve({width: w, height: h, pixels: pixels});
        } catch (e) {
          done();
          reject(e);
        }
      };
      setTimeout(wait, 0);
    });
  },

  // Whether this browser decodes lossless WebP exactly (the probe, once): resolves to true or
  // false, never rejects.
  usable: function () {
    if (CoffeeShopPictures.checked) return CoffeeShopPictures.checked;
    var p;
    try {
      if (typeof createImageBitmap !== 'function' || typeof Blob !== 'function') return Promise.resolve(false);
      var bytes = Uint8Array.from(atob(CoffeeShopPictures.probe), function (c) { return c.charCodeAt(0); });
      p = CoffeeShopPictures.decode(bytes).then(function (image) {
        var want = CoffeeShopPictures.probePixels;
        if (image.width !== 3 || image.height !== 2) return false;
        for (var i = 0; i < want.length; i++) if (image.pixels[i] !== want[i]) return false;
        return true;
      }, function () { return false; });
    } catch (e) {
      p = Promise.resolve(false);
    }
    CoffeeShopPictures.checked = p;
    return p;
  },

  // CRC-32 (PNG's), four bytes a step.
  crcTables: null,
  crc32: function (bytes, crc) {
    var t = CoffeeShopPictures.crcTables;
    if (!t) {
      t = CoffeeShopPictures.crcTables = new Int32Array(1024);
      for (var n = 0; n < 256; n++) {
        var c = n;
        for (var k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        t[n] = c;
      }
      for (n = 0; n < 256; n++) {
        for (k = 1; k < 4; k++) t[k * 256 + n] = t[(k - 1) * 256 + n] >>> 8 ^ t[t[(k - 1) * 256 + n] & 0xff];
      }
    }
    crc = ~(crc || 0);
    var i = 0, len = bytes.length, end = len - (len & 3);
    for (; i < end; i += 4) {
      crc ^= bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | bytes[i + 3] << 24;
      crc = t[768 + (crc & 0xff)] ^ t[512 + (crc >>> 8 & 0xff)] ^ t[256 + (crc >>> 16 & 0xff)] ^ t[crc >>> 24];
    }
    for (; i < len; i++) crc = t[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return ~crc >>> 0;
  },

  // The pixels as a PNG of 8-bit RGBA, rows unfiltered, the zlib stream in stored blocks; and
  // the Adler-32 of those rows, which the pack's own must match.
  png: function (w, h, pixels) {
    var stride = w * 4, rows = (stride + 1) * h;
    var blocks = Math.max(1, Math.ceil(rows / 65535));
    var zlibLength = 2 + rows + 5 * blocks + 4;
    var out = new Uint8Array(8 + 25 + 12 + zlibLength + 12);
    var view = new DataView(out.buffer);
    var at = 0;
    out.set([137, 80, 78, 71, 13, 10, 26, 10], 0);
    at = 8;
    var chunk = function (type, length, fill) {
      view.setUint32(at, length);
      var start = at + 4;
      for (var i = 0; i < 4; i++) out[start + i] = type.charCodeAt(i);
      at = start + 4;
      fill(at);
      at += length;
      view.setUint32(at, CoffeeShopPictures.crc32(out.subarray(start, at)));
      at += 4;
    };
    chunk('IHDR', 13, function (p) {
      view.setUint32(p, w);
      view.setUint32(p + 4, h);
      out.set([8, 6, 0, 0, 0], p + 8);  // 8 bits, RGBA, deflate, no filter method, no interlace
    });
    var a = 1, b = 0;
    chunk('IDAT', zlibLength, function (p) {
      out[p] = 0x78;
      out[p + 1] = 0x01;
      p += 2;
      // The rows, a 0 byte (no filter) before each, cut into stored blocks of at most 65535.
      var left = rows, row = 0, inRow = -1, blockLeft = 0;
      while (left > 0) {
        if (blockLeft === 0) {
          var n = Math.min(65535, left);
          out[p] = n === left ? 1 : 0;
          out[p + 1] = n & 0xff;
          out[p + 2] = n >>> 8;
          out[p + 3] = ~n & 0xff;
          out[p + 4] = (~n >>> 8) & 0xff;
          p += 5;
          blockLeft = n;
        }
        if (inRow < 0) {  // the filter byte
          out[p++] = 0;
          b = (b + a) % 65521;
          inRow = 0;
          blockLeft--;
          left--;
          continue;
        }
        var take = Math.min(stride - inRow, blockLeft);
        var src = pixels.subarray(row * stride + inRow, row * stride + inRow + take);
        out.set(src, p);
        p += take;
        // Adler-32, summed in runs short enough that the sums stay exact.
        for (var s = 0; s < take;) {
          var end = Math.min(take, s + 3800);
          for (; s < end; s++) { a += src[s]; b += a; }
          a %= 65521;
          b %= 65521;
        }
        inRow += take;
        blockLeft -= take;
        left -= take;
        if (inRow === stride) { row++; inRow = -1; }
      }
      view.setUint32(p, ((b << 16) | a) >>> 0);
    });
    chunk('IEND', 0, function () {});
    return {png: out, adler: ((b << 16) | a) >>> 0};
  },

  // fn() (which returns a promise) once fewer than `inFlight` are running.
  running: 0,
  waiting: [],
  limited: function (fn) {
    return new Promise(function (resolve, reject) {
      var go = function () {
        CoffeeShopPictures.running++;
        Promise.resolve().then(fn).then(resolve, reject).then(function () {
          CoffeeShopPictures.running--;
          var next = CoffeeShopPictures.waiting.shift();
          if (next) next();
        });
      };
      if (CoffeeShopPictures.running < CoffeeShopPictures.inFlight) go();
      else CoffeeShopPictures.waiting.push(go);
    });
  },

  // One picture of a WebP pack ([name, start, end, width, height, adler]) from its WebP bytes to
  // the PNG the game reads: resolves to the PNG's bytes, or rejects naming the picture when it
  // does not decode to the pixels the pack gives.
  picture: function (f, bytes) {
    return CoffeeShopPictures.limited(function () {
      return CoffeeShopPictures.decode(bytes).then(function (image) {
        if (image.width !== f[3] || image.height !== f[4])
          throw new Error(f[0] + ' decoded to ' + image.width + ' x ' + image.height + ' pixels, not ' + f[3] + ' x ' + f[4]);
        return CoffeeShopPictures.pngOf(image).then(null, function (e) {
          throw new Error(f[0] + ' could not be written as PNG (' + (e && e.message || e) + ')');
        }).then(function (made) {
          if (made.adler !== f[5]) throw new Error(f[0] + ' did not decode to the pixels it holds');
          CoffeeShopPictures.stats.pictures++;
          return made.png;
        });
      }, function (e) {
        throw new Error(f[0] + ' could not be decoded (' + (e && e.message || e) + ')');
      });
    });
  },

  // Decodes a WebP pack's pictures while it downloads: push() hears each part of its bytes as it
  // arrives, and each picture whose bytes are all in is decoded at once. `usable(entry, length)`
  // says whether an entry of the pack's header may be decoded from `length` bytes of data so far
  // (the pack as a whole is checked again once it is in). take(i, entry) is the picture begun for
  // the header's entry i, or null.
  early: function (usable) {
    var chunks = [], received = 0, header = null, dataStart = 0, begun = {};
    // The bytes from `start` to `end` of the pack so far, copied.
    var bytesOf = function (start, end) {
      var out = new Uint8Array(end - start), at = 0;
      for (var i = 0; i < chunks.length && at < out.length; i++) {
        var c = chunks[i];
        if (c.end <= start) continue;
        var from = Math.max(start, c.start), to = Math.min(end, c.end);
        out.set(c.bytes.subarray(from - c.start, to - c.start), from - start);
        at = to - start;
      }
      return out;
    };
    var push = function (part) {
      chunks.push({start: received, end: received + part.length, bytes: part});
      received += part.length;
      if (!header) {
        if (received < 4) return;
        var length = new DataView(bytesOf(0, 4).buffer).getUint32(0, true);
        if (received < 4 + length) return;
        try {
          header = JSON.parse(new TextDecoder().decode(bytesOf(4, 4 + length)));
        } catch (e) {
          header = null;
        }
        // A header that does not read is said when the whole pack is checked.
        if (!header || !Array.isArray(header.files)) header = {files: []};
        dataStart = 4 + length;
      }
      header.files.forEach(function (f, i) {
        if (begun[i] || f.length !== 6 || !usable(f, received - dataStart)) return;
        var png = CoffeeShopPictures.picture(f, bytesOf(dataStart + f[1], dataStart + f[2]));
        png.catch(function () {});  // a failure is said when the picture is taken
        begun[i] = {entry: JSON.stringify(f), png: png};
      });
    };
    return {
      push: function (part) {
        try {
          push(part);
        } catch (e) {
          header = {files: []};  // nothing more begins early; the whole pack is checked at the end
        }
      },
      take: function (i, f) {
        var b = begun[i];
        return b && b.entry === JSON.stringify(f) ? b.png : null;
      },
    };
  },

  // A checked WebP pack's files into the page's file system under FOLDER, as the game reads
  // them: its pictures ([name, start, end, width, height, adler]) as PNG, whether begun while the
  // pack downloaded (`early`) or now, its atlas.txt as it is. Resolves once all are written;
  // rejects, naming the picture, when one does not decode to the pixels the pack gives.
  write: function (folder, data, files, early) {
    var pictures = files.map(function (f, i) {
      if (f.length !== 6) return null;
      return (early && early.take(i, f)) || CoffeeShopPictures.picture(f, data.subarray(f[1], f[2]));
    });
    return Promise.all(pictures.map(function (png) { return png || Promise.resolve(null); }))
        .then(function (made) {
          CoffeeShopPictures.gl = null;  // the context that read them back is no longer needed
          files.forEach(function (f, i) {
            FS.writeFile(folder + '/' + f[0], made[i] || data.subarray(f[1], f[2]), made[i] ? {canOwn: true} : {});
            if (made[i]) CoffeeShopPictures.written.push(folder + '/' + f[0]);
          });
        });
  },

  // What the page's workers do (each runs this alone, with crc32 and png): write the PNG of a
  // decoded picture ('png'), or deflate a PNG as png() wrote it again ('shrink': the same rows
  // through CompressionStream, inflated again and found equal before it answers).
  workerMain: function () {
    var be32 = function (b, at) { return ((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]) >>> 0; };
    var through = function (bytes, stream) {
      return new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer()
          .then(function (b) { return new Uint8Array(b); });
    };
    var jobs = {
      ping: function () { return {}; },
      png: function (d) {
        var made = CoffeeShopPictures.png(d.width, d.height, new Uint8Array(d.pixels));
        return {png: made.png.buffer, adler: made.adler, transfer: [made.png.buffer]};
      },
      shrink: function (d) {
        var png = new Uint8Array(d.png);
        // Signature, IHDR, one IDAT of stored blocks, IEND: only what png() writes.
        var idat = be32(png, 33);
        if (png.length !== 33 + 12 + idat + 12 || String.fromCharCode(png[37], png[38], png[39], png[40]) !== 'IDAT')
          throw new Error('not a PNG the page wrote');
        var rows = new Uint8Array(idat), n = 0, at = 41 + 2, end = 41 + idat - 4;
        while (at < end) {
          var len = png[at + 1] | (png[at + 2] << 8);
          rows.set(png.subarray(at + 5, at + 5 + len), n);
          n += len;
          at += 5 + len;
        }
        rows = rows.subarray(0, n);
        return through(rows, new CompressionStream('deflate')).then(function (z) {
          return through(z, new DecompressionStream('deflate')).then(function (back) {
            if (back.length !== rows.length) throw new Error('the rows did not come back whole');
            for (var i = 0; i < back.length; i++) if (back[i] !== rows[i]) throw new Error('the rows did not come back the same');
            var out = new Uint8Array(33 + 12 + z.length + 12);
            out.set(png.subarray(0, 33));  // the signature and the IHDR chunk with its CRC
            var view = new DataView(out.buffer);
            view.setUint32(33, z.length);
            out.set([73, 68, 65, 84], 37);  // IDAT
            out.set(z, 41);
            view.setUint32(41 + z.length, CoffeeShopPictures.crc32(out.subarray(37, 41 + z.length)));
            out.set(png.subarray(png.length - 12), 45 + z.length);  // IEND
            return {png: out.buffer, transfer: [out.buffer]};
          });
        });
      },
    };
    onmessage = function (e) {
      var d = e.data;
      Promise.resolve().then(function () { return jobs[d.op](d); }).then(function (r) {
        var transfer = r.transfer || [];
        delete r.transfer;
        r.id = d.id;
        postMessage(r, transfer);
      }, function (err) {
        postMessage({id: d.id, error: err && err.message || String(err)});
      });
    };
  },

  // The page's workers: up to three, made when a WebP pack is asked for, gone once the pictures
  // are deflated again. `ready` resolves to whether they answered; where the browser has none, or
  // the site's policy refuses them, the page's own thread writes the PNGs and nothing is deflated.
  workers: null,
  startWorkers: function () {
    if (CoffeeShopPictures.workers) return CoffeeShopPictures.workers.ready;
    var pool = CoffeeShopPictures.workers = {list: [], next: 1, url: null, ready: Promise.resolve(false)};
    try {
      if (typeof Worker !== 'function' || typeof Blob !== 'function' || typeof URL === 'undefined') return pool.ready;
      pool.url = URL.createObjectURL(new Blob([
        'var CoffeeShopPictures = {crcTables: null, crc32: ' + CoffeeShopPictures.crc32.toString() +
        ', png: ' + CoffeeShopPictures.png.toString() + '};\n(' + CoffeeShopPictures.workerMain.toString() + ')();'],
        {type: 'text/javascript'}));
      var count = Math.max(1, Math.min(3, (navigator.hardwareConcurrency || 2) - 1));
      for (var i = 0; i < count; i++) {
        (function (w) {
          w.worker.onmessage = function (e) {
            var job = w.pending[e.data.id];
            if (!job) return;
            delete w.pending[e.data.id];
            w.count--;
            if (e.data.error) job.reject(new Error(e.data.error)); else job.resolve(e.data);
          };
          w.worker.onerror = function (e) {
            if (e && e.preventDefault) e.preventDefault();
            w.dead = true;
            for (var id in w.pending) w.pending[id].reject(new Error(e && e.message || 'a worker failed'));
            w.pending = {};
          };
          pool.list.push(w);
        })({worker: new Worker(pool.url), pending: {}, count: 0, dead: false});
      }
    } catch (e) {
      CoffeeShopPictures.stopWorkers();
      pool.list = [];
      return pool.ready;
    }
    var answered = Promise.all(pool.list.map(function () { return CoffeeShopPictures.run('ping', {}); }));
    var late = new Promise(function (resolve) { setTimeout(function () { resolve(false); }, 3000); });
    pool.ready = Promise.race([answered.then(function () { return true; }), late]).then(function (ok) {
      return ok;
    }, function () { return false; }).then(function (ok) {
      if (!ok) { CoffeeShopPictures.stopWorkers(); pool.list = []; }
      return ok;
    });
    return pool.ready;
  },
  // A job for the least busy worker: resolves to its answer, rejects with its error.
  run: function (op, data, transfer) {
    var pool = CoffeeShopPictures.workers;
    var alive = pool ? pool.list.filter(function (w) { return !w.dead; }) : [];
    if (!alive.length) return Promise.reject(new Error('no worker'));
    var w = alive.reduce(function (a, b) { return b.count < a.count ? b : a; });
    return new Promise(function (resolve, reject) {
      var id = pool.next++;
      w.pending[id] = {resolve: resolve, reject: reject};
      w.count++;
      data.op = op;
      data.id = id;
      w.worker.postMessage(data, transfer || []);
    });
  },
  stopWorkers: function () {
    var pool = CoffeeShopPictures.workers;
    if (!pool) return;
    pool.list.forEach(function (w) { w.worker.terminate(); });
    pool.list = [];
    if (pool.url) URL.revokeObjectURL(pool.url);
    pool.url = null;
  },

  // The PNG of decoded pixels, by a worker where there are some: resolves to {png, adler}.
  pngOf: function (image) {
    var pool = CoffeeShopPictures.workers;
    return (pool ? pool.ready : Promise.resolve(false)).then(function (ok) {
      if (!ok) return CoffeeShopPictures.png(image.width, image.height, image.pixels);
      return CoffeeShopPictures.run('png', {width: image.width, height: image.height, pixels: image.pixels.buffer},
                                    [image.pixels.buffer]).then(function (r) {
        return {png: new Uint8Array(r.png), adler: r.adler};
      });
    });
  },

  // Deflates the PNGs written without compression again, one at a time in a worker, each taking
  // its file's place once it came back; then the workers go. Without workers or
  // CompressionStream they stay as they are. Resolves when done, never rejects.
  shrink: function () {
    var stats = CoffeeShopPictures.stats;
    var paths = CoffeeShopPictures.written.splice(0);
    var pool = CoffeeShopPictures.workers;
    var done = function (how) {
      stats.shrinking = how;
      CoffeeShopPictures.stopWorkers();
    };
    if (!paths.length) { done('done'); return Promise.resolve(); }
    if (!pool || typeof CompressionStream !== 'function' || typeof DecompressionStream !== 'function') {
      done('not offered');
      return Promise.resolve();
    }
    stats.shrinking = 'shrinking';
    return pool.ready.then(function (ok) {
      if (!ok) { done('not offered'); return; }
      var next = function () {
        var path = paths.shift();
        if (!path) { done('done'); return; }
        var png;
        try {
          png = FS.readFile(path);
        } catch (e) {
          return next();
        }
        var before = png.length;  // the buffer goes to the worker
        return CoffeeShopPictures.run('shrink', {png: png.buffer}, [png.buffer]).then(function (r) {
          var out = new Uint8Array(r.png);
          if (out.length < before) {
            FS.writeFile(path, out, {canOwn: true});
            stats.shrunk++;
            stats.bytesBefore += before;
            stats.bytesAfter += out.length;
          }
        }, function (e) {
          console.log('coffeeshop: ' + path + ' kept as it is (' + e.message + ')');
        }).then(next);
      };
      return next();
    });
  },
};
