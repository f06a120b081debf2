#!/usr/bin/env python3
"""The content pack laid out for the page: each file of the pack's manifest copied into OUT/content/
under its own name (a static server serves and caches each one; the page asks for NAME?CRC, so a new
pack is never mistaken for the old), and content/index.txt, the list the page reads first: one line a
file, name, bytes, crc, then width and height for pictures (0 0 for the rest), so that the game lays a
picture out before its file has come, and "first" after them for the pictures the game's first screen
opens with (listed in FIRST, one a line), which the page asks for beside the program. Its first line,
"#program" and the program's size in bytes, lets the page's loading bar count the program too. Files are copied only when they changed; files no
longer in the pack are removed. Licence texts and the generator's stamp are not part of the page.

usage: pack.py CONTENT_DIR OUT_DIR PROGRAM FIRST"""
import os
import shutil
import struct
import sys


def picture_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    if head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        raise ValueError('%s is not a PNG' % path)
    return struct.unpack('>II', head[16:24])


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    content, out = sys.argv[1], os.path.join(sys.argv[2], 'content')
    program = os.path.getsize(sys.argv[3])
    manifest = os.path.join(content, 'manifest.txt')
    try:
        with open(sys.argv[4], encoding='utf-8') as f:
            first = [line.strip() for line in f if line.strip()]
    except OSError as e:
        print('pack.py: cannot read the first screen\'s pictures: %s' % e, file=sys.stderr)
        return 1
    try:
        with open(manifest, encoding='utf-8') as f:
            entries = [line.rstrip('\n').split('\t') for line in f if line.strip()]
    except OSError as e:
        print('pack.py: cannot read the pack\'s manifest: %s' % e, file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    lines, names = ['#program\t%d\n' % program], set()
    for entry in entries:
        if len(entry) != 3:
            print('pack.py: %s: a line is not "name, bytes, crc": %r' % (manifest, entry), file=sys.stderr)
            return 1
        name, size, crc = entry
        if name.endswith('.LICENSE.txt') or name == 'manifest.txt' or '/' in name or name.startswith('.'):
            continue
        src, dst = os.path.join(content, name), os.path.join(out, name)
        st = os.stat(src)
        if st.st_size != int(size):
            print('pack.py: %s has %d bytes, its manifest says %s' % (src, st.st_size, size), file=sys.stderr)
            return 1
        try:
            same = os.stat(dst)
            stale = same.st_size != st.st_size or int(same.st_mtime) != int(st.st_mtime)
        except OSError:
            stale = True
        if stale:
            shutil.copy2(src, dst + '.tmp')
            os.replace(dst + '.tmp', dst)
        w, h = picture_size(src) if name.lower().endswith('.png') else (0, 0)
        lines.append('%s\t%s\t%s\t%d\t%d%s\n' % (name, size, crc, w, h, '\tfirst' if name in first else ''))
        names.add(name)
    missing = [name for name in first if name not in names]
    if missing:
        print('pack.py: the first screen\'s pictures are not in the pack: %s' % ', '.join(missing), file=sys.stderr)
        return 1
    for old in os.listdir(out):
        if old not in names and old != 'index.txt':
            os.remove(os.path.join(out, old))
    text = ''.join(lines)
    index = os.path.join(out, 'index.txt')
    try:
        with open(index, encoding='utf-8') as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(index + '.tmp', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(index + '.tmp', index)
    return 0


if __name__ == '__main__':
    sys.exit(main())
