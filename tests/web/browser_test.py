#!/usr/bin/env python3
"""The browser build in a real headless Chromium, served by the page's own server (web/serve.py, whose
types and compression are checked): the page loads, its loading bar agrees with its text, the first
scene comes up, real input events on the canvas tap from the publisher screen to the main screen and into
a dressing room, where the wheel scrolls the item strip under the pointer; there a look is saved with S,
and after a reload the lookbook (L) finds it, opens its card, exports it as a download and deletes it; a
screenshot shows the game, the page has the window's side panel, online the simulated banner (drawn by
the program, as in the window) arrives and a tap opens its page, an item is bought through the page's automation
hook, and after a reload the purchase is still there; a second tab waits while the first is open and
starts once it is closed. Then the page is installable, and with the server gone it starts and plays
from what its service worker kept; a new build replaces the old one's copy.

First of all, a measurement on a link slowed by Chromium's own emulation (10 Mbit/s, 40 ms): the bytes that
arrived before the first frame, the time to the first frame and the time until PLAY is shown, for the
page as it loads (its pack a file at a time) and for the whole pack before the first frame
(`?whole-pack`, a half minute of the link, measured while the rest of the test goes on); the first
must show its first frame within 2.5 s, after at most 2 MB.

usage: browser_test.py PAGE_DIR [--chromium PATH] [--screenshot FILE] [--native PROGRAM [--content DIR]]

With --native, the page's automation must print exactly the lines the program's script runner prints
for the same script on fresh data.

Chromium is driven over its DevTools protocol on a pipe (no port, no extra packages). It starts with a
fresh profile and never fetches anything of its own."""
import argparse
import base64
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'web'))
import serve as page_server  # noqa: E402

DESIGN = (640, 1136)


class Failure(Exception):
    pass


# ---- the page's own server, as a player's host would be

class Server:
    """web/serve.py on one port for the whole test, started and stopped at will (the page's origin, and
    so its service worker and saved data, stay the same)."""

    def __init__(self, directory):
        self.directory, self.port, self.httpd = directory, 0, None
        self.start()

    def start(self):
        self.httpd = page_server.server(self.directory, self.port, quiet=True)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None


def check_served(base, directory):
    """Each kind of file goes with its type; text and the program compressed, pictures as they are; a
    copy the browser holds is confirmed with a 304."""
    cases = [('index.html', 'text/html', True), ('page.js', 'text/javascript', True),
             ('lookbook.js', 'text/javascript', True), ('lookbook.wasm', 'application/wasm', True),
             ('content/index.txt', 'text/plain', True), ('content/BRITANIC.TTF', 'font/ttf', True),
             ('content/bg_lumivo.png', 'image/png', False), ('content/BGMusic.mp3', 'audio/mpeg', False),
             ('sw.js', 'text/javascript', True),
             ('lookbook.webmanifest', 'application/manifest+json', True),
             ('icons/lookbook-icon-512.png', 'image/png', False)]
    sizes, modified = {}, None
    for name, kind, packed in cases:
        req = urllib.request.Request(base + name, headers={'Accept-Encoding': 'gzip'})
        with urllib.request.urlopen(req) as r:
            body, headers = r.read(), r.headers
        got = headers.get('Content-Type', '').split(';')[0]
        encoding = headers.get('Content-Encoding')
        if got != kind or (encoding == 'gzip') != packed or headers.get('Cache-Control') != 'no-cache':
            raise Failure('%s went as %s, encoding %s, cache %s' % (name, got, encoding, headers.get('Cache-Control')))
        with open(os.path.join(directory, name), 'rb') as f:
            if (gzip.decompress(body) if packed else body) != f.read():
                raise Failure('%s did not arrive whole' % name)
        sizes[name] = len(body)
        modified = headers.get('Last-Modified') if name == 'lookbook.wasm' else modified
        if packed and headers.get('Vary') != 'Accept-Encoding':
            raise Failure('%s is compressed without Vary: Accept-Encoding' % name)
    req = urllib.request.Request(base + 'lookbook.wasm', headers={
        'Accept-Encoding': 'gzip', 'If-Modified-Since': modified})
    try:
        urllib.request.urlopen(req)
        raise Failure('a current copy of lookbook.wasm was sent again')
    except urllib.error.HTTPError as e:
        if e.code != 304:
            raise
    # A browser that takes no compression gets the file as it is.
    with urllib.request.urlopen(base + 'lookbook.js') as r:
        if r.headers.get('Content-Encoding') or len(r.read()) != os.path.getsize(os.path.join(directory, 'lookbook.js')):
            raise Failure('lookbook.js went compressed to a browser that takes no compression')
    # The program and its runtime go as their zstd copies to a browser that takes zstd (Chromium does on
    # this address); gzip-compressed (or as they are) to one that refuses zstd, or while a copy is older
    # than its file (a stale build's).
    wasm = os.path.join(directory, 'lookbook.wasm')
    made = os.stat(wasm + '.zst')
    unpack = {'zstd': lambda b: subprocess.run(['zstd', '-d', '-c', '-q'], input=b, capture_output=True).stdout,
              'gzip': gzip.decompress, None: lambda b: b}
    # file, Accept-Encoding, whether its copy is stale, the encoding it must go with
    cases = [('lookbook.wasm', 'gzip, deflate, br, zstd', False, 'zstd'), ('lookbook.js', 'gzip, zstd', False, 'zstd'),
             ('lookbook.wasm', 'gzip, zstd;q=0', False, 'gzip'), ('lookbook.wasm', 'gzip, zstd', True, 'gzip'),
             ('lookbook.wasm', 'zstd', True, None)]
    for name, accepts, stale, want in cases:
        if stale:
            os.utime(wasm + '.zst', ns=(made.st_atime_ns, made.st_mtime_ns - 10**9))
        try:
            req = urllib.request.Request(base + name, headers={'Accept-Encoding': accepts})
            with urllib.request.urlopen(req) as r:
                body, encoding = r.read(), r.headers.get('Content-Encoding')
        finally:
            os.utime(wasm + '.zst', ns=(made.st_atime_ns, made.st_mtime_ns))
        with open(os.path.join(directory, name), 'rb') as f:
            whole = unpack.get(encoding, lambda b: None)(body) == f.read()
        if encoding != want or not whole:
            raise Failure('%s asked with "%s"%s went with encoding %s (wanted %s), %s' % (
                name, accepts, ' (its copy stale)' if stale else '', encoding, want, 'whole' if whole else 'not whole'))
        if encoding == 'zstd':
            sizes[name + ' (zstd)'] = len(body)
    return sizes


# ---- the DevTools protocol over --remote-debugging-pipe: JSON messages ended by a NUL byte

class Browser:
    def __init__(self, chromium, profile):
        args = [chromium, '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
                '--remote-debugging-pipe', '--window-size=540,960', '--mute-audio', 'about:blank']
        # The sandbox cannot start as root; anyone else keeps it.
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()
        # Chromium reads commands on its fd 3 and writes replies on its fd 4 (the only descriptors it
        # inherits besides the standard ones: the pipes themselves are close-on-exec).
        def fds():
            # Through fresh numbers first, so that neither lands on the other's old one.
            r, w = os.dup(to_child_r), os.dup(from_child_w)
            os.dup2(r, 3)
            os.dup2(w, 4)
        self.proc = subprocess.Popen(args, preexec_fn=fds, close_fds=False,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        os.close(to_child_r)
        os.close(from_child_w)
        self.buf = b''
        self.next_id = 0
        self.events = []
        self.console = []
        self.network = {}  # session -> its Network.* events, for the sessions that record them
        threading.Thread(target=self._drain_stderr, daemon=True).start()

    def _drain_stderr(self):
        # Kept for a failure's report.
        self.log = []
        for line in self.proc.stderr:
            self.log.append(line.decode(errors='replace').rstrip())
            del self.log[:-40]

    def _read(self):
        while b'\0' not in self.buf:
            chunk = os.read(self.from_child, 1 << 16)
            if not chunk:
                raise Failure('chromium closed its pipe (exit status %s)\n  %s' %
                              (self.proc.poll(), '\n  '.join(getattr(self, 'log', [])[-10:])))
            self.buf += chunk
        msg, self.buf = self.buf.split(b'\0', 1)
        return json.loads(msg)

    def call(self, method, session=None, **params):
        self.next_id += 1
        msg = {'id': self.next_id, 'method': method, 'params': params}
        if session:
            msg['sessionId'] = session
        try:
            os.write(self.to_child, json.dumps(msg).encode() + b'\0')
        except BrokenPipeError:
            time.sleep(0.5)
            raise Failure('chromium is gone (exit status %s)\n  %s' %
                          (self.proc.poll(), '\n  '.join(getattr(self, 'log', [])[-10:])))
        while True:
            reply = self._read()
            if reply.get('id') == self.next_id:
                if 'error' in reply:
                    raise Failure('%s: %s' % (method, reply['error'].get('message')))
                return reply.get('result', {})
            self._event(reply)

    def _event(self, msg):
        if msg.get('sessionId') in self.network and msg.get('method', '').startswith('Network.'):
            self.network[msg['sessionId']].append(msg)
        elif msg.get('method') == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in msg['params']['args'])
            self.console.append(text)
        elif msg.get('method') == 'Runtime.exceptionThrown':
            self.console.append('exception: ' + json.dumps(msg['params']['exceptionDetails'])[:500])

    def close(self):
        try:
            self.call('Browser.close')
        except Exception:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class Page:
    def __init__(self, browser, context=None):
        self.b = browser
        where = {'browserContextId': context} if context else {}
        self.target = browser.call('Target.createTarget', url='about:blank', **where)['targetId']
        self.s = browser.call('Target.attachToTarget', targetId=self.target, flatten=True)['sessionId']
        for domain in ('Page.enable', 'Runtime.enable'):
            browser.call(domain, self.s)

    def call(self, method, **params):
        return self.b.call(method, self.s, **params)

    def js(self, expression, wait=False):
        r = self.call('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=wait)
        if 'exceptionDetails' in r:
            d = r['exceptionDetails']
            raise Failure('in the page: ' + d.get('exception', {}).get('description', d.get('text', '?')))
        return r['result'].get('value')

    def goto(self, url):
        self.call('Page.navigate', url=url)

    def until(self, expression, what, timeout=60):
        end = time.time() + timeout
        while time.time() < end:
            try:
                v = self.js(expression)
                if v:
                    return v
            except Failure:
                pass
            time.sleep(0.1)
        raise Failure('timed out waiting for ' + what + '\n  console: ' + '\n  '.join(self.b.console[-15:]))

    def lookbook(self, script):
        return self.js('Module.lookbook(%s)' % json.dumps(script))

    # The device frame on the page (page pixels): where the program lays it out on its canvas.
    def canvas_rect(self):
        return self.js('(() => { const r = document.getElementById("canvas").getBoundingClientRect(),'
                       ' f = Module.front(), sx = r.width / f.canvas[0], sy = r.height / f.canvas[1];'
                       ' return [r.left + f.frame[0] * sx, r.top + f.frame[1] * sy, f.frame[2] * sx, f.frame[3] * sy]; })()')

    def front(self):
        return self.js('Module.front()')

    def key(self, key, code, keycode):
        for kind in ('keyDown', 'keyUp'):
            self.call('Input.dispatchKeyEvent', type=kind, key=key, code=code, windowsVirtualKeyCode=keycode,
                      nativeVirtualKeyCode=keycode)

    # A point of the design space (y up) on the canvas, in page pixels.
    def page_point(self, x, y):
        left, top, w, h = self.canvas_rect()
        return left + x / DESIGN[0] * w, top + (DESIGN[1] - y) / DESIGN[1] * h

    def mouse_tap(self, x, y):
        px, py = self.page_point(x, y)
        self.call('Input.dispatchMouseEvent', type='mouseMoved', x=px, y=py)
        self.call('Input.dispatchMouseEvent', type='mousePressed', x=px, y=py, button='left', clickCount=1)
        self.call('Input.dispatchMouseEvent', type='mouseReleased', x=px, y=py, button='left', clickCount=1)

    def touch_tap(self, x, y):
        px, py = self.page_point(x, y)
        self.call('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': px, 'y': py}])
        self.call('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    # The canvas, or a region of it given in the design space (left, bottom, width, height).
    def screenshot(self, region=None):
        left, top, w, h = self.canvas_rect()
        if region:
            x, y, rw, rh = region
            left, top = self.page_point(x, y + rh)
            w, h = rw / DESIGN[0] * w, rh / DESIGN[1] * h
        r = self.call('Page.captureScreenshot', format='png',
                      clip={'x': left, 'y': top, 'width': w, 'height': h, 'scale': 1})
        return base64.b64decode(r['data'])


# ---- PNG reading (8-bit RGB or RGBA, as Chromium writes them)

def png_pixels(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise Failure('the screenshot is not a PNG')
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        n = int.from_bytes(data[pos:pos + 4], 'big')
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b'IHDR':
            w, h, depth, ctype, interlace = (int.from_bytes(body[0:4], 'big'), int.from_bytes(body[4:8], 'big'),
                                             body[8], body[9], body[12])
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise Failure('unexpected PNG format')
            bpp = 3 if ctype == 2 else 4
        elif kind == b'IDAT':
            idat += body
    raw, stride = zlib.decompress(idat), w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def check_shows_the_game(png):
    """Not blank, not black, not one flat colour: most of the frame is lit and it has many colours."""
    w, h, bpp, rows = png_pixels(png)
    lit, colours, total = 0, set(), 0
    for y in range(0, h, 4):
        row = rows[y]
        for x in range(0, w, 4):
            r, g, b = row[x * bpp], row[x * bpp + 1], row[x * bpp + 2]
            total += 1
            if r + g + b > 60:
                lit += 1
            colours.add((r >> 3, g >> 3, b >> 3))
    if lit < total * 0.5 or len(colours) < 64:
        raise Failure('the canvas does not show the game: %d%% lit, %d colours' % (100 * lit // total, len(colours)))
    return lit * 100 // total, len(colours)


# ---- the test

# From the publisher screen into a dressing room; the sixth dress costs coins and is bought.
PURCHASE = """launch
wait 6
tappic play_button_lumivo.png
wait 4
tappic MS_Play.png
wait 4
tappic LS_Level_1.png
wait 5
tappic InfoCloseBtn.png
wait 4
tappic DressupPenalThumb_6_1.png
wait 2.1
tappic PlayAreaSubPenalThumb_6_6.png
wait 1"""
BOUGHT_KEY = 'DressupCoin_6_6'

def picture_centre(nodes_line, picture):
    for n in reversed(json.loads(nodes_line)['nodes']):
        if n['picture'] == picture and n['visible'] and n['box'][2] > 0 and n['box'][3] > 0:
            x, y, w, h = n['box']
            return x + w / 2, y + h / 2
    raise Failure('no visible node shows ' + picture)


# The publisher screen once its button is in, then the main screen.
TOUR = """launch
wait 12
nodes
dump
tappic play_button_lumivo.png
wait 4
nodes
dump
tappic MS_Play.png
wait 4
nodes
tappic LS_Level_1.png
wait 5
nodes
tappic InfoCloseBtn.png
wait 4
nodes
tappic DressupPenalThumb_1_1.png
wait 2.1
nodes"""


def strip_centre(nodes_line, prefix):
    """The middle of the visible part of an item strip, found from its thumbnails' boxes."""
    boxes = [n['box'] for n in json.loads(nodes_line)['nodes']
             if (n['picture'] or '').startswith(prefix) and n['visible'] and n['box'][2] > 0]
    if not boxes:
        raise Failure('no strip of ' + prefix)
    x = boxes[0][0] + boxes[0][2] / 2
    low = min(b[1] for b in boxes)
    return x, (low + min(DESIGN[1], max(b[1] + b[3] for b in boxes))) / 2, boxes[0][2]


def check_loading_bar(page):
    """While the content pack arrives (on a slowed link), the bar shows what its text says."""
    samples = []
    end = time.time() + 30
    while len(samples) < 4 and time.time() < end:
        v = page.js('(() => { const f = document.querySelector("#loading .fill"),'
                    ' t = document.querySelector("#loading .status"), m = t && /(\\d+)%/.exec(t.textContent);'
                    ' return m ? [Number(m[1]), 100 * f.getBoundingClientRect().width / f.parentElement.clientWidth] : null; })()')
        if v and 0 < v[0] < 100:
            samples.append(v)
            if abs(v[0] - v[1]) > 1:
                raise Failure('the loading bar shows %.1f%% while its text says %d%%' % (v[1], v[0]))
        time.sleep(0.3)
    if len(samples) < 2:
        raise Failure('the loading bar never showed its progress (%s)' % samples)
    return samples


# The link of the measurement, and what the page must do on it.
SLOW_LINK = {'latency': 40, 'downloadThroughput': 10e6 / 8, 'uploadThroughput': 10e6 / 8}
FIRST_FRAME_SECONDS = 2.5
FIRST_FRAME_BYTES = 2 * 1000 * 1000


def arrived_by(events, wall):
    """The bytes that had arrived by the wall-clock time `wall` (seconds), from a page's Network events:
    whole answers finished by then, and the parts received by then of those still arriving."""
    offset = next((e['params']['wallTime'] - e['params']['timestamp'] for e in events
                   if e['method'] == 'Network.requestWillBeSent'), None)
    if offset is None:
        raise Failure('the page fetched nothing')
    until = wall - offset
    finished, parts = {}, {}
    for e in events:
        p = e['params']
        if e['method'] == 'Network.loadingFinished' and p['timestamp'] <= until:
            finished[p['requestId']] = p['encodedDataLength']
        elif e['method'] == 'Network.dataReceived' and p['timestamp'] <= until:
            parts[p['requestId']] = parts.get(p['requestId'], 0) + p['encodedDataLength']
    return sum(finished.values()) + sum(n for r, n in parts.items() if r not in finished)


def measure_loading(browser, root):
    """A first visit on the slowed link, in a fresh browser context (nothing kept, no service worker),
    for the page as it loads: the bytes arrived before the first frame, the seconds to it, and the
    seconds until PLAY shows. Fails when it misses its target on two visits (the seconds depend on the
    machine's load as well as the link). Then the whole pack's visit starts, on its own emulated link, and
    goes on while the rest of the test runs (its half minute is the link's, not the machine's): returns
    the first visit's row and that visit, whose row `finish_visit` gives."""
    split = ('a file at a time', '')
    missed = lambda f: f[0] > FIRST_FRAME_BYTES or f[1] > FIRST_FRAME_SECONDS
    figures = finish_visit(browser, start_visit(browser, root, *split), split[0])
    rows = [figure_row(split[0], figures)]
    if missed(figures):
        rows[0] = figure_row(split[0] + ' (1)', figures)
        figures = finish_visit(browser, start_visit(browser, root, *split), split[0])
        rows.append(figure_row(split[0], figures))
    print('at 10 Mbit/s and 40 ms (Chromium\'s emulation), the first visit:')
    if missed(figures):
        got, first = figures[:2]
        raise Failure('the first frame came after %.2f MB and %.2f s (at most %.1f MB and %.1f s)\n  %s' %
                      (got / 1e6, first, FIRST_FRAME_BYTES / 1e6, FIRST_FRAME_SECONDS, '\n  '.join(rows)))
    return rows[-1], start_visit(browser, root, 'whole pack', '&whole-pack', first_frame=False)


def figure_row(mode, f):
    return '%-20s %8.2f MB before the first frame, first frame at %5.2f s, PLAY at %5.2f s' % (
        mode + ':', f[0] / 1e6, f[1], f[2])


def start_visit(browser, root, mode, query, first_frame=True):
    """A visit in a fresh context on the slowed link, its network recorded and PLAY's moment noted by
    the page itself; with `first_frame`, once that frame is drawn."""
    context = browser.call('Target.createBrowserContext')['browserContextId']
    page = Page(browser, context)
    visit = (context, page)
    try:
        browser.network[page.s] = []
        page.call('Network.enable')
        page.call('Network.emulateNetworkConditions', offline=False, **SLOW_LINK)
        page.goto(root + 'index.html?offline' + query)
        page.until('window.LookbookContent', 'the page (%s)' % mode)
        page.js('(() => { const t = setInterval(() => { if (window.Module && Module.calledRun && Module.ccall('
                '"lookbook_shown", "number", ["string"], ["play_button_lumivo.png"])) {'
                ' window.playAt = performance.now(); clearInterval(t); } }, 20); })()')
        if first_frame:
            page.until('window.LookbookContent && LookbookContent.startedAt', 'the first frame (%s)' % mode, timeout=180)
    except BaseException:
        end_visit(browser, visit)
        raise
    return visit


def finish_visit(browser, visit, mode):
    """A visit's (bytes before the first frame, seconds to it, seconds to PLAY), once PLAY shows; the
    visit is closed."""
    context, page = visit
    try:
        page.until('window.LookbookContent && LookbookContent.startedAt', 'the first frame (%s)' % mode, timeout=180)
        first, wall = page.js('[LookbookContent.startedAt / 1000, (performance.timeOrigin + LookbookContent.startedAt) / 1000]')
        play = page.until('window.playAt && window.playAt / 1000', 'PLAY (%s)' % mode)
        return arrived_by(browser.network[page.s], wall), first, play
    finally:
        end_visit(browser, visit)


def end_visit(browser, visit):
    context, page = visit
    browser.network.pop(page.s, None)
    browser.call('Target.closeTarget', targetId=page.target)
    browser.call('Target.disposeBrowserContext', browserContextId=context)


def tap_until(page, tap, point, scene, what):
    """Taps until the running scene is `scene` (a button may still be sliding in)."""
    end = time.time() + 30
    while time.time() < end:
        tap(*point)
        t = time.time()
        while time.time() < t + 1.5:
            if page.js('Module.scene()') == scene:
                return
            time.sleep(0.1)
    raise Failure('tapping %s did not lead to %s (still %s)' % (what, scene, page.js('Module.scene()')))


def run(page, server, root, shot, native, content):
    base = root + 'index.html'
    sizes = check_served(root, server.directory)
    print('served with their types; compressed: lookbook.wasm %d KB (zstd %d KB), lookbook.js %d KB (zstd %d KB)' %
          (sizes['lookbook.wasm'] // 1024, sizes['lookbook.wasm (zstd)'] // 1024, sizes['lookbook.js'] // 1024,
           sizes['lookbook.js (zstd)'] // 1024))

    row, whole = measure_loading(page.b, root)
    print(row)

    # The first visit, on a slowed link until the loading bar has been seen (what the game reads before
    # its first frame is small: the link is slow enough to see it arrive).
    page.call('Network.enable')
    page.call('Network.emulateNetworkConditions', offline=False, latency=40,
              downloadThroughput=1e6 / 8, uploadThroughput=1e6 / 8)
    # The page's automation on fresh data prints what the program's own script runner prints.
    page.goto(base + '?automation')
    samples = check_loading_bar(page)
    page.call('Network.emulateNetworkConditions', offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)
    print('the loading bar agrees with its text (%s)' % ', '.join('%d%%' % v[0] for v in samples))
    page.until('window.Module && Module.calledRun', 'the automation page')
    lines = page.lookbook(TOUR).split('\n')
    if native:
        with tempfile.TemporaryDirectory(prefix='lookbook-native-') as data:
            args = [native, '--headless', '--script', '-', '--data-dir', data] + (['--content', content] if content else [])
            r = subprocess.run(args, input=TOUR + '\n', capture_output=True, text=True, timeout=300)
        if r.returncode != 0 or r.stdout.strip().split('\n') != lines:
            first = next((i for i, (a, b) in enumerate(zip(lines, r.stdout.split('\n'))) if a != b), None)
            raise Failure('the page\'s automation and %s print different lines (first at %s)' % (native, first))
        print('the page\'s automation prints the same %d lines as the script runner' % len(lines))
    # The buttons' places (the canvas has the design's shape, so a point of the design space is the
    # same point in both faces).
    publisher_play = picture_centre(lines[0], 'play_button_lumivo.png')
    main_play = picture_centre(lines[2], 'MS_Play.png')

    # The game as a player meets it (offline: no banner squeezes the screens, so the places found above
    # hold).
    page.goto(base + '?offline')
    first = page.until('window.Module && Module.scene()', 'the first scene')
    if first != 'LodingScreen_PortraitLumivo':
        raise Failure('the first scene is %s' % first)
    tap_until(page, page.mouse_tap, publisher_play, 'MainScreen', 'the publisher screen\'s play button (mouse)')
    page.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)
    tap_until(page, page.touch_tap, main_play, 'LevelScreen', 'the main screen\'s play button (touch)')
    page.call('Emulation.setTouchEmulationEnabled', enabled=False)
    time.sleep(1.5)
    png = page.screenshot()
    lit, colours = check_shows_the_game(png)
    if shot:
        with open(shot, 'wb') as f:
            f.write(png)
    print('level screen on the canvas: %d%% lit, %d colours' % (lit, colours))

    # Into the dressing room, where the wheel over the item strip scrolls it as in the window.
    tap_until(page, page.mouse_tap, picture_centre(lines[4], 'LS_Level_1.png'), 'PlayArea', 'the first level')
    time.sleep(5)
    page.mouse_tap(*picture_centre(lines[5], 'InfoCloseBtn.png'))
    time.sleep(4)
    page.mouse_tap(*picture_centre(lines[6], 'DressupPenalThumb_1_1.png'))
    time.sleep(2.5)
    save_a_look(page, lines[7])
    x, y, w = strip_centre(lines[7], 'PlayAreaSubPenalThumb_1_')
    strip = lambda: page.screenshot(region=(x - w / 2, y - 150, w, 300))
    before = strip()
    time.sleep(0.5)
    if strip() != before:
        raise Failure('the item strip moves by itself')
    px, py = page.page_point(x, y)
    page.call('Input.dispatchMouseEvent', type='mouseMoved', x=px, y=py)
    page.call('Input.dispatchMouseEvent', type='mouseWheel', x=px, y=py, deltaX=0, deltaY=-300)
    time.sleep(0.5)
    if strip() == before:
        raise Failure('the wheel over the item strip did not scroll it')
    if page.js('Module.scene()') != 'PlayArea':
        raise Failure('the wheel left the dressing room for ' + page.js('Module.scene()'))
    print('the wheel scrolls the item strip under the pointer')

    # A opens the atelier over the dressing room, Right and Enter put a dress on there, and Escape
    # brings the same room back.
    page.key('a', 'KeyA', 65)
    page.until('Module.scene() == "AtelierScene"', 'the atelier after A')
    page.key('ArrowRight', 'ArrowRight', 39)
    page.key('Enter', 'Enter', 13)
    page.key('Escape', 'Escape', 27)
    page.until('Module.scene() == "PlayArea"', 'the dressing room after Escape in the atelier')
    print('A opens the atelier over the dressing room and Escape comes back to it')

    check_lookbook(page, base)

    # Online, the banner comes from the program's simulated ad networks (their timers run in the
    # program, the page only draws): it arrives once the publisher screen starts them, a tap opens the
    # advertiser's page, and its close button closes it, each reported back to the game.
    page.goto(base)
    page.until('window.Module && Module.front() && Module.front().overlays.includes("banner")', 'the banner')
    # The strip the banner fills grows as the screen squeezes: tapped until it opens its page.
    end = time.time() + 20
    while not page.js('Module.front().overlays.includes("banner-page")'):
        if time.time() > end:
            raise Failure('tapping the banner did not open the advertiser\'s page')
        page.mouse_tap(DESIGN[0] / 2, 6)
        time.sleep(0.5)
    page.mouse_tap(DESIGN[0] - 55, DESIGN[1] - 75)
    page.until('!Module.front().overlays.includes("banner-page")', 'the advertiser\'s page to close')
    print('online: the banner arrived, and its page opened and closed')

    # A purchase through the automation hook: into a dressing room, an outfit item bought with coins.
    page.goto(base + '?automation')
    page.until('window.Module && Module.calledRun', 'the automation page')
    before = json.loads(page.lookbook('get TotalCoin'))['value']
    page.lookbook(PURCHASE)
    coins = json.loads(page.lookbook('get TotalCoin'))['value']
    bought = json.loads(page.lookbook('get ' + BOUGHT_KEY))['value']
    if bought is not True or coins >= before:
        raise Failure('the purchase did not happen: %s=%s, coins %s -> %s' % (BOUGHT_KEY, bought, before, coins))
    page.js('Module.saved()', wait=True)

    page.call('Page.reload', ignoreCache=True)
    time.sleep(0.2)
    page.until('window.Module && Module.calledRun', 'the reloaded page')
    after = json.loads(page.lookbook('get ' + BOUGHT_KEY))['value']
    kept = json.loads(page.lookbook('get TotalCoin'))['value']
    if after is not True or kept != coins:
        raise Failure('the purchase was lost on reload: %s=%s, coins %s (were %s)' % (BOUGHT_KEY, after, kept, coins))
    print('bought %s for %d coins; kept after a reload' % (BOUGHT_KEY, before - coins))

    # A damaged store in the browser's storage is set aside and a fresh one started, as on a desktop.
    page.js('(() => { for (const f of Module.FS.readdir("/data")) if (f.startsWith("settings.sqlite"))'
            ' Module.FS.unlink("/data/" + f);'
            ' Module.FS.writeFile("/data/settings.sqlite", "this is not a database, just some words"); })()')
    page.js('Module.saved()', wait=True)
    page.call('Page.reload', ignoreCache=True)
    time.sleep(0.2)
    page.until('window.Module && Module.calledRun', 'the page after the damage')
    page.lookbook('launch\nwait 1')
    fresh = json.loads(page.lookbook('get TotalCoin'))['value']
    aside = page.js('Module.FS.readdir("/data").filter(f => f.includes(".damaged-"))')
    if fresh != before or not aside:
        raise Failure('a damaged store was not replaced by a fresh one: coins %s, set aside %s' % (fresh, aside))
    print('a damaged store was set aside (%s) and a fresh one started' % aside[0])

    # A second tab on the same saved data says that the game is open elsewhere and does not start; once
    # the first tab is closed, it does.
    second = Page(page.b)
    second.goto(base + '?automation')
    second.until('!!document.querySelector("#loading.elsewhere .open-elsewhere")', 'the second tab\'s notice')
    time.sleep(1)
    if second.js('!!(window.Module && Module.calledRun)'):
        raise Failure('the second tab started the game beside the first')
    page.js('Module.saved()', wait=True)
    page.b.call('Target.closeTarget', targetId=page.target)
    second.until('window.Module && Module.calledRun', 'the second tab, once the first was closed')
    if json.loads(second.lookbook('get TotalCoin'))['value'] != fresh:
        raise Failure('the second tab does not play on the same saved data')
    print('a second tab waited while the first was open, and started once it was closed')

    # The whole pack's visit, measured meanwhile, before the server is stopped.
    print(figure_row('whole pack', finish_visit(page.b, whole, 'whole pack')))
    check_offline(second, server, root, publisher_play)


def save_a_look(page, strip_nodes):
    """In the dressing room: a dress on, then S saves the look, and the tray shows its card."""
    page.mouse_tap(*picture_centre(strip_nodes, 'PlayAreaSubPenalThumb_1_1.png'))
    time.sleep(1)
    page.key('s', 'KeyS', 83)
    page.until('Module.front().tray.includes("look-saved")', 'the saved look\'s card in the tray')
    page.js('Module.saved()', wait=True)


def check_lookbook(page, base):
    """The look saved in the dressing room is there after a reload: L shows it, Enter opens its card, E
    downloads the card's PNG, D and Enter delete it."""
    downloads = tempfile.mkdtemp(prefix='lookbook-downloads-')
    try:
        page.call('Browser.setDownloadBehavior', behavior='allow', downloadPath=downloads)
        # A page wide enough for the panel beside the frame (the dressing room had the tray's strip).
        page.call('Emulation.setDeviceMetricsOverride', width=1200, height=800, deviceScaleFactor=1, mobile=False)
        page.goto(base + '?offline')
        page.until('window.Module && Module.scene()', 'the page after saving a look')
        front = page.front()
        if not front['panel']:
            raise Failure('the page shows no side panel beside the frame: %s' % front)
        page.key('l', 'KeyL', 76)
        book = page.until('Module.front().lookbook.open && Module.front().lookbook', 'the lookbook')
        if book['looks'] != 1:
            raise Failure('after a reload the lookbook holds %d looks, not the one saved' % book['looks'])
        page.key('Enter', 'Enter', 13)
        page.until('Module.front().lookbook.card', 'the look\'s card')
        page.key('e', 'KeyE', 69)
        end = time.time() + 20
        while time.time() < end:
            got = [f for f in os.listdir(downloads) if f.startswith('Lookbook-') and f.endswith('.png')]
            if got:
                with open(os.path.join(downloads, got[0]), 'rb') as f:
                    if f.read(8) == b'\x89PNG\r\n\x1a\n':
                        break
            time.sleep(0.2)
        else:
            raise Failure('the card was not downloaded (downloads: %s)' % os.listdir(downloads))
        page.key('d', 'KeyD', 68)
        page.until('Module.front().tray.includes("look-question")', 'the question before deleting')
        page.key('Enter', 'Enter', 13)
        page.until('Module.front().lookbook.looks === 0', 'the look to go')
        page.key('Escape', 'Escape', 27)
        page.until('!Module.front().lookbook.open', 'the lookbook to close')
        page.js('Module.saved()', wait=True)
        print('a look saved with S was in the lookbook after a reload; its card downloaded as %s; deleted' % got[0])
    finally:
        page.call('Emulation.clearDeviceMetricsOverride')
        shutil.rmtree(downloads, ignore_errors=True)


def cached(page, name):
    """The names of the service worker's caches, and the paths kept in the one named (None when it is not
    there). Only that cache is opened: opening a name that a new worker is deleting would make it anew."""
    return page.js('(async () => { const keys = await caches.keys(); let files = null;'
                   ' if (keys.includes(%s)) { const c = await caches.open(%s);'
                   ' files = (await c.keys()).map(r => new URL(r.url).pathname); }'
                   ' return {keys: keys, files: files}; })()' % (json.dumps(name), json.dumps(name)), wait=True)


def check_offline(page, server, root, publisher_play):
    # Installable: Chromium finds the manifest, its icons, and a worker that serves the page.
    page.goto(root + 'index.html')
    page.until('navigator.serviceWorker.controller && window.Module && Module.calledRun', 'the service worker to serve the page')
    errors = page.call('Page.getInstallabilityErrors').get('installabilityErrors', [])
    if errors:
        raise Failure('the page cannot be installed: %s' % errors)
    manifest = page.call('Page.getAppManifest')
    if manifest.get('errors') or '"lookbook-icon-512.png"' not in manifest.get('data', '').replace('icons/', ''):
        raise Failure('the web app manifest: %s' % manifest.get('errors'))
    with open(os.path.join(server.directory, 'sw.js')) as f:
        sw = f.read()
    version = sw.split("const VERSION = '", 1)[1].split("'", 1)[0]
    start = json.loads(sw.split('const START = ', 1)[1].split(';', 1)[0].replace("'", '"'))
    want = {'/' + (f[2:] if f.startswith('./') else f) for f in start}
    kept = cached(page, 'lookbook-' + version)
    if kept['keys'] != ['lookbook-' + version] or not want <= set(kept['files'] or []):
        raise Failure('the worker keeps %s; wanted %s in lookbook-%s' % (kept, sorted(want), version))
    print('installable; the service worker keeps the page and the game (%d files, version %s)' % (len(want), version))

    # A new player's one visit (a browser context of its own): the worker takes over during it and keeps
    # every file of the pack as it arrives, also those fetched before it took over.
    context = page.b.call('Target.createBrowserContext')['browserContextId']
    visit = Page(page.b, context)
    visit.goto(root + 'index.html?offline')
    visit.until('navigator.serviceWorker.controller && window.LookbookContent &&'
                ' LookbookContent.count()[0] === LookbookContent.count()[1]', 'the whole pack on one visit', timeout=120)
    total = visit.js('LookbookContent.count()[1]')
    end = time.time() + 60
    while True:
        files = [f for f in cached(visit, 'lookbook-' + version)['files'] or [] if f.startswith('/content/')]
        if len(set(files) - {'/content/index.txt'}) >= total:
            break
        if time.time() > end:
            raise Failure('after one visit the worker keeps %d of the pack\'s %d files' % (len(files), total))
        time.sleep(0.3)
    print('one visit: the worker keeps all %d files of the pack' % total)

    # With the server gone, the page starts and plays from what the worker kept, after that one visit.
    server.stop()
    try:
        urllib.request.urlopen(root + 'index.html', timeout=2)
        raise Failure('the server still answers')
    except urllib.error.URLError:
        pass
    visit.goto(root + 'index.html?offline')
    first = visit.until('window.Module && Module.scene()', 'the first scene with no network')
    if first != 'LodingScreen_PortraitLumivo':
        raise Failure('with no network the first scene is %s' % first)
    tap_until(visit, visit.mouse_tap, publisher_play, 'MainScreen', 'the publisher screen\'s play button with no network')
    time.sleep(1)
    check_shows_the_game(visit.screenshot())
    page.b.call('Target.closeTarget', targetId=visit.target)
    page.b.call('Target.disposeBrowserContext', browserContextId=context)
    print('with no network the page starts and plays')

    # A new build (here: a new version of the worker) replaces the old build's copy.
    new = 'f' * 16 if version != 'f' * 16 else 'e' * 16
    path = os.path.join(server.directory, 'sw.js')
    with open(path + '.new', 'w') as f:
        f.write(sw.replace("const VERSION = '%s'" % version, "const VERSION = '%s'" % new))
    os.replace(path + '.new', path)
    server.start()
    page.goto(root + 'index.html')
    end = time.time() + 60
    while time.time() < end:
        kept = cached(page, 'lookbook-' + new)
        if kept['keys'] == ['lookbook-' + new] and want <= set(kept['files'] or []):
            break
        time.sleep(0.3)
    else:
        raise Failure('the new build did not replace the old one\'s copy: caches %s, %s of the new one\'s files'
                      % (kept['keys'], len(kept['files'] or [])))
    print('a new build replaced the old one\'s copy')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('page_dir')
    ap.add_argument('--chromium', default=shutil.which('chromium') or '/usr/bin/chromium')
    ap.add_argument('--screenshot')
    ap.add_argument('--native', help='the program, to compare the page\'s automation with its script runner')
    ap.add_argument('--content', help='the content pack for --native')
    a = ap.parse_args()
    if not os.path.exists(os.path.join(a.page_dir, 'lookbook.wasm')):
        print('no page in %s: run ./run web first' % a.page_dir, file=sys.stderr)
        return 2
    # Served from a copy, which the test changes as a new build would.
    served = tempfile.mkdtemp(prefix='lookbook-served-')
    page_dir = os.path.join(served, 'page')
    shutil.copytree(a.page_dir, page_dir)
    server = Server(page_dir)
    root = 'http://127.0.0.1:%d/' % server.port
    profile = tempfile.mkdtemp(prefix='lookbook-browser-')
    browser = Browser(a.chromium, profile)
    try:
        run(Page(browser), server, root, a.screenshot, a.native, a.content)
    except Failure as e:
        print('browser test failed: %s' % e, file=sys.stderr)
        return 1
    finally:
        browser.close()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(served, ignore_errors=True)
    print('browser test passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
