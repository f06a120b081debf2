// The page around the game: the letterboxed canvas, loading with a progress bar, the saved-data folder
// kept in the browser's IndexedDB (one tab at a time), the service worker that keeps the page for offline play, first-touch
// audio, the back key, the tab's visibility, and the overlays the host and the simulated ad services
// show. Their rules and timings live in the program, which says what to show and for how long; the page
// draws it and reports the player's choices and the ends of its countdowns by name through event().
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

  // ---- the device frame: the largest portrait frame of the design's shape that fits the window
  function fit() {
    let h = window.innerHeight, w = h * DESIGN_W / DESIGN_H;
    if (w > window.innerWidth) { w = window.innerWidth; h = w * DESIGN_H / DESIGN_W; }
    stage.style.setProperty('--w', Math.floor(w) + 'px');
    stage.style.setProperty('--h', Math.floor(h) + 'px');
    return h;
  }
  const cssHeight = fit();
  window.addEventListener('resize', fit);
  // The canvas's pixels: sharp on dense screens, within what a phone would have.
  const ratio = Math.min(window.devicePixelRatio || 1, 3);
  const deviceH = Math.max(568, Math.min(2340, Math.round(cssHeight * ratio)));
  const device = [Math.round(deviceH * DESIGN_W / DESIGN_H), deviceH];

  // ---- calls into the program (between frames, on the page's one thread)
  function event(name, value) {
    if (!window.Module || !Module.calledRun) return;
    Module.ccall('lookbook_event', 'number', ['string', 'number'], [name, value || 0]);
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
  // Escape with an overlay open closes it as its own button would; otherwise it reaches the game.
  window.addEventListener('keydown', function (e) {
    if (e.key === 'Escape' && closeTopmost()) { e.stopImmediatePropagation(); e.preventDefault(); }
  }, true);
  window.addEventListener('keyup', function (e) {
    if (e.key === 'Escape' && swallowedEscape) { swallowedEscape = false; e.stopImmediatePropagation(); }
  }, true);
  let swallowedEscape = false, ended = false;
  // The browser's back button is the back key while the game runs (one history entry is ours).
  function trapBack() { if (!automation) history.pushState({ lookbook: true }, ''); }
  window.addEventListener('popstate', function () {
    if (ended || automation) return;
    if (!closeTopmost() && Module.calledRun) Module.ccall('lookbook_back', null, [], []);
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

  // ---- overlays
  const open = {};          // name -> element
  const modal = [];         // open modal overlays, topmost last, with the button Escape presses
  const timers = {};

  function el(tag, cls, text) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function button(text, cls, onTap) {
    const b = el('button', cls, text);
    b.addEventListener('click', function (e) { e.stopPropagation(); if (!b.disabled) onTap(); });
    return b;
  }
  function put(name, node, escape) {
    hide(name);
    node.dataset.name = name;
    overlays.appendChild(node);
    open[name] = node;
    if (escape) modal.push({ name: name, escape: escape });
    return node;
  }
  function hide(name) {
    clearTimeout(timers[name]);
    clearInterval(timers[name + ':tick']);
    const n = open[name];
    if (n) n.remove();
    delete open[name];
    const i = modal.findIndex(function (m) { return m.name === name; });
    if (i >= 0) modal.splice(i, 1);
  }
  function isShown(name) { return !!open[name]; }
  function closeTopmost() {
    if (!modal.length) return false;
    swallowedEscape = true;
    modal[modal.length - 1].escape();
    return true;
  }
  function dimmedPanel(title) {
    const o = el('div', 'ov full dim'), p = el('div', 'panel');
    if (title) p.appendChild(el('h2', '', title));
    o.appendChild(p);
    return [o, p];
  }
  function toast(text, seconds) {
    const t = put('toast', el('div', 'ov toast', text));
    timers.toast = setTimeout(function () { hide('toast'); }, (seconds || 2) * 1000);
    return t;
  }
  function message(title, text) {
    const [o, p] = dimmedPanel(title);
    p.appendChild(el('div', '', text));
    const close = function () { hide('message'); };
    p.appendChild(button('OK', 'rose', close));
    put('message', o, close);
  }
  function store() { event('store'); }
  function fullAd(name, title) {
    const o = el('div', 'ov full ad');
    o.appendChild(el('div', 'count', title));
    return o;
  }
  function video(name, title, seconds, onEnd, closeText) {
    const o = el('div', 'ov full video');
    o.appendChild(el('h2', '', title));
    const screen = el('div', 'screen');
    screen.appendChild(el('div', 'ribbon'));
    screen.appendChild(el('span', '', 'Sparkle Salon'));
    o.appendChild(screen);
    const bar = el('div', 'progress'), fillBar = el('div');
    bar.appendChild(fillBar);
    o.appendChild(bar);
    const count = el('div', 'count', String(seconds));
    o.appendChild(count);
    const start = performance.now();
    return [o, count, function (close) {
      timers[name + ':tick'] = setInterval(function () {
        const age = (performance.now() - start) / 1000;
        fillBar.style.width = Math.min(100, 100 * age / seconds) + '%';
        count.textContent = String(Math.max(0, Math.ceil(seconds - age)));
        if (age >= seconds) { hide(name); onEnd(); }
      }, 100);
    }];
  }

  const shows = {
    'exit-dialog': function () {
      const [o, p] = dimmedPanel('EXIT');
      p.appendChild(el('div', '', 'Do you want to leave the game?'));
      const row = el('div', 'row');
      const stay = function () { hide('exit-dialog'); };
      row.appendChild(button('QUIT', 'rose', function () { hide('exit-dialog'); event('quit'); }));
      row.appendChild(button('STAY', 'mint', stay));
      p.appendChild(row);
      put('exit-dialog', o, stay);
    },
    'sponsor-clip': function (a) {
      const [o, , run] = video('sponsor-clip', 'SPONSORED', a[0], function () {});
      const close = function () { hide('sponsor-clip'); };
      o.appendChild(button('X', 'close violet', close));
      put('sponsor-clip', o, close);
      run();
    },
    // The bottom banner, a[0] device pixels tall.
    'banner': function (a) {
      const o = el('div', 'ov strip');
      o.style.bottom = '0';
      o.style.height = (100 * a[0] / device[1]) + '%';
      o.appendChild(el('span', 'badge', 'AD'));
      o.appendChild(el('span', '', 'Sparkle Salon: try it free'));
      o.appendChild(el('span', 'badge', 'OPEN'));
      o.addEventListener('click', function () { event('banner-tapped'); });
      put('banner', o);
    },
    'banner-page': function () {
      const o = fullAd('banner-page', 'Sparkle Salon');
      o.appendChild(el('div', '', 'The advertiser’s page'));
      const close = function () { hide('banner-page'); event('banner-page-closed'); };
      o.appendChild(button('X', 'close violet', close));
      put('banner-page', o, close);
    },
    'icon-ad': function (a) {
      const [x, y, w, h] = a;
      const o = el('div', 'ov icon', 'GAMES');
      o.style.left = (100 * (x - w / 2) / DESIGN_W) + '%';
      o.style.bottom = (100 * (y - h / 2) / DESIGN_H) + '%';
      o.style.width = (100 * w / DESIGN_W) + '%';
      o.style.height = (100 * h / DESIGN_H) + '%';
      o.addEventListener('click', function () { event('icon-tapped'); });
      put('icon-ad', o);
    },
    'more-apps': function () {
      const o = el('div', 'ov full ad');
      o.appendChild(el('h2', '', 'MORE GAMES'));
      const list = el('div', 'games');
      [['Sparkle Salon', '#f48fb1'], ['Runway Stars', '#80cbc4'], ['Nail Studio', '#f6c453'], ['Bake & Dress', '#d81b60']]
        .forEach(function (g) {
          const row = el('div', 'game'), icon = el('i');
          icon.style.background = g[1];
          row.appendChild(icon);
          row.appendChild(el('span', '', g[0]));
          row.appendChild(button('GET', 'mint', store));
          list.appendChild(row);
        });
      o.appendChild(list);
      const close = function () { hide('more-apps'); };
      o.appendChild(button('X', 'close rose', close));
      put('more-apps', o, close);
    },
    'overlay-ad': function () {
      const [o, p] = dimmedPanel('Sparkle Salon');
      p.appendChild(el('div', '', 'Style, nails and make-up: a new look every day.'));
      p.appendChild(button('PLAY FREE', 'mint', function () { event('overlay-ad-play'); }));
      const close = function () { hide('overlay-ad'); };
      p.appendChild(button('X', 'close violet', close));
      put('overlay-ad', o, close);
    },
    // Closable after a[0] seconds; Escape waits for that too.
    'interstitial': function (a) {
      const lock = a[0];
      const o = fullAd('interstitial', 'Runway Stars');
      o.appendChild(el('div', '', 'Walk the runway tonight'));
      o.appendChild(button('INSTALL', 'rose', function () { event('interstitial-install'); }));
      const closeButton = button(String(Math.ceil(lock)), 'close violet', function () { hide('interstitial'); event('interstitial-closed'); });
      closeButton.disabled = true;
      o.appendChild(closeButton);
      put('interstitial', o, function () { if (!closeButton.disabled) closeButton.click(); });
      const start = performance.now();
      timers['interstitial:tick'] = setInterval(function () {
        const left = lock - (performance.now() - start) / 1000;
        closeButton.disabled = left > 0;
        closeButton.textContent = left > 0 ? String(Math.ceil(left)) : 'X';
      }, 100);
    },
    'reward-video': function (a) {
      const [o, , run] = video('reward-video', 'REWARD VIDEO', a[0], function () { event('reward-ended'); });
      const close = function () { hide('reward-video'); event('reward-closed'); };
      o.appendChild(button('X', 'close rose', close));
      put('reward-video', o, close);
      run();
    },
    'top-banner': function () {
      const o = el('div', 'ov strip top');
      o.appendChild(el('span', 'badge', 'AD'));
      o.appendChild(el('span', '', 'Nail Studio: new colours'));
      o.addEventListener('click', function () { event('top-banner-tapped'); });
      put('top-banner', o);
    },
  };
  function show(name, args) {
    const f = shows[name];
    if (f) f(args || []); else console.warn('lookbook: no overlay named ' + name);
  }

  // Only http and https reach here (the program refuses the rest); a new tab, cut off from this one.
  function openTab(url) {
    if (!/^https?:\/\//i.test(url)) return;
    window.open(url, '_blank', 'noopener,noreferrer');
  }

  function endedPage() {
    ended = true;
    Object.keys(open).forEach(hide);
    const [o, p] = dimmedPanel('See you soon!');
    p.appendChild(el('div', '', 'Your progress is saved.'));
    p.appendChild(button('PLAY AGAIN', 'mint', function () { location.reload(); }));
    put('ended', o);
  }

  // ---- installable and offline: the service worker (sw.js) keeps the page and the game's files. It is
  // started once the game runs, so that on a first visit it finds them in the browser's cache instead of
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
    preRun: [holdThenMount],
    setStatus: setStatus,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onRuntimeInitialized: function () {
      loading.classList.add('done');
      trapBack();
      keepForOffline();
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
    show: show,
    hide: hide,
    isShown: isShown,
    message: message,
    toast: toast,
    openTab: openTab,
    ended: endedPage,
  };
})();
