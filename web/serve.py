#!/usr/bin/env python3
"""The page's own static server (`./run web serve`): what any static host needs to do for the page,
done with nothing but Python's standard library.

- Each file goes with its right type (the program as application/wasm, so the browser compiles it
  while it arrives; the web app manifest as application/manifest+json).
- Text, the program, fonts and particle files go gzip-compressed to a browser that accepts it (compressed
  once per file and kept while the file is unchanged), with Vary: Accept-Encoding. A file with a
  zstd-compressed copy beside it, NAME.zst no older than NAME (the build makes one for the program and
  its runtime: a sixth smaller than gzip's), goes as that copy to a browser that accepts zstd.
- Every answer says Cache-Control: no-cache: a browser keeps its copy but asks whether it is still
  current (Last-Modified, and a 304 when it is), so a new build is found at once; the page's service
  worker keeps the copy that plays offline.
- Folders are never listed.

usage: serve.py DIR [--port PORT] [--bind ADDRESS]"""
import argparse
import email.utils
import gzip
import http.server
import io
import os
import sys
import threading

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.txt': 'text/plain; charset=utf-8',
    '.mp3': 'audio/mpeg',
    '.otf': 'font/otf',
    '.ttf': 'font/ttf',
    '.plist': 'application/xml',
}
# Worth compressing: everything but the pictures and sounds (already compressed).
COMPRESSED = {'.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.data', '.txt', '.otf', '.ttf', '.plist'}


class Compressed:
    """The gzip form of each file, made on first request and kept until the file changes."""

    def __init__(self):
        self.lock = threading.Lock()
        self.kept = {}

    def get(self, path, stat):
        key = (stat.st_mtime_ns, stat.st_size)
        with self.lock:
            hit = self.kept.get(path)
            if hit and hit[0] == key:
                return hit[1]
        with open(path, 'rb') as f:
            body = gzip.compress(f.read(), compresslevel=9, mtime=0)
        with self.lock:
            self.kept[path] = (key, body)
        return body


    def copy(self, path):
        """A file's bytes (a precompressed copy), kept while it is unchanged."""
        st = os.stat(path)
        key = (st.st_mtime_ns, st.st_size)
        with self.lock:
            hit = self.kept.get(path)
            if hit and hit[0] == key:
                return hit[1]
        with open(path, 'rb') as f:
            body = f.read()
        with self.lock:
            self.kept[path] = (key, body)
        return body


class Handler(http.server.SimpleHTTPRequestHandler):
    compressed = Compressed()
    quiet = False

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)

    def list_directory(self, path):
        self.send_error(404, 'Not found')
        return None

    def accepted(self):
        """The encodings the browser takes (those it gives q=0 refused)."""
        out = set()
        for part in self.headers.get('Accept-Encoding', '').split(','):
            name, _, params = part.partition(';')
            q = params.strip()
            if q.startswith('q=') and q[2:].strip() in ('0', '0.0', '0.00', '0.000'):
                continue
            out.add(name.strip().lower())
        return out

    @staticmethod
    def zstd_copy(path, st):
        """Whether NAME.zst is there and made from the file as it is now (a copy older than the file is
        a stale build's, and gzip serves instead)."""
        try:
            copy = os.stat(path + '.zst')
        except OSError:
            return False
        return os.path.isfile(path + '.zst') and copy.st_mtime_ns >= st.st_mtime_ns

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower(), 'application/octet-stream')

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('X-Content-Type-Options', 'nosniff')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        ext = os.path.splitext(path)[1].lower()
        accepted = self.accepted()
        if os.path.isdir(path) or ext not in COMPRESSED or not accepted & {'gzip', 'zstd'}:
            return super().send_head()
        try:
            st = os.stat(path)
        except OSError:
            self.send_error(404, 'File not found')
            return None
        if not os.path.isfile(path):
            self.send_error(404, 'File not found')
            return None
        encoding = 'zstd' if 'zstd' in accepted and self.zstd_copy(path, st) else 'gzip'
        if encoding == 'gzip' and 'gzip' not in accepted:
            return super().send_head()
        modified = email.utils.formatdate(st.st_mtime, usegmt=True)
        since = self.headers.get('If-Modified-Since')
        if since:
            try:
                if int(st.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header('Last-Modified', modified)
                    self.send_header('Vary', 'Accept-Encoding')
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        try:
            body = self.compressed.get(path, st) if encoding == 'gzip' else self.compressed.copy(path + '.zst')
        except OSError:
            self.send_error(404, 'File not found')
            return None
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', modified)
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return io.BytesIO(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer (a reload, a closed tab) is no fault of the server's.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def server(directory, port=0, bind='127.0.0.1', quiet=False):
    """A threaded server for `directory` (not yet serving); port 0 picks a free one."""
    handler = type('PageHandler', (Handler,), {'quiet': quiet, 'compressed': Compressed()})

    def make(*args, **kwargs):
        return handler(*args, directory=directory, **kwargs)
    return Server((bind, port), make)


def main():
    ap = argparse.ArgumentParser(description='Serves the browser page.')
    ap.add_argument('directory')
    ap.add_argument('--port', type=int, default=8000)
    ap.add_argument('--bind', default='127.0.0.1')
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.directory, 'index.html')):
        print('no page in %s: run ./run web first' % a.directory, file=sys.stderr)
        return 2
    httpd = server(a.directory, a.port, a.bind)
    print('serving %s on http://%s:%d/' % (a.directory, a.bind, httpd.server_address[1]), flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        httpd.server_close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
