// Linked after the module's own code (--post-js): the page's own controls over the game.
//   Escape  the player's Back (each screen's own way back; a level pauses and resumes)
//   M       sound off and on, kept across visits (localStorage)
//   F       full screen on and off
// and two chalkboard buttons, full screen and sound, in the canvas's top-left corner: on every
// screen of both games that corner holds no control of the game (the Back buttons sit at the
// bottom left, the mini-game's pause button and Start at the bottom right, its tap zones begin 45
// points in, the shop's read-outs 48 points in). The canvas keeps the keyboard focus after a click
// on it or on a button, so the keys go on working.
(function () {
  var canvas = Module.canvas;
  var kSoundKey = 'coffeeshop.sound';
  // In design points (480 x 320): each button's size and the gap around it.
  var kButton = 20, kGap = 3;

  // ---- sound -------------------------------------------------------------------------------
  // Storage may be refused (a private window, a policy): the choice then lasts for this visit.
  function storedSoundOff() {
    try { return window.localStorage.getItem(kSoundKey) === 'off'; } catch (e) { return false; }
  }
  function storeSound(off) {
    try { window.localStorage.setItem(kSoundKey, off ? 'off' : 'on'); } catch (e) { /* this visit only */ }
  }
  var soundOff = storedSoundOff();
  function applySound() {
    if (Module.setSoundMuted) Module.setSoundMuted(soundOff);
    soundButton.setAttribute('aria-pressed', soundOff ? 'true' : 'false');
    soundButton.title = soundOff ? 'Sound on (M)' : 'Sound off (M)';
    soundButton.innerHTML = soundOff ? icons.soundOff : icons.soundOn;
  }
  function toggleSound() {
    soundOff = !soundOff;
    storeSound(soundOff);
    applySound();
  }

  // ---- full screen -------------------------------------------------------------------------
  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }
  function toggleFullscreen() {
    var root = document.documentElement;
    // A browser that refuses (no gesture, a policy) leaves the page as it was.
    var quiet = function (p) { if (p && p.catch) p.catch(function () {}); };
    if (fullscreenElement()) {
      if (document.exitFullscreen) quiet(document.exitFullscreen());
      else if (document.webkitExitFullscreen) document.webkitExitFullscreen();
    } else if (root.requestFullscreen) {
      quiet(root.requestFullscreen());
    } else if (root.webkitRequestFullscreen) {
      root.webkitRequestFullscreen();
    }
  }
  function showFullscreen() {
    var on = !!fullscreenElement();
    fullscreenButton.setAttribute('aria-pressed', on ? 'true' : 'false');
    fullscreenButton.title = on ? 'Leave full screen (F)' : 'Full screen (F)';
    fullscreenButton.innerHTML = on ? icons.leaveFullscreen : icons.fullscreen;
    place();
  }

  // ---- Back ----------------------------------------------------------------------------------
  function back() {
    if (Module.calledRun && Module._coffeeshop_back) Module._coffeeshop_back();
  }

  // ---- the buttons ---------------------------------------------------------------------------
  // Chalk on the board: white strokes on the game's dark chalkboard green.
  var stroke = ' fill="none" stroke="#f4f1e6" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"';
  var svg = function (body) {
    return '<svg viewBox="0 0 24 24" width="100%" height="100%" aria-hidden="true">' + body + '</svg>';
  };
  var speaker = '<path d="M4 9h4l5-4v14l-5-4H4z"' + stroke + '/>';
  var icons = {
    soundOn: svg(speaker + '<path d="M16.5 8.5a5 5 0 0 1 0 7M19 6a8.5 8.5 0 0 1 0 12"' + stroke + '/>'),
    soundOff: svg(speaker + '<path d="M16 9l5 6M21 9l-5 6"' + stroke + '/>'),
    fullscreen: svg('<path d="M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5"' + stroke + '/>'),
    leaveFullscreen: svg('<path d="M9 4v5H4M20 9h-5V4M15 20v-5h5M4 15h5v5"' + stroke + '/>'),
  };

  var style = document.createElement('style');
  style.textContent =
    '#page-controls { position: fixed; left: 0; top: 0; pointer-events: none; z-index: 2; }' +
    '#page-controls button { position: absolute; box-sizing: border-box; margin: 0; padding: 2px;' +
    '  pointer-events: auto; cursor: pointer; background: rgba(38, 58, 46, 0.82);' +
    '  border: 2px solid rgba(244, 241, 230, 0.85); border-radius: 6px;' +
    '  box-shadow: 0 1px 3px rgba(0, 0, 0, 0.5); outline: none; -webkit-tap-highlight-color: transparent; }' +
    '#page-controls button:hover { background: rgba(52, 80, 63, 0.92); }';
  document.head.appendChild(style);

  var bar = document.createElement('div');
  bar.id = 'page-controls';
  function makeButton(id, action) {
    var b = document.createElement('button');
    b.id = id;
    b.type = 'button';
    // The game must not see the button's presses (a mouse-up on the page ends the game's touch),
    // and the focus stays on the canvas.
    ['mousedown', 'mouseup', 'touchstart', 'touchend', 'pointerdown'].forEach(function (type) {
      b.addEventListener(type, function (e) {
        e.stopPropagation();
        if (type === 'mousedown') e.preventDefault();
      });
    });
    b.addEventListener('click', function (e) {
      e.stopPropagation();
      action();
      canvas.focus({preventScroll: true});
    });
    bar.appendChild(b);
    return b;
  }
  var fullscreenButton = makeButton('fullscreen-button', toggleFullscreen);
  var soundButton = makeButton('sound-button', toggleSound);
  document.body.appendChild(bar);

  // Over the canvas's top-left corner at its size on the page: the full-screen button first, the
  // sound button under it.
  function place() {
    var r = canvas.getBoundingClientRect();
    if (!r.width) return;
    var s = r.width / 480;
    var size = kButton * s, gap = kGap * s;
    [fullscreenButton, soundButton].forEach(function (b, i) {
      b.style.left = (r.left + gap) + 'px';
      b.style.top = (r.top + gap + i * (size + gap)) + 'px';
      b.style.width = b.style.height = size + 'px';
      b.style.borderRadius = Math.max(3, 4 * s) + 'px';
    });
  }
  window.addEventListener('resize', place);
  document.addEventListener('fullscreenchange', showFullscreen);
  document.addEventListener('webkitfullscreenchange', showFullscreen);

  // ---- keys and focus ------------------------------------------------------------------------
  document.addEventListener('keydown', function (e) {
    // With a modifier the key is the browser's or the system's shortcut.
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    var key = e.key;
    var act = key === 'Escape' ? back
            : key === 'm' || key === 'M' ? toggleSound
            : key === 'f' || key === 'F' ? toggleFullscreen
            : null;
    if (!act) return;
    e.preventDefault();
    if (!e.repeat) act();  // a key held down is one press
  });
  // The game's own mouse and touch handlers keep the browser from moving the focus: the canvas
  // takes it itself, so the keys reach the page after a click on the game.
  var focusCanvas = function () { canvas.focus({preventScroll: true}); };
  canvas.addEventListener('mousedown', focusCanvas, true);
  canvas.addEventListener('touchstart', focusCanvas, {capture: true, passive: true});

  applySound();
  showFullscreen();
  focusCanvas();
})();
