// The page as players meet it, played in the browser the main browser test started: a page
// opened from a file, a missing file, no WebGL, no or a failing IndexedDB, a slow network, a phone
// held upright, and the site kept for offline play, installable, and replaced by a new build. Each
// case runs in a browser context of its own (its own storage and service workers) against a
// server of its own, which counts the bytes it sends and can answer compressed, leave a file out,
// or be offline. It also reports the bytes per visit at 1x and 2x.
import {createServer} from 'node:http';
import {existsSync, readFileSync, statSync} from 'node:fs';
import {extname, join, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json'};

// The site served as a plain static server would; `state` changes how.
//   missing: a file name, a list of them or a pattern, answered 404;  offline: every connection
//   dropped;  encoding: 'br' or 'gzip' sends NAME.br / NAME.gz where the browser accepts it and
//   one exists;  gzEncoded: a .gz file is sent with Content-Encoding: gzip (as servers that take
//   the suffix for an encoding do);  damaged: a file name and how its bytes are spoilt ('flip'
//   three bytes in its middle, 'cut' it short by a quarter);  swVersion: the service worker as of
//   another build (its version replaced).
// `sent` counts the body bytes sent per file.
async function siteServer(site) {
  const state = {missing: null, offline: false, encoding: null, gzEncoded: false, damaged: null,
                 swVersion: null, sent: new Map()};
  const isMissing = (name) => {
    const m = state.missing;
    return m instanceof RegExp ? m.test(name) : Array.isArray(m) ? m.includes(name) : m === name;
  };
  const server = createServer((req, res) => {
    if (state.offline) { req.socket.destroy(); return; }
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = resolve(site, '.' + (path === '/' ? '/index.html' : path));
    const name = file.slice(site.length + 1);
    if (!file.startsWith(site + sep) || !existsSync(file) || !statSync(file).isFile() ||
        isMissing(name)) {
      res.writeHead(404, 'Not Found').end();
      return;
    }
    const headers = {'Content-Type': types[extname(file)] || 'application/octet-stream'};
    let body = readFileSync(file);
    if (name === 'sw.js' && state.swVersion) {
      body = Buffer.from(body.toString().replace(/"version": "[0-9a-f]+"/, `"version": "${state.swVersion}"`));
    }
    const accepted = (req.headers['accept-encoding'] || '').split(/\s*,\s*/);
    const twin = {br: '.br', gzip: '.gz'}[state.encoding];
    if (twin && accepted.includes(state.encoding) && existsSync(file + twin) &&
        !(name === 'sw.js' && state.swVersion)) {
      body = readFileSync(file + twin);
      headers['Content-Encoding'] = state.encoding;
      headers['Vary'] = 'Accept-Encoding';
    } else if (state.gzEncoded && name.endsWith('.gz')) {
      headers['Content-Encoding'] = 'gzip';
    }
    if (state.damaged && state.damaged[0] === name) {
      body = Buffer.from(body);
      if (state.damaged[1] === 'cut') body = body.subarray(0, Math.floor(body.length * 0.75));
      else for (let i = 0; i < 3; ++i) body[(body.length >> 1) + i * 97] ^= 0x5a;
    }
    state.sent.set(name, (state.sent.get(name) || 0) + body.length);
    res.writeHead(200, headers);
    res.end(body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  state.base = `http://127.0.0.1:${server.address().port}`;
  state.close = () => new Promise((ok) => { server.closeAllConnections?.(); server.close(ok); });
  return state;
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

export async function runPageCases(browser, site) {
  const problems = [];
  // The pictures a visit fetches: the lossless WebP pack where the site has one (a build with
  // cwebp), which a browser that decodes it exactly prefers; the PNG pack otherwise.
  const packOf = (scale) => existsSync(join(site, `pictures@${scale}x.webp.pack`)) ? `pictures@${scale}x.webp.pack`
                                                                                  : `pictures@${scale}x.pack`;
  let step = 'page cases';
  const fail = (message) => { throw new Error(`[${step}] ${message}`); };
  const server = await siteServer(site);
  const contexts = [];

  // A page in a fresh browser context (empty storage, no service worker), at `size` CSS pixels;
  // the page of the case before is closed.
  // Console errors, warnings and page errors are problems unless the case expects them (`quiet`:
  // any; `warns`: warnings that match one of its patterns; `absent`: files the server does not
  // have, whose 404 the browser itself logs as an error).
  // `installable`: in the browser's own profile (Chromium installs nothing from an incognito-like
  // context), where this server's origin has no storage yet either.
  async function freshPage(size = [960, 640, 1], {quiet = false, warns = [], absent = null, before = null, installable = false} = {}) {
    // The pages of the cases before go first: each plays the game on, and on a machine of two
    // cores a dozen of them slow every later page many times over.
    for (const c of contexts.splice(0)) await c.close().catch(() => {});
    const context = installable ? browser.defaultBrowserContext() : await browser.createBrowserContext();
    const page = await context.newPage();
    contexts.push(installable ? page : context);
    await page.setViewport({width: size[0], height: size[1], deviceScaleFactor: size[2]});
    page.lines = [];
    page.on('console', (m) => {
      page.lines.push(`${m.type()}: ${m.text()}`);
      const logged404 = absent && /status of 404/.test(m.text()) && absent.test((m.location()?.url || '').split('/').pop());
      if (m.type() === 'error' && !quiet && !logged404) problems.push(`[${step}] console error: ${m.text()}`);
      if ((m.type() === 'warn' || m.type() === 'warning') && !quiet && !warns.some((w) => w.test(m.text())))
        problems.push(`[${step}] console warning: ${m.text()}`);
    });
    page.on('pageerror', (e) => { if (!quiet) problems.push(`[${step}] page error: ${e.message}`); });
    page.on('requestfailed', (r) => { if (!quiet) problems.push(`[${step}] request failed: ${r.url()} ${r.failure()?.errorText}`); });
    if (before) await page.evaluateOnNewDocument(before);
    return page;
  }
  async function waitFor(page, what, predicate, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    let last = null;
    while (Date.now() < end) {
      last = await page.evaluate(predicate).catch((e) => `(${e.message})`);
      if (last === true) return;
      await sleep(50);
    }
    fail(`timed out waiting for ${what} (last: ${JSON.stringify(last)})`);
  }
  const atTitleMenu = () => {
    const s = window.coffeeshop && window.coffeeshop.snapshot();
    return !!s && s.scenes.includes('MainMenu') && s.time > 5.5;
  };
  const failure = (page) => page.evaluate(() => {
    const el = document.getElementById('cs-failure');
    return el && getComputedStyle(el).display !== 'none' ? el.textContent : null;
  });
  const shownNotice = (page) => page.evaluate(() => {
    const el = document.getElementById('cs-notice');
    return el && el.style.display !== 'none' ? el.textContent : null;
  });
  const gameTime = (page) => page.evaluate(() => window.coffeeshop.snapshot().time);

  try {
    step = 'opened from a file';
    {
      const page = await freshPage(undefined, {quiet: true});
      await page.goto('file://' + join(site, 'index.html'));
      await waitFor(page, 'the failure card', () => !!document.getElementById('cs-failure'));
      const text = await failure(page);
      if (!/web server/.test(text) || !/python3 -m http\.server 8480/.test(text) ||
          !/http:\/\/127\.0\.0\.1:8480\//.test(text))
        fail(`the page says ${JSON.stringify(text)}`);
      console.log(`opened from a file: "${text}"`);
    }

    step = 'a missing file';
    // (Without the WebP pack alone the page takes the PNG pack: the browser test's damaged packs.)
    // The program and the data missing in both forms (the compressed one first, then the plain).
    for (const [missing, says] of [[['coffeeshop.wasm', 'coffeeshop.wasm.gz'], /coffeeshop\.wasm could not be downloaded \(HTTP 404/],
                                   [['coffeeshop.data', 'coffeeshop.data.gz'], /coffeeshop\.data could not be downloaded \(HTTP 404/],
                                   [['pictures@1x.webp.pack', 'pictures@1x.pack'], /pictures@1x\.pack could not be downloaded \(HTTP 404/]]) {
      server.missing = missing;
      const page = await freshPage([480, 320, 1], {quiet: true});
      await page.goto(`${server.base}/index.html`);
      await waitFor(page, `the failure card without ${missing}`, () => !!document.getElementById('cs-failure'));
      const text = await failure(page);
      if (!says.test(text) || !/could not start/.test(text)) fail(`without ${missing} the page says ${JSON.stringify(text)}`);
      console.log(`without ${missing}: "${text}"`);
    }
    server.missing = [];

    step = 'no WebGL';
    {
      const page = await freshPage([480, 320, 1], {warns: [/^coffeeshop: this browser offers no WebGL$/], before: () => {
        const real = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return /webgl/i.test(type) ? null : real.call(this, type, ...rest);
        };
      }});
      await page.goto(`${server.base}/index.html`);
      await waitFor(page, 'the failure card', () => !!document.getElementById('cs-failure'));
      const text = await failure(page);
      if (!/cannot be drawn/.test(text) || !/WebGL/.test(text)) fail(`the page says ${JSON.stringify(text)}`);
      console.log(`no WebGL: "${text}"`);
    }

    step = 'saves that cannot be kept';
    // Without IndexedDB, or with one that throws when opened, the game plays and says once that
    // progress will not be kept.
    for (const [how, before] of [
      ['IndexedDB removed', () => { delete window.indexedDB; Object.defineProperty(window, 'indexedDB', {value: undefined}); }],
      ['IndexedDB throwing', () => {
        Object.defineProperty(window, 'indexedDB', {value: {open() { throw new DOMException('A mutation operation was attempted on a database that did not allow mutations.', 'InvalidStateError'); }}});
      }],
    ]) {
      const page = await freshPage([480, 320, 1], {before, warns: [/^coffeeshop: saves cannot be kept in this browser: /]});
      await page.goto(`${server.base}/index.html?seed=3`);
      // Read while it shows: it goes by itself after ten seconds, which a slow machine may take to
      // reach the title menu.
      await waitFor(page, `the notice with ${how}`, () => {
        const el = document.getElementById('cs-notice');
        return !!el && el.style.display !== 'none';
      });
      const notice = await shownNotice(page);
      if (!notice || !/will not be kept/.test(notice)) fail(`with ${how} the notice is ${JSON.stringify(notice)}`);
      await waitFor(page, `the title menu with ${how}`, atTitleMenu);
      const told = await page.evaluate(() => window.CoffeeShopStatus.notices);
      if (told.length !== 1) fail(`with ${how} the page gave ${JSON.stringify(told)}`);
      console.log(`${how}: the game plays; "${notice}"`);
    }

    step = 'saves of an earlier build';
    // Stored as the page's earlier builds stored them (Emscripten's IndexedDB file system: one
    // entry per file under its path, with its mode and bytes): read back at launch.
    {
      const page = await freshPage([480, 320, 1]);
      await page.goto(`${server.base}/index.html?seed=3`);
      await waitFor(page, 'the title menu', atTitleMenu);
      await page.evaluate(() => new Promise((done, failed) => {
        const open = indexedDB.open('/data', 21);
        open.onerror = () => failed(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
          const text = '# coffeeshop settings v1\nint levelSave 3\nint scoreSave 77\n';
          tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 0o100666,
                                           contents: new TextEncoder().encode(text)}, '/data/settings.txt');
          tx.oncomplete = () => { open.result.close(); done(); };
          tx.onabort = () => failed(tx.error);
        };
      }));
      await page.reload();
      await waitFor(page, 'the title menu after the reload', atTitleMenu);
      const settings = await page.evaluate(() => window.coffeeshop.snapshot().settings);
      if (settings.levelSave !== 3 || settings.scoreSave !== 77)
        fail(`the earlier build's save read back as ${JSON.stringify(settings)}`);
      console.log(`saves of an earlier build: level ${settings.levelSave}, score ${settings.scoreSave} read back`);
    }

    step = 'over quota';
    // Every write refused for want of space: the first failed write is said, once.
    {
      const page = await freshPage([480, 320, 1], {warns: [/^coffeeshop: saving to IndexedDB failed: QuotaExceededError/]});
      const cdp = await page.createCDPSession();
      await cdp.send('Storage.overrideQuotaForOrigin', {origin: server.base, quotaSize: 1});
      await page.goto(`${server.base}/index.html?seed=3`);
      await waitFor(page, 'the title menu', atTitleMenu);
      // The mini-game played to its end without a catch writes its forgotten level.
      const snap = await page.evaluate(() => window.coffeeshop.snapshot());
      const button = (function find(n) {
        if (n.image === 'zu_menu_minigame.png' && n.shown) return n;
        for (const c of n.children) { const f = find(c); if (f) return f; }
        return null;
      })(snap.root);
      const box = await page.evaluate(() => {
        const b = document.getElementById('game').getBoundingClientRect();
        return [b.left, b.top, b.width, b.height];
      });
      const tapAt = async ([x, y]) => {
        await page.mouse.click(box[0] + (x / 480) * box[2], box[1] + ((320 - y) / 320) * box[3], {delay: 40});
      };
      await tapAt(button.world);
      await waitFor(page, 'the mini-game menu', () => window.coffeeshop.snapshot().scenes.includes('EGMainMenu'));
      await tapAt([240, 200]);
      await waitFor(page, 'the instructions', () => window.coffeeshop.snapshot().scenes.includes('EGHowTo'));
      await tapAt([422, 38]);
      await waitFor(page, 'a write refused', () => window.CoffeeShopStatus.notices.length > 0, 60);
      const notice = await shownNotice(page);
      if (!notice || !/could not be saved/.test(notice) || !/full/.test(notice))
        fail(`over quota the notice is ${JSON.stringify(notice)}`);
      const told = await page.evaluate(() => window.CoffeeShopStatus.notices);
      if (told.length !== 1) fail(`over quota the page gave ${JSON.stringify(told)}`);
      console.log(`over quota: "${notice}"`);
    }

    step = 'a slow network';
    // At 8 Mbit/s the 1x visit takes a few seconds: one bar over the game's data, its program and
    // its pictures, filling up, with what it does written on it, gone at the first frame.
    {
      const page = await freshPage([480, 320, 1]);
      await page.emulateNetworkConditions({download: 1e6, upload: 1e6, latency: 40});
      const seen = [];
      await page.goto(`${server.base}/index.html?seed=5`, {waitUntil: 'domcontentloaded'});
      for (let i = 0; i < 400; ++i) {
        const p = await page.evaluate(() => window.CoffeeShopStatus && window.CoffeeShopStatus.progress());
        const drawn = await page.evaluate(() => !!(window.coffeeshop && window.coffeeshop.firstFrameMs));
        if (p) seen.push(p);
        if (drawn) break;
        await sleep(100);
      }
      await page.emulateNetworkConditions(null);
      const shown = seen.filter((p) => p.shown);
      const filling = [...new Set(shown.map((p) => p.loaded))];
      const last = shown[shown.length - 1];
      if (filling.length < 4) fail(`the bar moved through ${filling.length} states: ${JSON.stringify(shown.slice(-3))}`);
      if (!shown.some((p) => /^Downloading the game… [0-9.]+ of [0-9.]+ MB$/.test(p.text)))
        fail(`the bar said ${JSON.stringify([...new Set(shown.map((p) => p.text))])}`);
      for (const file of ['coffeeshop.js', 'coffeeshop.data.gz', 'coffeeshop.wasm.gz', packOf(1)])
        if (!last.files.includes(file)) fail(`the bar leaves out ${file}: ${last.files}`);
      if (filling.some((v, i) => i > 0 && v < filling[i - 1])) fail(`the bar went back: ${filling}`);
      // Sized by the bytes that travel: the compressed forms where the page fetches those.
      const sizes = last.files.reduce((sum, f) => sum + statSync(join(site, f)).size, 0);
      if (last.total !== sizes) fail(`the bar expects ${last.total} bytes of ${last.files}, which are ${sizes}`);
      const after = await page.evaluate(() => window.CoffeeShopStatus.progress());
      if (after.shown) fail('the bar is still shown after the first frame');
      console.log(`a slow network: the bar in ${shown.length} looks over ${last.files.join(', ')}, ` +
                  `up to ${(last.loaded / 1e6).toFixed(2)} of ${(last.total / 1e6).toFixed(2)} MB`);

      step = 'upright';
      // Held upright, the hint covers the game and the game waits; turned, it goes on.
      await waitFor(page, 'the title menu', atTitleMenu);
      await page.setViewport({width: 320, height: 560, deviceScaleFactor: 1});
      await waitFor(page, 'the hint', () => getComputedStyle(document.getElementById('cs-turn')).display !== 'none');
      const hint = await page.evaluate(() => document.getElementById('cs-turn').textContent);
      if (!/Turn your phone/.test(hint)) fail(`the hint says ${JSON.stringify(hint)}`);
      const t0 = await gameTime(page);
      await sleep(400);
      if ((await gameTime(page)) !== t0) fail('the game ran on under the hint');
      await page.setViewport({width: 480, height: 320, deviceScaleFactor: 1});
      await waitFor(page, 'the hint gone', () => getComputedStyle(document.getElementById('cs-turn')).display === 'none');
      await waitFor(page, 'the game going on', () => window.coffeeshop.snapshot().time > 0, 5);
      const t1 = await gameTime(page);
      await sleep(300);
      if (!((await gameTime(page)) > t1)) fail('the game did not go on once turned');
      console.log(`upright: "${hint}", the game held at ${t0.toFixed(2)} s and went on once turned`);
    }

    step = 'the program and data compressed';
    // The page fetches coffeeshop.wasm and coffeeshop.data as their .gz forms and inflates them,
    // from any server; the plain files where it must. What the server sent, what the console
    // said, and what the service worker kept, for each server and browser.
    const gameForms = (names) => names.filter((n) => /^coffeeshop\.(wasm|data)(\.gz)?$/.test(n)).sort();
    const keptNames = () => caches.keys().then(async (names) => names.length !== 1 ? [] :
      (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1)));
    const gz = ['coffeeshop.data.gz', 'coffeeshop.wasm.gz'];
    const plain = ['coffeeshop.data', 'coffeeshop.wasm'];
    for (const {how, serve, before, sent, warned, reload} of [
      {how: 'a server that sends files as they are', serve: {}, sent: gz, warned: []},
      {how: 'a server that sends .gz files with Content-Encoding: gzip', serve: {gzEncoded: true}, sent: gz, warned: []},
      {how: 'a server without the .gz files', serve: {missing: /^coffeeshop\.(wasm|data)\.gz$/}, sent: plain,
       warned: ['coffeeshop: coffeeshop.data.gz is not on the server; coffeeshop.data instead',
                'coffeeshop: coffeeshop.wasm.gz is not on the server; coffeeshop.wasm instead']},
      // Only on the first visit of the tab: the reload below has it again.
      {how: 'a browser without DecompressionStream', serve: {}, sent: plain, warned: [], reload: true,
       before: () => { if (!sessionStorage.getItem('seen')) delete window.DecompressionStream; sessionStorage.setItem('seen', '1'); }},
    ]) {
      Object.assign(server, {missing: null, gzEncoded: false}, serve);
      server.sent = new Map();
      const page = await freshPage([480, 320, 1], {before, warns: [/ is not on the server; /],
                                                   absent: serve.missing || null});
      await page.goto(`${server.base}/index.html?seed=5`);
      await waitFor(page, `the title menu from ${how}`, atTitleMenu);
      const got = gameForms([...server.sent.keys()]);
      if (got.join() !== sent.join()) fail(`from ${how} the page fetched ${got}`);
      const warnings = page.lines.filter((l) => /^warn/.test(l)).map((l) => l.replace(/^\w+: /, '')).sort();
      if (warnings.join('\n') !== warned.join('\n')) fail(`from ${how} the console warned ${JSON.stringify(warnings)}`);
      // Kept for offline play: exactly the forms the visit fetched.
      await waitFor(page, 'the visit kept for offline play', async () => {
        const names = await caches.keys();
        if (names.length !== 1) return names;
        const kept = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1));
        return kept.some((k) => /\.pack$/.test(k)) && kept.filter((k) => /^coffeeshop\.(wasm|data)/.test(k)).length >= 2 || kept;
      });
      const kept = gameForms(await page.evaluate(keptNames));
      if (kept.join() !== sent.join()) fail(`from ${how} the service worker kept ${kept}`);
      console.log(`${how}: the game started with ${got.join(' and ')}, kept for offline play` +
                  (warned.length ? `; warned: ${warnings.join('; ')}` : ', no warning'));
      if (reload) {
        // The page asks for the .gz forms now; the service worker answers with the plain files it
        // kept, which the page takes as they are: nothing is downloaded again.
        server.sent = new Map();
        await page.reload();
        await waitFor(page, `the title menu again after ${how}`, atTitleMenu);
        const again = [...server.sent.keys()].filter((n) => /^coffeeshop\.(wasm|data)/.test(n));
        if (again.length) fail(`after ${how} the reload downloaded ${again} again`);
        if (!(await page.evaluate(() => window.CoffeeShopStatus.compressedForms)))
          fail(`after ${how} the reload asked for the plain files`);
        console.log(`${how}, then a reload with it: the kept plain files served for the .gz names`);
      }
    }
    Object.assign(server, {missing: null, gzEncoded: false});

    // A damaged .gz file is named on the page.
    for (const [name, how] of [['coffeeshop.data.gz', 'flip'], ['coffeeshop.wasm.gz', 'cut']]) {
      server.damaged = [name, how];
      const page = await freshPage([480, 320, 1], {quiet: true});
      await page.goto(`${server.base}/index.html`);
      await waitFor(page, `the failure card with ${name} damaged`, () => !!document.getElementById('cs-failure'));
      const text = await failure(page);
      if (!new RegExp(name.replace(/\./g, '\\.') + ' is damaged').test(text) || !/could not start/.test(text))
        fail(`with ${name} damaged (${how}) the page says ${JSON.stringify(text)}`);
      console.log(`${name} damaged (${how}): "${text}"`);
    }
    server.damaged = null;

    step = 'bytes per visit';
    // A first visit, fresh, until the service worker has kept what the visit used: the bytes the
    // server sent, as files (any server) and with their compressed twins (a server that sends them).
    const figures = {};
    let keptPage = null;
    for (const [label, size, encoding] of [['1x', [480, 320, 1], null], ['2x', [960, 640, 1], null],
                                           ['1x', [480, 320, 1], 'br'], ['2x', [960, 640, 1], 'br']]) {
      server.sent = new Map();
      server.encoding = encoding;
      const installable = label === '2x' && !!encoding;
      const page = await freshPage(size, {installable});
      await page.goto(`${server.base}/index.html?seed=5`);
      await waitFor(page, 'the first frame', () => !!window.coffeeshop.firstFrameMs);
      const pack = packOf(label[0]);
      await waitFor(page, 'the visit kept for offline play', async () => {
        const names = await caches.keys();
        if (names.length !== 1) return names;
        const kept = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1));
        return kept.some((k) => /^coffeeshop\.wasm/.test(k)) && kept.some((k) => /^coffeeshop\.data/.test(k)) &&
               kept.some((k) => /\.pack$/.test(k)) || kept;
      });
      await sleep(300);
      const sent = Object.fromEntries(server.sent);
      const total = Object.values(sent).reduce((a, b) => a + b, 0);
      if (!sent[pack] || Object.keys(sent).some((n) => /\.pack$/.test(n) && n !== pack))
        fail(`a ${label} visit fetched ${JSON.stringify(Object.keys(sent))}`);
      // The program and data as .gz files from a server that sends files as they are; their own
      // names where the server compresses (its .br forms are smaller).
      const forms = gameForms(Object.keys(sent));
      if (forms.join() !== (encoding ? plain : gz).join()) fail(`a ${label} visit fetched ${forms}`);
      // Nothing large twice: the service worker keeps what the visit already downloaded (the
      // page itself, a kilobyte, is asked for again: the visit's address carries a query).
      const twice = Object.entries(sent).filter(([n, b]) => b > 16384 && b > readFileSync(join(site, n)).length * 1.01);
      if (twice.length) fail(`a ${label} visit downloaded again: ${JSON.stringify(twice)}`);
      figures[`${label} ${encoding || 'plain'}`] = total;
      console.log(`bytes per visit at ${label}, ${encoding ? encoding + ' twins' : 'files as they are'}: ` +
                  `${total} (${Object.entries(sent).map(([n, b]) => `${n} ${b}`).join(', ')})`);
      if (installable) keptPage = page;
    }
    server.encoding = null;
    // A first visit at 2x within 3 MB, from a server that sends the compressed twins and from one
    // that sends files as they are (the program and data then as the .gz files).
    for (const how of ['br', 'plain'])
      if (figures[`2x ${how}`] > 3e6) fail(`a 2x visit (${how}) took ${figures[`2x ${how}`]} bytes, over 3 MB`);

    step = 'installable';
    {
      const cdp = await keptPage.createCDPSession();
      const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
      if (installabilityErrors.length) fail(`installability errors: ${JSON.stringify(installabilityErrors)}`);
      const manifest = await cdp.send('Page.getAppManifest');
      if (manifest.errors.length) fail(`manifest errors: ${JSON.stringify(manifest.errors)}`);
      console.log('installable: no installability errors, the manifest parsed without errors');
    }

    step = 'offline';
    // The server gone: a reload after the first visit starts the game from what was kept.
    {
      server.offline = true;
      await keptPage.reload();
      await waitFor(keptPage, 'the title menu offline', atTitleMenu, 30);
      const scale = await keptPage.evaluate(() => window.coffeeshop.snapshot().contentScale);
      if (scale !== 2) fail(`offline the content scale is ${scale}`);
      server.offline = false;
      console.log('offline: the reload started the game at scale 2 from the kept files');
    }

    step = 'a new build';
    // Another build served: its service worker takes over, keeps its own files under its own
    // version and removes the old build's cache; the page plays on.
    {
      const before = await keptPage.evaluate(() => caches.keys());
      server.swVersion = '00000000feedbeef';
      await keptPage.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await waitFor(keptPage, 'the new build alone in the caches', async () => {
        const names = await caches.keys();
        return (names.length === 1 && names[0] === 'coffeeshop-00000000feedbeef') || names;
      }, 30);
      // What the earlier visit used and the new build holds alike came over into its cache.
      const carried = gameForms(await keptPage.evaluate(keptNames));
      if (carried.join() !== plain.join()) fail(`the new build's cache took over ${carried}`);
      await keptPage.reload();
      await waitFor(keptPage, 'the title menu of the new build', atTitleMenu, 30);
      server.swVersion = null;
      console.log(`a new build: caches ${JSON.stringify(before)} became ["coffeeshop-00000000feedbeef"]`);
    }

    if (problems.length) fail(problems.join('\n'));
    return figures;
  } finally {
    for (const c of contexts) await c.close().catch(() => {});
    await server.close();
  }
}

// Run alone (node tests/web/page_test.mjs SITE_DIR): the cases in a Chromium of their own.
if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const {launchChromium} = await import('./chromium.mjs');
  const browser = await launchChromium();
  let status = 0;
  try {
    await runPageCases(browser.browser, resolve(process.argv[2] || 'build-web/site'));
    console.log('page_test: every case passed');
  } catch (e) {
    console.error(e.message);
    status = 1;
  } finally {
    await browser.close();
  }
  process.exit(status);
}
