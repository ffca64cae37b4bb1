// Plays the browser build in a real headless Chromium, as a player would: the splash, the title
// menu checked in pixels where the snapshot says its pictures are, a customer served with taps and
// a drag, a saved run kept across a reload, a cupcake caught in the mini-game and the girl moved to
// each corner of its play field, the page's keys and buttons (page_controls.mjs), and no console
// error or warning on the way.
//
//   node tests/web/browser_test.mjs SITE_DIR        (CHROMIUM=/path/to/chromium to pick one,
//                                                     SCREENSHOT=FILE keeps the title menu)
//
// The page is served from SITE_DIR on 127.0.0.1 at a free port, and the browser starts with an
// empty profile, so IndexedDB starts empty. Exit status 0 when every step passed.
import {createServer} from 'node:http';
import {readFileSync, existsSync, statSync} from 'node:fs';
import {join, extname, resolve, sep} from 'node:path';
import {launchChromium} from './chromium.mjs';
import {runPageCases} from './page_test.mjs';
import {checkPageControls} from './page_controls.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
if (!existsSync(join(site, 'index.html'))) {
  console.error(`browser_test: no index.html in ${site} (build it with: bash tools/web.sh)`);
  process.exit(2);
}

// ---- a static server for the site ---------------------------------------------------------
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png'};
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = resolve(site, '.' + (path === '/' ? '/index.html' : path));
  if (!file.startsWith(site + sep) || !existsSync(file) || !statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  // Cross-origin isolated, so that the page's clock ticks every 5 us instead of every 100 us
  // (the frame timings below); the site loads nothing from elsewhere.
  res.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
                      'Cross-Origin-Opener-Policy': 'same-origin',
                      'Cross-Origin-Embedder-Policy': 'require-corp'});
  res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}`;

// ---- the browser --------------------------------------------------------------------------
const chromium = await launchChromium();
const browser = chromium.browser;

const problems = [];
let step = 'start';
const page = await browser.newPage();
await page.setViewport({width: 960, height: 640, deviceScaleFactor: 1});
// What the page wrote to its console, by step.
const consoleLines = [];
page.on('console', (m) => {
  if (process.env.VERBOSE) console.log(`[${step}] console ${m.type()}: ${m.text()}`);
  if (m.type() === 'error') problems.push(`[${step}] console error: ${m.text()}`);
  consoleLines.push({step, type: m.type(), text: m.text()});
});
// The lines written during `which` step, of the given types (of any, without).
const linesOf = (which, types) =>
  consoleLines.filter((l) => l.step === which && (!types || types.includes(l.type))).map((l) => l.text);
page.on('pageerror', (e) => problems.push(`[${step}] page error: ${e.message}`));
page.on('response', (r) => { if (r.status() >= 400) problems.push(`[${step}] ${r.status()} for ${r.url()}`); });
const packsFetched = [];
page.on('request', (r) => { const m = /pictures@\dx(\.webp)?\.pack$/.exec(r.url()); if (m) packsFetched.push(m[0]); });
// The pictures pack a visit at SCALE fetches: the lossless WebP one where the site has it.
const packOf = (scale) => existsSync(join(site, `pictures@${scale}x.webp.pack`)) ? `pictures@${scale}x.webp.pack`
                                                                                : `pictures@${scale}x.pack`;
const opened = [];
await page.exposeFunction('__recordOpen', (url) => opened.push(url));
await page.evaluateOnNewDocument(() => {
  window.open = (url) => { window.__recordOpen(String(url)); return {}; };
});

function fail(message) {
  throw new Error(`[${step}] ${message}`);
}

// The runner's snapshot, through the page.
const snapshot = () => page.evaluate(() => window.coffeeshop.snapshot());

// The title menu with its buttons, 5.5 s of game time in (every step that starts there).
const atTitleMenu = (s) => s.scenes.includes('MainMenu') && s.time > 5.5;

async function waitFor(what, predicate, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await page.evaluate(() => window.coffeeshop ? window.coffeeshop.snapshot() : null);
    if (last && predicate(last)) return last;
    await new Promise((ok) => setTimeout(ok, 50));
  }
  fail(`timed out waiting for ${what}; scenes ${JSON.stringify(last && last.scenes)}, time ${last && last.time}`);
}

function nodes(snap, keep) {
  const found = [];
  const walk = (n) => {
    if (!n) return;
    if (n.shown && keep(n)) found.push(n);
    n.children.forEach(walk);
  };
  walk(snap.root);
  return found;
}
const byImage = (snap, image) => nodes(snap, (n) => n.image === image);
const byText = (snap, text) => nodes(snap, (n) => n.text === text);

// Design points (480 x 320, origin bottom left) to the page's CSS pixels over the canvas.
async function toPage([x, y]) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('game').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return [r.left + (x / 480) * r.width, r.top + ((320 - y) / 320) * r.height];
}

async function tap(point) {
  const [x, y] = await toPage(point);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await new Promise((ok) => setTimeout(ok, 40));
  await page.mouse.up();
  await new Promise((ok) => setTimeout(ok, 40));
}

async function tapNode(snap, find, label) {
  const found = find(snap);
  if (!found.length) fail(`nothing shown for ${label}`);
  await tap(found[0].world);
}

async function drag(from, to, steps = 10) {
  const [x1, y1] = await toPage(from);
  const [x2, y2] = await toPage(to);
  await page.mouse.move(x1, y1);
  await page.mouse.down();
  for (let i = 1; i <= steps; i++) {
    await page.mouse.move(x1 + ((x2 - x1) * i) / steps, y1 + ((y2 - y1) * i) / steps);
    await new Promise((ok) => setTimeout(ok, 20));
  }
  await page.mouse.up();
}

// From a fresh page to the mini-game's play field, through its menu and instructions.
async function toPlayField() {
  await page.goto(`${base}/index.html?seed=3`);
  const snap = await waitFor('the title menu', atTitleMenu);
  await tapNode(snap, (s) => byImage(s, 'zu_menu_minigame.png'), 'the mini-game button');
  await waitFor('the mini-game menu', (s) => s.scenes.includes('EGMainMenu'));
  await tap([240, 200]);
  await waitFor('the instructions', (s) => s.scenes.includes('EGHowTo'));
  await tap([422, 38]);
  return waitFor('the play field', (s) => s.scenes.includes('EGGameplayScene'));
}

// Each corner of the play field moves the girl there, facing that way.
async function cornersMoveTheGirl() {
  const girl = (s) => nodes(s, (n) => n.image === 'coffeegirl.png' && n.pos[0] === 240 &&
                                      (n.pos[1] === 200 || n.pos[1] === 100))[0];
  for (const [corner, at, y, flipped] of [['bottom right', [435, 150], 100, true],
                                          ['top right', [435, 270], 200, true],
                                          ['top left', [165, 270], 200, false],
                                          ['bottom left', [165, 150], 100, false]]) {
    await tap(at);
    await waitFor(`the girl in the ${corner} corner`,
                  (s) => { const g = girl(s); return g && g.pos[1] === y && g.flipX === flipped; }, 5);
  }
}

// Compares the canvas with the image files where the snapshot says each picture is drawn: a
// grid of points inside each node's box, only where the image itself is opaque.
async function checkPictures(snap, images) {
  const boxes = images.map((image) => {
    const n = byImage(snap, image)[0];
    if (!n) fail(`${image} is not shown`);
    // The picture the page loaded, at its content scale: on an atlas page (images@Nx/atlas/,
    // what the packs hold), or a file of its own (a build without scaled pictures).
    const atlas = `images@${snap.contentScale}x/atlas`;
    const folder = snap.contentScale > 1 ? `images@${snap.contentScale}x` : 'images';
    return {image, world: n.world, size: n.size, folder, atlas};
  });
  const report = await page.evaluate(async (boxes) => {
    const canvas = document.getElementById('game');
    const W = canvas.width, H = canvas.height;
    const grab = document.createElement('canvas');
    grab.width = W; grab.height = H;
    const g = grab.getContext('2d');
    g.drawImage(canvas, 0, 0);
    const screen = g.getImageData(0, 0, W, H).data;
    const out = [];
    for (const box of boxes) {
      // Where the atlas put the picture: "image NAME W H", then its one piece
      // "piece PAGE X Y W H PAGE_X PAGE_Y" after the "page NAME ..." lines.
      let file = box.folder + '/' + box.image, cut = null;
      const map = window.coffeeshop.readAsset(box.atlas + '/atlas.txt');
      if (map) {
        const lines = new TextDecoder().decode(map).split('\n').map((l) => l.trim().split(/\s+/));
        const pages = lines.filter((f) => f[0] === 'page').map((f) => f[1]);
        const at = lines.findIndex((f) => f[0] === 'image' && f[1] === box.image);
        if (at < 0 || !lines[at + 1] || lines[at + 1][0] !== 'piece') return {error: `${box.image} is not in ${box.atlas}/atlas.txt`};
        const [, page, , , pw, ph, px, py] = lines[at + 1].map(Number);
        file = box.atlas + '/' + pages[page];
        cut = [px, py, pw, ph];
      }
      const bytes = window.coffeeshop.readAsset(file);
      if (!bytes) return {error: `the page holds no ${file}`};
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const w = Math.round(box.size[0] / 480 * W), h = Math.round(box.size[1] / 320 * H);
      const pic = document.createElement('canvas');
      pic.width = w; pic.height = h;
      const p = pic.getContext('2d');
      if (cut) p.drawImage(bitmap, cut[0], cut[1], cut[2], cut[3], 0, 0, w, h);
      else p.drawImage(bitmap, 0, 0, w, h);
      const src = p.getImageData(0, 0, w, h).data;
      const left = Math.round((box.world[0] - box.size[0] / 2) / 480 * W);
      const top = Math.round((320 - box.world[1] - box.size[1] / 2) / 320 * H);
      let compared = 0, off = 0;
      for (let j = 1; j < 8; j++) {
        for (let i = 1; i < 8; i++) {
          const x = Math.floor(w * i / 8), y = Math.floor(h * j / 8);
          const s = (y * w + x) * 4;
          if (src[s + 3] < 250) continue;
          const sx = left + x, sy = top + y;
          if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
          const d = (sy * W + sx) * 4;
          compared++;
          const diff = Math.max(Math.abs(src[s] - screen[d]), Math.abs(src[s + 1] - screen[d + 1]),
                                Math.abs(src[s + 2] - screen[d + 2]));
          if (diff > 48) off++;
        }
      }
      out.push({image: box.image, compared, off});
    }
    return out;
  }, boxes);
  if (report.error) fail(report.error);
  for (const r of report) {
    if (r.compared < 10) fail(`${r.image}: only ${r.compared} opaque points to compare`);
    if (r.off > r.compared / 8) fail(`${r.image}: ${r.off} of ${r.compared} points differ from the image`);
  }
  return report;
}

// The stations of a normal run's first levels by item code, and where customers stand.
const stationOf = {1: 'cups_stack.png', 2: 'machine_left.png', 3: 'machine_right.png', 5: 'milkcan.png'};
const placeX = [130, 285, 440];

// Serves waiting customers with taps and a drag, one at a time, until `done` holds.
async function serveUntil(done, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    let snap = await snapshot();
    if (done(snap)) return snap;
    const place = snap.controller.placeTaken.findIndex((taken, i) =>
      taken && snap.controller.placeOrders[i].some((c) => c) &&
      snap.controller.placeOrders[i].every((c) => c === 0 || stationOf[c]));
    if (place < 0 || !snap.scenes.includes('GameplayScene') || snap.paused) {
      await new Promise((ok) => setTimeout(ok, 100));
      continue;
    }
    const order = snap.controller.placeOrders[place];
    if (snap.controller.assembledOrder.join() !== order.join()) {
      if (snap.controller.assembledOrder.some((c) => c)) await tapNode(snap, (x) => byImage(x, 'ob_trash.png'), 'the trash');
      for (const code of order.filter((c) => c)) {
        await tapNode(snap, (x) => byImage(x, stationOf[code]), stationOf[code]);
      }
    }
    const before = snap.globals.score;
    await drag([160, 60], [placeX[place], 245]);
    await new Promise((ok) => setTimeout(ok, 300));
    snap = await snapshot();
    // A customer still walking up takes nothing: the order waits on the counter for the next try.
    if (snap.globals.score === before) await new Promise((ok) => setTimeout(ok, 400));
  }
  fail('the level was not passed in time');
}

// The engine's frame timed inside the page (coffeeshop_measure_frame: `part` 0 the engine's frame
// on the page's thread, 1 the visit alone, 2 up to the pixels drawn). One timing covers as many
// frames as last `roundMs`, a few hundred ticks of the page's clock; the median of `rounds`
// timings, in us. The browser compiles the module with a baseline compiler first and its
// optimising one for the hot code later: warmUp() runs the visit for 300 ms before anything is
// timed.
async function warmUp() {
  await page.evaluate(() => {
    const end = performance.now() + 300;
    while (performance.now() < end) Module._coffeeshop_measure_frame(1000, 1);
  });
}
async function measureFrame(part, roundMs, rounds) {
  return page.evaluate((part, roundMs, rounds) => {
    const measure = (frames) => Module._coffeeshop_measure_frame(frames, part);
    // The clock's tick: the least step between readings that differ.
    let tickUs = Infinity;
    for (let i = 0, ticks = 0, last = performance.now(); i < 1000000 && ticks < 5; ++i) {
      const now = performance.now();
      if (now === last) continue;
      tickUs = Math.min(tickUs, (now - last) * 1000);
      last = now;
      ++ticks;
    }
    let frames = 1;
    while (measure(frames) * frames < roundMs * 1000) frames *= 2;
    const times = [];
    for (let i = 0; i < rounds; ++i) times.push(measure(frames));
    times.sort((a, b) => a - b);
    return {median: times[rounds >> 1], min: times[0], max: times[rounds - 1], rounds, frames,
            tickUs};
  }, part, roundMs, rounds);
}

let status = 0;
try {
  step = 'splash';
  const started = Date.now();
  await page.goto(`${base}/index.html?seed=5`);
  await waitFor('the splash screen', (s) => s.scenes.includes('SplashScreen'));
  const firstFrameMs = await page.evaluate(() => window.coffeeshop.firstFrameMs);
  console.log(`first frame drawn ${firstFrameMs.toFixed(0)} ms after navigation started ` +
              `(${Date.now() - started} ms in all, as the test saw it)`);

  step = 'title menu';
  const menuImages = ['zu_menu_start.png', 'zu_menu_minigame.png', 'zu_menu_more.png', 'zu_menu_about.png'];
  let snap = await waitFor('the title menu with its buttons', atTitleMenu);
  const pixels = await checkPictures(snap, menuImages);
  if (process.env.SCREENSHOT) await page.screenshot({path: process.env.SCREENSHOT});
  console.log('title menu in pixels: ' + pixels.map((r) => `${r.image} ${r.compared - r.off}/${r.compared}`).join(', '));

  // The engine's frame inside WebAssembly, the title menu held still (the native benchmark
  // measures the same scene: tools/bench.sh, "title_menu").
  await warmUp();
  const visit = await measureFrame(1, 5, 15);
  const frame = await measureFrame(0, 2, 9);
  const drawn = await measureFrame(2, 20, 5);
  const figures = (m, digits) => `${m.median.toFixed(digits)} us (${m.min.toFixed(digits)} to ` +
                                 `${m.max.toFixed(digits)}, ${m.rounds} timings of ${m.frames})`;
  console.log(`engine frame in WebAssembly (title menu, held still), wall time: the visit alone ` +
              `${figures(visit, 3)}; the frame on the page's thread ${figures(frame, 1)}; up to ` +
              `the pixels drawn ${figures(drawn, 0)}; the page's clock ticks every ` +
              `${visit.tickUs.toFixed(1)} us`);

  step = 'a lost context';
  // The WebGL context lost (as a phone under memory pressure loses it) and given back: the page
  // took it back, the game ran on meanwhile, and it draws the title menu again, every picture
  // uploaded anew: from the WebP pack's pictures as the page deflated them again after the first
  // frame, where it did.
  if (packOf(2).includes('webp')) {
    await page.waitForFunction(() => CoffeeShopPictures.stats.shrinking === 'done', {timeout: 20000, polling: 50})
        .catch(() => fail('the pictures were not deflated again within 20 s'));
    const shrunk = await page.evaluate(() => CoffeeShopPictures.stats);
    if (shrunk.shrunk !== shrunk.pictures || !(shrunk.bytesAfter < shrunk.bytesBefore / 4))
      fail(`the pictures were not deflated again: ${JSON.stringify(shrunk)}`);
    console.log(`the WebP pack's ${shrunk.pictures} pictures written as ${shrunk.bytesBefore} bytes of PNG, ` +
                `deflated again to ${shrunk.bytesAfter}`);
  }
  const lost = await page.evaluate(() => {
    const gl = document.getElementById('game').getContext('webgl');
    window.__loseContext = gl.getExtension('WEBGL_lose_context');
    window.__loseContext.loseContext();
    return gl.isContextLost();
  });
  if (!lost) fail('the context was not lost');
  const lostAt = (await snapshot()).time;
  await new Promise((ok) => setTimeout(ok, 300));
  const whileLost = (await snapshot()).time;
  if (!(whileLost > lostAt)) fail(`the game stood still while the context was lost (${lostAt} s)`);
  const restored = new Promise((ok) => page.evaluate(() => new Promise((done) => {
    document.getElementById('game').addEventListener('webglcontextrestored', () => done(), {once: true});
  })).then(ok));
  await page.evaluate(() => window.__loseContext.restoreContext());
  await Promise.race([restored, new Promise((ok, no) => setTimeout(() => no(new Error(
    `[${step}] the context never came back: the page did not prevent its loss`)), 5000))]);
  // The restored context starts with an empty drawing buffer: what shows comes from frames drawn
  // since.
  snap = await waitFor('frames after the restore', (s) => s.time > lostAt + 0.6);
  await checkPictures(snap, menuImages);
  // The page's two lines, and the browser's own about the loss, and nothing else.
  const lostLines = linesOf('a lost context', ['warning', 'warn']);
  const expectedLost = [/^coffeeshop: the WebGL context was lost; the game goes on undrawn$/,
                        /^coffeeshop: the WebGL context is back; drawing again$/, /^WebGL: CONTEXT_LOST_WEBGL/];
  if (!lostLines.some((l) => /context is back/.test(l)) || lostLines.some((l) => !expectedLost.some((e) => e.test(l))))
    fail(`the warnings of the lost context: ${JSON.stringify(lostLines)}`);
  console.log(`a lost context: the game ran on from ${lostAt.toFixed(2)} s, and after the restore ` +
              'the title menu is drawn again in pixels');

  step = 'serve';
  await tapNode(snap, (s) => byImage(s, 'zu_menu_start.png'), 'Start');
  snap = await waitFor('the chooser', (s) => s.scenes.includes('DifficultySelect') && s.time > 6.5);
  await tapNode(snap, (s) => byImage(s, 'zu_menu_normal.png'), 'Normal');
  snap = await waitFor('the shop', (s) => s.scenes.includes('GameplayScene'));
  const shopStart = snap.time;
  // Seed 5: the first customer walks to place 3 and asks for a cup, two shots and milk.
  snap = await waitFor('the first customer at place 3', (s) => s.time > shopStart + 9.2, 30);
  const order = snap.controller.placeOrders[2];
  if (order.join(',') !== '1,3,5,0,0,0') fail(`the first customer ordered ${order}`);
  await tapNode(snap, (s) => byImage(s, 'cups_stack.png'), 'the cup stack');
  await tapNode(snap, (s) => byImage(s, 'machine_right.png'), 'the right coffee machine');
  await tapNode(snap, (s) => byImage(s, 'milkcan.png'), 'the milk can');
  snap = await snapshot();
  if (snap.controller.assembledOrder.join(',') !== '1,3,5,0,0,0')
    fail(`the counter holds ${snap.controller.assembledOrder}`);
  await drag([160, 60], [440, 245]);
  snap = await waitFor('the served customer scored', (s) => s.globals.score > 0);
  console.log(`served: score ${snap.globals.score}, multiplier ${snap.globals.multiplier}`);
  const heard = await page.evaluate(() => window.coffeeshop.audio());
  if (!heard || !heard.unlocked) fail('the first tap did not unlock the sound');
  if (heard.effectsPlayed < 1 || heard.musicStarted < 1) fail(`sound after the serve: ${JSON.stringify(heard)}`);
  console.log(`sound: ${JSON.stringify(heard)}`);

  step = 'background';
  // The page hidden is the background: the game holds still and its music pauses; shown again,
  // it goes on.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const away = await snapshot();
  await new Promise((ok) => setTimeout(ok, 500));
  const still = await snapshot();
  if (still.time !== away.time) fail(`game time ran in the background: ${away.time} -> ${still.time}`);
  if (!still.audio.some((a) => a.op === 'pauseMusic')) fail('the music was not paused in the background');
  await setHidden(false);
  await waitFor('the game going on in the foreground', (x) => x.time > still.time + 0.2);
  snap = await snapshot();
  if (!snap.audio.some((a) => a.op === 'resumeMusic')) fail('the music did not resume in the foreground');

  step = 'level 1';
  // A run is saved when a level is passed: serve the customers as they come until the goal.
  snap = await serveUntil((x) => x.scenes.includes('ResultsScreen'), 90);
  console.log(`level 1 passed: score ${snap.globals.score} of ${snap.globals.goalScore}`);
  snap = await waitFor('level 2', (x) => x.scenes.includes('GameplayScene') && x.settings.levelSave === 2, 15);
  await page.waitForFunction(() => window.coffeeshop.savedToDisk, {timeout: 10000});

  step = 'reload';
  await page.reload();
  snap = await waitFor('the title menu after the reload', atTitleMenu);
  if (snap.settings.levelSave !== 2) fail(`after the reload the saved level is ${snap.settings.levelSave}`);
  await tapNode(snap, (s) => byImage(s, 'zu_menu_start.png'), 'Start');
  snap = await waitFor('the chooser', (s) => s.scenes.includes('DifficultySelect') && s.time > 6.5);
  await tapNode(snap, (s) => byImage(s, 'zu_menu_cont.png'), 'Continue');
  snap = await waitFor('the continued shop', (s) => s.scenes.includes('GameplayScene'));
  if (snap.globals.currentLevel !== 2 || snap.globals.score !== snap.settings.scoreSave)
    fail(`continued at level ${snap.globals.currentLevel} with score ${snap.globals.score}`);
  console.log(`continued after the reload: level ${snap.globals.currentLevel}, score ${snap.globals.score}`);

  step = 'mini-game';
  snap = await toPlayField();
  const fieldStart = snap.time;
  // Seed 3: the first cupcake rides down the bottom-left belt.
  await waitFor('the first cupcake on its way', (s) => s.time > fieldStart + 2.5);
  await tap([105, 110]);
  snap = await waitFor('a cupcake caught', (s) => s.globals.eggPoints > 0, 15);
  console.log(`caught: ${snap.globals.eggPoints} points, combo ${snap.globals.eggCombo}`);
  await cornersMoveTheGirl();

  step = 'links';
  // A game of the more-games list opens the store's web page for it in a new tab; the host calls
  // are the bridge's, logged in the snapshot, and each advertisement call writes one console line.
  const openedBefore = opened.length;
  await page.goto(`${base}/index.html?seed=3`);
  snap = await waitFor('the title menu', atTitleMenu);
  await tapNode(snap, (s) => byImage(s, 'zu_menu_more.png'), 'the more-games button');
  snap = await waitFor('the more-games list', (s) => s.scenes.includes('MoreApps'));
  await tapNode(snap, (s) => byImage(s, 'more_bubble_bakery.png'), 'Bubble Bakery');
  const storeLink = 'market://details?id=com.lumostudio.bubblebakery';
  snap = await waitFor('the store link', (s) => s.host.some((h) => h.method === 'launchUrl'), 5);
  const links = snap.host.filter((h) => h.method === 'launchUrl').map((h) => h.arg);
  if (links.join() !== storeLink) fail(`launchUrl was called with ${JSON.stringify(links)}`);
  const storePage = 'https://play.google.com/store/apps/details?id=com.lumostudio.bubblebakery';
  for (let i = 0; i < 20 && opened.length === openedBefore; ++i) await new Promise((ok) => setTimeout(ok, 50));
  const tabs = opened.slice(openedBefore);
  if (tabs.join() !== storePage) fail(`the page opened ${JSON.stringify(tabs)}`);
  const adCalls = snap.host.filter((h) => h.method !== 'launchUrl').map((h) => h.method);
  // Each advertisement call writes one console line.
  const logged = linesOf('links')
    .map((t) => /^coffeeshop: (\w+) \(the browser build shows no advertisements\)$/.exec(t))
    .filter((ad) => ad).map((ad) => ad[1]);
  if (!adCalls.length || logged.join() !== adCalls.join())
    fail(`advertisement calls ${JSON.stringify(adCalls)}, console lines ${JSON.stringify(logged)}`);
  console.log(`links: ${storeLink} opened ${storePage}; advertisement calls logged: ${logged.join(', ')}`);

  step = 'page controls';
  await checkPageControls({page, base, waitFor, tap, tapNode, byImage, byText, atTitleMenu, fail});

  step = 'content scales';
  // The page at 960 x 640 CSS pixels and a device pixel ratio of 1 has two pixels per point: it
  // fetched the 2x pictures alone. At 480 x 320 it has one and fetches the 1x ones; at a ratio of
  // 2 it has four, and the site offers no more than the 2x pictures.
  if (packsFetched.some((p) => p !== packOf(2))) fail(`at 960 x 640 the page fetched ${packsFetched}`);
  for (const [width, height, ratio, scale] of [[480, 320, 1, 1], [960, 640, 2, 2]]) {
    packsFetched.length = 0;
    await page.setViewport({width, height, deviceScaleFactor: ratio});
    await page.goto(`${base}/index.html?seed=5`);
    snap = await waitFor(`the title menu at ${width} x ${height}, ratio ${ratio}`, atTitleMenu);
    if (snap.contentScale !== scale) fail(`the content scale at ${width} x ${height}, ratio ${ratio} is ${snap.contentScale}`);
    if (packsFetched.join() !== packOf(scale)) fail(`at ${width} x ${height}, ratio ${ratio} the page fetched ${packsFetched}`);
    const pictures = await page.evaluate(() => Module.pictures);
    if (pictures.pack !== packOf(scale)) fail(`the game started with ${JSON.stringify(pictures)}`);
    const shown = await checkPictures(snap, menuImages);
    console.log(`title menu at ${width} x ${height}, ratio ${ratio}: content scale ${scale} from ${pictures.pack} ` +
                `(written ${pictures.afterDownloadMs.toFixed(0)} ms after its last byte, wall), ` +
                shown.map((r) => `${r.image} ${r.compared - r.off}/${r.compared}`).join(', '));
  }

  step = 'mini-game at 1x';
  // The 1x pictures as the site packs them (the see-through tap zones become palette pictures).
  await page.setViewport({width: 480, height: 320, deviceScaleFactor: 1});
  await toPlayField();
  await cornersMoveTheGirl();
  console.log('mini-game at 1x: each corner moved the girl');

  // A pack damaged on its way, or a browser that cannot decode the WebP pictures exactly: the
  // page takes the next pictures in line (the PNG pack of the scale, then the 1x pictures), says
  // why in one warning where something was wrong, and plays with those.
  const sitePack = (name) => readFileSync(join(site, name));
  const cut = () => Buffer.from([200, 0, 0, 0, 123]);
  // The WebP pack with its first picture changed: the check it gives, or bytes of its WebP.
  const webpPack = (change) => {
    const bytes = sitePack('pictures@2x.webp.pack');
    const length = bytes.readUInt32LE(0);
    const header = JSON.parse(bytes.subarray(4, 4 + length).toString());
    const data = Buffer.from(bytes.subarray(4 + length));
    change(header.files.find((f) => f.length === 6), data);
    const json = Buffer.from(JSON.stringify(header));
    const size = Buffer.alloc(4);
    size.writeUInt32LE(json.length);
    return Buffer.concat([size, json, data]);
  };
  const webp = packOf(2) === 'pictures@2x.webp.pack';
  const damagedCases = webp ? [
    // [what, {pack: its body}, a script before the page's own, packs fetched, scale, the warnings]
    ['the WebP pack cut short', {'pictures@2x.webp.pack': cut}, null,
     ['pictures@2x.webp.pack', 'pictures@2x.pack'], 2,
     [/^coffeeshop: pictures@2x\.webp\.pack: the pack is cut short; the PNG pictures instead$/]],
    ['a WebP picture whose check differs', {'pictures@2x.webp.pack': () => webpPack((f) => { f[5] = (f[5] + 1) % 4294967296; })}, null,
     ['pictures@2x.webp.pack', 'pictures@2x.pack'], 2,
     [/^coffeeshop: pictures@2x\.webp\.pack: \S+\.png did not decode to the pixels it holds; the PNG pictures instead$/]],
    ['a WebP picture damaged', {'pictures@2x.webp.pack': () => webpPack((f, data) => {
      for (let i = f[1] + 40; i < f[2] - 8; i += 97) data[i] ^= 0x5a;
    })}, null, ['pictures@2x.webp.pack', 'pictures@2x.pack'], 2,
     [/^coffeeshop: pictures@2x\.webp\.pack: \S+\.png (could not be decoded|did not decode to the pixels it holds).*; the PNG pictures instead$/]],
    ['both 2x packs cut short', {'pictures@2x.webp.pack': cut, 'pictures@2x.pack': cut}, null,
     ['pictures@2x.webp.pack', 'pictures@2x.pack', 'pictures@1x.webp.pack'], 1,
     [/^coffeeshop: pictures@2x\.webp\.pack: the pack is cut short; the PNG pictures instead$/,
      /^coffeeshop: pictures@2x\.pack: the pack is cut short; the 1x pictures instead$/]],
    // A browser whose bitmaps come premultiplied (the see-through pixels lose their colour): the
    // page's probe sees it before it downloads the WebP pack.
    ['a browser that premultiplies', {}, () => {
      const real = window.createImageBitmap;
      window.createImageBitmap = (source, ...rest) => {
        const options = rest.length && typeof rest[rest.length - 1] === 'object' ? rest.pop() : {};
        return real(source, ...rest, Object.assign({}, options, {premultiplyAlpha: 'premultiply'}));
      };
    }, ['pictures@2x.pack'], 2, []],
    // One without workers: the page's own thread writes the PNGs.
    ['a browser without workers', {}, () => { delete window.Worker; }, ['pictures@2x.webp.pack'], 2, []],
    // One that decodes no WebP.
    ['a browser without WebP', {}, () => {
      const real = window.createImageBitmap;
      window.createImageBitmap = (source, ...rest) => source instanceof Blob && source.type === 'image/webp'
          ? Promise.reject(new DOMException('The source image could not be decoded.', 'InvalidStateError'))
          : real(source, ...rest);
    }, ['pictures@2x.pack'], 2, []],
  ] : [
    ['the 2x pack cut short', {'pictures@2x.pack': cut}, null, ['pictures@2x.pack', 'pictures@1x.pack'], 1,
     [/^coffeeshop: pictures@2x\.pack: the pack is cut short; the 1x pictures instead$/]],
  ];
  for (const [what, bodies, before, fetched, scale, warns] of damagedCases) {
    step = `a damaged pack: ${what}`;
    const damage = (r) => {
      if (r.isInterceptResolutionHandled()) return;
      const name = Object.keys(bodies).find((n) => r.url().endsWith('/' + n));
      if (name) r.respond({status: 200, contentType: 'application/octet-stream', body: bodies[name]()});
      else r.continue();
    };
    // The page's own requests, not the service worker's copies of the files.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on('request', damage);
    const script = before ? await page.evaluateOnNewDocument(before) : null;
    packsFetched.length = 0;
    await page.setViewport({width: 960, height: 640, deviceScaleFactor: 1});
    await page.goto(`${base}/index.html?seed=5`);
    snap = await waitFor(`the title menu (${what})`, atTitleMenu);
    page.off('request', damage);
    if (script) await page.removeScriptToEvaluateOnNewDocument(script.identifier);
    await page.setRequestInterception(false);
    await page.setBypassServiceWorker(false);
    const warnings = linesOf(step, ['warning', 'warn']);
    if (snap.contentScale !== scale) fail(`the content scale is ${snap.contentScale}, not ${scale}`);
    if (packsFetched.join() !== fetched.join()) fail(`the page fetched ${packsFetched}, not ${fetched}`);
    if (warnings.length !== warns.length || !warns.every((w) => warnings.some((l) => w.test(l))))
      fail(`the warnings were ${JSON.stringify(warnings)}`);
    await checkPictures(snap, menuImages);
    console.log(`a damaged pack, ${what}: ${fetched.join(' then ')} at scale ${scale}` +
                (warnings.length ? `, "${warnings.join('", "')}"` : ', no warning'));
  }

  step = 'the page as players meet it';
  const visits = await runPageCases(browser, site);
  console.log(`bytes per visit: ${JSON.stringify(visits)}`);

  step = 'end';
  // A warning is a fault, but where a step provokes one (the damaged pack, the lost context, which
  // checks its own); the advertisement lines are plain log lines.
  const provoked = ['a lost context'];
  for (const l of consoleLines)
    if ((l.type === 'warning' || l.type === 'warn') && !provoked.includes(l.step) && !l.step.startsWith('a damaged pack'))
      problems.push(`[${l.step}] console warning: ${l.text}`);
  if (problems.length) fail(problems.join('\n'));
  console.log('browser_test: every step passed');
} catch (e) {
  console.error(e.message);
  for (const p of problems) console.error(p);
  try {
    await page.screenshot({path: 'browser_test-failure.png'});
    console.error('browser_test: the page at the failure is in browser_test-failure.png');
  } catch { /* the page may be gone */ }
  status = 1;
} finally {
  await chromium.close();
  server.close();
}
process.exit(status);
