// The page around the game: the canvas over the whole page, loading with a progress bar, the saved-data
// folder kept in the browser's IndexedDB (one tab at a time), the service worker that keeps the page for
// offline play, first-touch audio, the back key, the tab's visibility, downloads, full screen and opening
// an address in a new tab. Everything else around the game (the side panel, the lookbook, the ads and
// dialogs, the messages) the program draws on the canvas, as in the window.
'use strict';

var LookbookPage = (function () {
  const params = new URLSearchParams(location.search);
  const automation = params.has('automation');
  // `?offline`: the page behaves as a machine without a network (no ads, no connection), as the
  // desktop's --offline does.
  const offline = params.has('offline');
  function online() { return navigator.onLine && !offline; }
  const stage = document.getElementById('stage');
  const overlays = document.getElementById('overlays');
  const loading = document.getElementById('loading');
  const DESIGN_W = 640, DESIGN_H = 1136;

  // ---- the device frame: the largest portrait frame of the design's shape that fits the window (the
  // loading screen's place; in play the program lays the frame, its panel and its tray out on a canvas
  // over the whole page, as the window does; the automation's canvas is the frame alone)
  function fit() {
    let h = window.innerHeight, w = h * DESIGN_W / DESIGN_H;
    if (w > window.innerWidth) { w = window.innerWidth; h = w * DESIGN_H / DESIGN_W; }
    stage.style.setProperty('--w', Math.floor(w) + 'px');
    stage.style.setProperty('--h', Math.floor(h) + 'px');
    return h;
  }
  if (!automation) stage.classList.add('whole');
  const cssHeight = fit();
  window.addEventListener('resize', fit);
  // The canvas's pixels: sharp on dense screens, within what a phone would have.
  const ratio = Math.min(window.devicePixelRatio || 1, 3);
  const deviceH = Math.max(568, Math.min(2340, Math.round(cssHeight * ratio)));
  const device = [Math.round(deviceH * DESIGN_W / DESIGN_H), deviceH];
  // The canvas in play: the page's size at the screen's density, no taller than the tallest frame.
  function canvasSize() {
    const r = Math.min(ratio, 2400 / Math.max(1, window.innerHeight));
    return [Math.max(1, Math.round(window.innerWidth * r)), Math.max(1, Math.round(window.innerHeight * r))];
  }

  // ---- saved data: /data lives in IndexedDB; every change is written back at once
  let syncing = false, dirty = false, waiters = [], persistent = true;
  function flushWaiters() { const w = waiters; waiters = []; w.forEach(function (f) { f(); }); }
  function sync() {
    if (syncing || !persistent) return;
    syncing = true;
    dirty = false;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('lookbook: saving to the browser failed', err);
      if (dirty) sync(); else flushWaiters();
    });
  }
  function changed() {
    if (dirty) return;
    dirty = true;
    // After the program's current step returns: one write for everything it changed.
    Promise.resolve().then(sync);
  }
  function under(path) { return typeof path === 'string' && path.startsWith('/data/'); }
  function track() {
    // Every write, rename, removal or truncation under /data marks the folder changed.
    const wrap = function (name, pathOf) {
      const orig = FS[name];
      FS[name] = function () {
        const r = orig.apply(this, arguments);
        if (under(pathOf.apply(null, arguments))) changed();
        return r;
      };
    };
    wrap('write', function (stream) { return stream && stream.path; });
    wrap('rename', function (from, to) { return under(from) ? from : to; });
    wrap('unlink', function (p) { return p; });
    wrap('rmdir', function (p) { return p; });
    wrap('mkdir', function (p) { return p; });
    wrap('truncate', function (p) { return p; });
    wrap('ftruncate', function (fd) { const s = FS.getStream(fd); return s && s.path; });
  }
  function mountData() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    Module.addRunDependency('lookbook-data');
    FS.syncfs(true, function (err) {
      if (err) {
        persistent = false;
        console.error('lookbook: the browser keeps no saved data here; progress lasts until the page closes', err);
      }
      track();
      Module.removeRunDependency('lookbook-data');
    });
  }

  // ---- one tab at a time: two tabs on the same saved data would each save over what the other earned.
  // The page holds a lock of the origin's for as long as it is open; a second tab says that the game is
  // open elsewhere and waits, and the game starts there once the first tab is closed. A browser without
  // the lock starts at once.
  function oneTab(then) {
    if (!navigator.locks) { then(); return; }
    const forever = function () { return new Promise(function () {}); };
    navigator.locks.request('lookbook-game', { ifAvailable: true }, function (lock) {
      if (lock) { then(); return forever(); }
      loading.classList.add('elsewhere');
      loading.appendChild(el('div', 'status open-elsewhere',
        'Lookbook is open in another tab. Play there, or close that tab and the game starts here.'));
      return navigator.locks.request('lookbook-game', function () {
        loading.classList.remove('elsewhere');
        then();
        return forever();
      });
    });
  }
  function holdThenMount() {
    Module.addRunDependency('lookbook-tab');
    oneTab(function () {
      mountData();
      Module.removeRunDependency('lookbook-tab');
    });
  }

  // ---- loading: the bar and its text show one figure, the bar at once (no easing behind the text)
  const fill = loading.querySelector('.fill'), statusText = loading.querySelector('.status');
  function setStatus(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) {
      const percent = Math.floor(Math.min(100, 100 * Number(m[1]) / Math.max(1, Number(m[2]))));
      fill.style.width = percent + '%';
      statusText.textContent = 'Loading… ' + percent + '%';
    } else if (text) {
      statusText.textContent = text.replace('Downloading data...', 'Loading…');
    }
  }

  // ---- input around the game: audio after the first gesture, the back key, the tab's visibility
  function audioContext() { return window.Module && Module.SDL2 && Module.SDL2.audioContext; }
  function resumeAudio() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
  let ended = false;
  // The browser's back button is the back key while the game runs (one history entry is ours); the
  // program closes the topmost of its overlays with it first, as with Escape.
  function trapBack() { if (!automation) history.pushState({ lookbook: true }, ''); }
  window.addEventListener('popstate', function () {
    if (ended || automation) return;
    if (Module.calledRun) Module.ccall('lookbook_back', null, [], []);
    trapBack();
  });
  document.addEventListener('visibilitychange', function () {
    if (!window.Module || !Module.calledRun) return;
    Module.ccall('lookbook_visibility', null, ['number'], [document.hidden ? 1 : 0]);
    const ctx = audioContext();
    if (ctx) { if (document.hidden) ctx.suspend(); else if (ctx.state === 'suspended' && touched) ctx.resume(); }
  });
  let touched = false;
  window.addEventListener('pointerdown', function () { touched = true; }, true);

  // ---- the page's own words once the game has ended
  function el(tag, cls, text) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // ---- what the program hands to the browser: downloads (a look's card, a screenshot), full screen
  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    const a = el('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }
  // Asked for from a key or a click, which the browser still counts as the player's gesture.
  function toggleFullscreen() {
    if (document.fullscreenElement) { document.exitFullscreen().catch(function () {}); return; }
    const whole = document.documentElement;
    if (whole.requestFullscreen) {
      whole.requestFullscreen().catch(function (err) { console.warn('lookbook: no full screen here', err); });
    }
  }

  // Only http and https reach here (the program refuses the rest); a new tab, cut off from this one.
  function openTab(url) {
    if (!/^https?:\/\//i.test(url)) return;
    window.open(url, '_blank', 'noopener,noreferrer');
  }

  function endedPage() {
    ended = true;
    const o = el('div', 'ov full dim'), p = el('div', 'panel');
    p.appendChild(el('h2', '', 'See you soon!'));
    p.appendChild(el('div', '', 'Your progress is saved.'));
    const again = el('button', 'mint', 'PLAY AGAIN');
    again.addEventListener('click', function () { location.reload(); });
    p.appendChild(again);
    o.appendChild(p);
    o.dataset.name = 'ended';
    overlays.appendChild(o);
  }

  // ---- installable and offline: the service worker (sw.js) keeps the page and the game's files. It is
  // started once the game has its first screen, so that it does not compete with what that screen
  // needs, and on a first visit it finds them in the browser's cache instead of
  // downloading them a second time alongside the page; each visit then asks whether a new build's
  // worker is there (it fetches the new build and takes over for the next visit).
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(function (reg) {
      // With no network there is no new build to find: the kept one plays.
      reg.update().catch(function () {});
    }).catch(function (err) {
      console.warn('lookbook: the page cannot be kept for playing offline', err);
    });
  }

  // ---- the program's module
  window.Module = {
    canvas: document.getElementById('canvas'),
    preRun: [holdThenMount, LookbookContent.preRun],
    instantiateWasm: LookbookContent.instantiateWasm,
    setStatus: setStatus,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onRuntimeInitialized: function () {
      trapBack();
    },
    onAbort: function (what) {
      loading.classList.remove('done');
      statusText.textContent = 'The game stopped: ' + what;
    },
    // The automation: one or more script lines; returns what they print (JSON lines joined by "\n").
    // A failure throws "line N: what went wrong" (N counted within this call).
    lookbook: function (script) {
      const out = [];
      const lines = String(script).split('\n');
      for (let i = 0; i < lines.length; ++i) {
        const status = Module.ccall('lookbook_command', 'number', ['string'], [lines[i]]);
        const text = Module.ccall('lookbook_output', 'string', [], []);
        if (status === 2) throw new Error('line ' + (i + 1) + ': ' + text);
        if (text) out.push(text);
        if (status === 1) break;
      }
      return out.join('\n');
    },
    // What shows around the game: the frame's rectangle in the canvas's pixels, the canvas's size, whether
    // the panel shows, the open overlays, the tray's messages and the lookbook's state (null before the
    // game runs).
    front: function () {
      const text = Module.calledRun ? Module.ccall('lookbook_front', 'string', [], []) : '';
      return text ? JSON.parse(text) : null;
    },
    // The class name of the running scene's layer ("" before the first scene).
    scene: function () { return Module.calledRun ? Module.ccall('lookbook_scene', 'string', [], []) : ''; },
    // Resolves once every change to the saved data so far is in the browser's storage.
    saved: function () {
      return new Promise(function (resolve) {
        if (!syncing && !dirty) resolve(); else waiters.push(resolve);
      });
    },
  };

  return {
    automation: automation,
    online: online,
    device: device,
    canvasSize: canvasSize,
    openTab: openTab,
    download: download,
    toggleFullscreen: toggleFullscreen,
    ended: endedPage,
    // The game's first frame is next (its first screen's files are in): the loading screen goes.
    started: function () {
      loading.classList.add('done');
      keepForOffline();
    },
  };
})();
