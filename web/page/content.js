// The content pack, one file at a time (web/Content.h is the program's side). While the program itself
// arrives, the page fetches the pack's list (content/index.txt), the files the game reads as it starts
// (fonts and particles: all but pictures, sounds and texts) and the pictures the list marks as the first
// screen's; the game starts once those are in, and the rest of the pack follows behind whatever the
// game asks for next.
// Each file is fetched as content/NAME?CRC, so that any static server and the browser can keep it, and
// written into /content, between the game's frames: a picture still coming is drawn once it is there.
//
// `?whole-pack` fetches every file before the program runs, as the page did with one pack file (for
// measuring the difference).
'use strict';

var LookbookContent = (function () {
  const params = new URLSearchParams(location.search);
  const whole = params.has('whole-pack');
  const PARALLEL = 6;          // a browser's connections to one server
  // After a failure (no network) the queue waits, then tries again: at once when the browser says it is
  // online again, else after a pause that doubles up to a minute.
  const RETRY_FIRST = 2, RETRY_MOST = 60;

  let list = null, listText = '';  // name -> {bytes, crc, picture}, and the list as it came
  const arrived = new Set();   // written into /content
  const queued = new Set();   // in one of the queues below
  let running = 0, rest = false, waiting = false, pause = RETRY_FIRST, retry = null;
  let startedGame = false;     // the game has drawn (is about to draw) its first frame
  // Files fetched while no service worker kept the page (a first visit, before its worker took over):
  // asked again through the worker once it does, so that it keeps them for playing offline (the
  // browser's own cache answers, so nothing is downloaded twice).
  const unkept = new Set();
  function kept() { return !!(navigator.serviceWorker && navigator.serviceWorker.controller); }
  function keepUnkept() {
    if (!kept() || !list) return;
    unkept.forEach(function (name) { fetch(url(name)).catch(function () {}); });
    unkept.clear();
  }
  if (navigator.serviceWorker) navigator.serviceWorker.addEventListener('controllerchange', keepUnkept);

  // ---- the loading bar: one figure, bytes of what the game needs before its first frame (the program
  // as it is unpacked, the list's size of it)
  let needed = 0, got = 0, shown = 0;
  const counted = new Set();   // the files of that figure
  function progress() {
    // Never backwards: what the game asks for first is added once it runs.
    const p = Math.max(shown, needed ? Math.min(needed, got) / needed : 0);
    shown = p;
    if (window.Module && Module.setStatus) Module.setStatus('Downloading data... (' + Math.round(p * 1000) + '/1000)');
  }

  // The program is asked for at once, beside the list and the first files, rather than once the
  // runtime's script has come and runs (a round trip and that script's own download later).
  const program = fetch('lookbook.wasm', { credentials: 'same-origin' });

  function url(name) { return 'content/' + encodeURIComponent(name) + '?' + list.get(name).crc; }

  function get(name) {
    const through = kept();
    return fetch(url(name)).then(function (res) {
      if (!res.ok) throw new Error(name + ': ' + res.status);
      return res.arrayBuffer();
    }).then(function (bytes) {
      if (!through) {
        unkept.add(name);
        keepUnkept();
      }
      return bytes;
    });
  }

  function put(name, bytes) {
    Module.FS.writeFile('/content/' + name, new Uint8Array(bytes));
    arrived.add(name);
    if (Module.calledRun) Module.ccall('lookbook_arrived', null, ['string'], [name]);
  }

  // ---- the queues. What the game wants goes first, in the order it asked; the rest (at most PARALLEL
  // files at once) of the pack waits while any of that is still arriving, so that it takes none of the
  // link from what a screen is about to show, and until the game has started (its first frame needs
  // nothing of it).
  const wanted = [], others = [];
  let wantedRunning = 0;
  function resume() {
    clearTimeout(retry);
    waiting = false;
    pump();
  }
  window.addEventListener('online', resume);
  function pump() {
    // Wanted files are all asked for at once: the browser starts each as a connection frees, even while
    // the program keeps this thread busy.
    while (!waiting && (running < PARALLEL || wanted.length)) {
      const urgent = wanted.length > 0;
      if (!urgent && (wantedRunning > 0 || !startedGame || !others.length)) return;
      const name = urgent ? wanted.shift() : others.shift();
      queued.delete(name);
      if (arrived.has(name)) continue;
      running++;
      if (urgent) wantedRunning++;
      get(name).then(function (bytes) {
        if (counted.has(name)) got += bytes.byteLength;
        pause = RETRY_FIRST;
        put(name, bytes);
      }).catch(function (err) {
        // Back at the front of its queue; one word and one timer for them all.
        if (!queued.has(name)) { queued.add(name); (urgent ? wanted : others).unshift(name); }
        if (waiting) return;
        waiting = true;
        console.warn('lookbook: ' + err.message + ' (' + (wanted.length + others.length) + ' files to come);' +
                     ' trying again in ' + pause + ' s');
        retry = setTimeout(resume, pause * 1000);
        pause = Math.min(RETRY_MOST, pause * 2);
      }).then(function () {
        running--;
        if (urgent) wantedRunning--;
        progress();
        pump();
      });
    }
  }
  function enqueue(name, urgent) {
    if (arrived.has(name) || !list.has(name)) return;
    if (queued.has(name)) {
      const i = others.indexOf(name);
      if (!urgent || i < 0) return;
      others.splice(i, 1);
    }
    queued.add(name);
    (urgent ? wanted : others).push(name);
    pump();
  }

  // ---- before the program: the list and the files read at start, fetched at once (beside the program
  // itself), written when the file system exists
  function startFile(name, entry) { return whole || entry.first || !(entry.picture || /\.(mp3|txt)$/i.test(name)); }
  const before = fetch('content/index.txt', { cache: 'no-cache' }).then(function (res) {
    if (!res.ok) throw new Error('content/index.txt: ' + res.status);
    return res.text();
  }).then(function (text) {
    listText = text;
    list = new Map();
    text.split('\n').forEach(function (line) {
      const f = line.split('\t');
      if (f.length === 5 || f.length === 6)
        list.set(f[0], { bytes: Number(f[1]), crc: f[2], picture: Number(f[3]) > 0, first: f[5] === 'first' });
      else if (f.length === 2 && f[0] === '#program') needed += Number(f[1]);
    });
    progress();
    const names = Array.from(list.keys()).filter(function (n) { return startFile(n, list.get(n)); });
    names.forEach(function (n) { counted.add(n); needed += list.get(n).bytes; });
    const files = [];
    let next = 0;
    function one() {
      if (next >= names.length) return Promise.resolve();
      const name = names[next++];
      return get(name).then(function (bytes) {
        got += bytes.byteLength;
        if (window.Module) progress();
        files.push([name, bytes]);
        return one();
      });
    }
    const lanes = [];
    for (let i = 0; i < PARALLEL; ++i) lanes.push(one());
    return Promise.all(lanes).then(function () { return files; });
  });

  // The program, fetched and compiled as it arrives as the browser would, its bytes counted in the bar.
  // Emscripten calls this (Module.instantiateWasm) and waits for `receive`.
  function instantiateWasm(imports, receive) {
    function whole() {
      return fetch('lookbook.wasm', { credentials: 'same-origin' }).then(function (res) {
        if (!res.ok) throw new Error('lookbook.wasm: ' + res.status);
        return res.arrayBuffer();
      }).then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }
    program.then(function (res) {
      if (!res.ok) throw new Error('lookbook.wasm: ' + res.status);
      if (!res.body || !window.TransformStream || !WebAssembly.instantiateStreaming) {
        got += Number(res.headers.get('Content-Length')) || 0;
        return res.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      }
      const count = new TransformStream({
        transform: function (chunk, out) { got += chunk.byteLength; progress(); out.enqueue(chunk); },
      });
      const counted = new Response(res.body.pipeThrough(count), { headers: { 'Content-Type': 'application/wasm' } });
      // A server that sends the program under another type cannot have it compiled as it arrives.
      return WebAssembly.instantiateStreaming(counted, imports).catch(whole);
    }).then(function (r) { receive(r.instance, r.module); }, function (err) {
      if (Module.setStatus) Module.setStatus('The game cannot load: ' + err.message);
      console.error('lookbook: the program cannot be loaded', err);
    });
    return {};
  }

  // Run by the page before the program's main(): the first files into /content.
  function preRun() {
    Module.addRunDependency('lookbook-content');
    before.then(function (files) {
      Module.FS.mkdir('/content');
      Module.FS.writeFile('/content/index.txt', listText);
      files.forEach(function (f) { put(f[0], f[1]); });
      Module.removeRunDependency('lookbook-content');
    }).catch(function (err) {
      if (Module.setStatus) Module.setStatus('The game cannot load: ' + err.message);
      console.error('lookbook: the content pack cannot be loaded', err);
    });
  }

  return {
    preRun: preRun,
    instantiateWasm: instantiateWasm,
    // The program needs `name` soon.
    want: function (name) {
      if (!startedGame && list.has(name) && !arrived.has(name) && !counted.has(name)) {
        counted.add(name);
        needed += list.get(name).bytes;
        progress();
      }
      enqueue(name, true);
    },
    // The program has asked for what it needs first: everything else follows, sounds first (small, and
    // played from the first screen on).
    fetchTheRest: function () {
      if (rest) return;
      rest = true;
      const names = Array.from(list.keys()).filter(function (n) { return !arrived.has(n); });
      names.sort(function (a, b) { return list.get(a).picture - list.get(b).picture; });
      names.forEach(function (n) { enqueue(n, false); });
    },
    // The game is about to draw its first frame.
    started: function () {
      startedGame = true;
      pump();
      LookbookContent.startedAt = performance.now();
      if (window.LookbookPage && LookbookPage.started) LookbookPage.started();
    },
    // For the page's tests: how many files are here and how many the pack has.
    count: function () { return [arrived.size, list ? list.size : 0]; },
    // When the game started (performance.now(), null before): its first frame follows in the same step.
    startedAt: null,
  };
})();
