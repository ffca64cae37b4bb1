// The page's own controls, as a player uses them: Escape is Back, M switches the sound, F the full
// screen; the two buttons over the canvas do the same, lie over none of the game's controls on the
// screens they show on, keep the keyboard on the canvas, and the sound choice outlives a reload.
// Called by browser_test.mjs with its page and helpers.

// The state the controls change.
const pageState = (page) => page.evaluate(() => ({
  muted: window.coffeeshop.audio().muted,
  stored: window.localStorage.getItem('coffeeshop.sound'),
  fullscreen: !!document.fullscreenElement,
  focus: document.activeElement ? document.activeElement.id || document.activeElement.tagName : null,
}));

// The buttons' rectangles in design points: [left, bottom, right, top].
const buttonRects = (page) => page.evaluate(() => {
  const c = document.getElementById('game').getBoundingClientRect();
  const s = c.width / 480;
  return ['fullscreen-button', 'sound-button'].map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return [(r.left - c.left) / s, (c.bottom - r.bottom) / s, (r.right - c.left) / s, (c.bottom - r.top) / s];
  });
});

export async function checkPageControls(t) {
  const {page, base, waitFor, tap, tapNode, byImage, byText, atTitleMenu, fail} = t;
  const expect = async (what, want) => {
    const got = await pageState(page);
    for (const [key, value] of Object.entries(want))
      if (got[key] !== value) fail(`${what}: ${key} is ${JSON.stringify(got[key])}, not ${JSON.stringify(value)}`);
    return got;
  };
  // No shown menu item of the game under either button.
  const clearOfControls = async (snap, where) => {
    const rects = await buttonRects(page);
    const items = [];
    const walk = (n) => {
      if (n.type === 'MenuItem' && n.shown) items.push(n);
      n.children.forEach(walk);
    };
    walk(snap.root);
    for (const [l, b, r, top] of rects) {
      if (l < 0 || b < 0 || r > 480 || top > 320) fail(`${where}: a button reaches out of the canvas: ${[l, b, r, top]}`);
      for (const item of items) {
        const [x, y] = item.world, [w, h] = item.size;
        if (x - w / 2 < r && x + w / 2 > l && y - h / 2 < top && y + h / 2 > b)
          fail(`${where}: a button covers ${item.image || item.text} at (${x}, ${y})`);
      }
    }
    return rects;
  };

  await page.goto(`${base}/index.html?seed=5`);
  await page.evaluate(() => window.localStorage.removeItem('coffeeshop.sound'));
  await page.reload();
  let snap = await waitFor('the title menu', atTitleMenu);
  await expect('a first visit', {muted: false, fullscreen: false});
  const rects = await clearOfControls(snap, 'the title menu');

  // A click on the game leaves the keyboard with the canvas.
  await tap([20, 160]);
  await expect('after a click on the game', {focus: 'game'});

  // M, twice; the button, twice: each switch is heard (the page's gain) and kept.
  await page.keyboard.press('m');
  await expect('after M', {muted: true, stored: 'off', focus: 'game'});
  await page.keyboard.press('m');
  await expect('after M again', {muted: false, stored: 'on'});
  await page.click('#sound-button');
  await expect('after the sound button', {muted: true, stored: 'off', focus: 'game'});
  await page.reload();
  snap = await waitFor('the title menu after a reload', atTitleMenu);
  await expect('the next visit', {muted: true});
  await page.click('#sound-button');
  await expect('after the sound button again', {muted: false, stored: 'on', focus: 'game'});

  // F, twice; the button, twice.
  await page.keyboard.press('f');
  await page.waitForFunction(() => !!document.fullscreenElement, {timeout: 5000}).catch(() => {});
  await expect('after F', {fullscreen: true});
  await page.keyboard.press('f');
  await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000}).catch(() => {});
  await expect('after F again', {fullscreen: false});
  await page.click('#fullscreen-button');
  await page.waitForFunction(() => !!document.fullscreenElement, {timeout: 5000}).catch(() => {});
  await expect('after the full-screen button', {fullscreen: true, focus: 'game'});
  snap = await waitFor('the title menu in full screen', atTitleMenu);
  await clearOfControls(snap, 'the title menu in full screen');
  await page.click('#fullscreen-button');
  await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000}).catch(() => {});
  await expect('after the full-screen button again', {fullscreen: false, focus: 'game'});

  // Escape: nothing on the title menu; the about menu's Back; a level pauses and resumes.
  const frameNow = (await waitFor('the title menu', atTitleMenu)).frame;
  await page.keyboard.press('Escape');
  snap = await waitFor('frames after Escape on the title menu', (s) => s.frame > frameNow + 5);
  if (snap.scenes.join() !== 'MainMenu') fail(`Escape on the title menu led to ${snap.scenes}`);
  await tapNode(snap, (s) => byImage(s, 'zu_menu_about.png'), 'About');
  snap = await waitFor('the about menu', (s) => s.scenes.includes('About'));
  await clearOfControls(snap, 'the about menu');
  await page.keyboard.press('Escape');
  snap = await waitFor('the title menu after Escape', (s) => s.scenes.join() === 'MainMenu');
  snap = await waitFor('the title menu with its buttons', (s) => s.scenes.join() === 'MainMenu' &&
                       byImage(s, 'zu_menu_start.png').length > 0);
  await tapNode(snap, (s) => byImage(s, 'zu_menu_start.png'), 'Start');
  snap = await waitFor('the chooser', (s) => s.scenes.includes('DifficultySelect'));
  await clearOfControls(snap, 'the chooser');
  const savedLevel = snap.settings.levelSave;
  await tapNode(snap, (s) => byImage(s, 'zu_menu_normal.png'), 'Normal');
  snap = await waitFor('the shop, or the question over a saved run',
                       (s) => s.scenes.includes('GameplayScene') || s.scenes.includes('EraseSaveScreen'));
  if (snap.scenes.includes('EraseSaveScreen')) {
    // Escape is NO: back to the chooser, the saved run kept; then it is continued.
    await clearOfControls(snap, 'the question');
    await page.keyboard.press('Escape');
    snap = await waitFor('the chooser after Escape', (s) => s.scenes.includes('DifficultySelect'));
    if (snap.settings.levelSave !== savedLevel) fail(`Escape on the question left the saved level at ${snap.settings.levelSave}`);
    await tapNode(snap, (s) => byImage(s, 'zu_menu_cont.png'), 'Continue');
    snap = await waitFor('the shop', (s) => s.scenes.includes('GameplayScene'));
  }
  await clearOfControls(snap, 'a shop level');
  await page.keyboard.press('Escape');
  snap = await waitFor('the shop paused by Escape', (s) => s.paused);
  await clearOfControls(snap, 'the shop\'s pause board');
  if (!byText(snap, 'RESUME').length) fail('Escape paused the shop without its pause board');
  await page.keyboard.press('Escape');
  snap = await waitFor('the shop resumed by Escape', (s) => !s.paused);
  if (byText(snap, 'RESUME').length) fail('the pause board stayed after the second Escape');
  console.log(`page controls: M and the sound button switch the sound (kept across visits), F and ` +
              `the full-screen button the full screen, Escape is Back; the buttons at ` +
              rects.map((r) => `(${r.map((v) => v.toFixed(0)).join(', ')})`).join(' and ') +
              ' design points cover no control');
}
