#!/usr/bin/env bash
# The installed program as a user gets it: MODE is one of desktop-entry, metainfo, man-page, copyright,
# install, package. Exit 77 (skipped) when a tool the check needs is not on this machine.
set -euo pipefail
mode=$1 src=$2 build=$3
need() { command -v "$1" >/dev/null || { echo "no $1 here"; exit 77; }; }
tmp=$(mktemp -d /tmp/lookbook-packaging-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
unset LOOKBOOK_CONTENT

# Plays a sample script with the program under ROOT/PREFIX from a folder outside the source tree, with
# no --content: the program must find the pack installed beside it.
plays() {
    local bin=$1
    cp "$src/automation/samples/first-launch.txt" "$tmp/script.txt"
    (cd "$tmp" && "$bin" --headless --script script.txt --data-dir "$tmp/data" >"$tmp/out.txt")
    grep -q '"key": "TotalCoin", "value": 1000' "$tmp/out.txt" || { echo "unexpected output:"; head -c 600 "$tmp/out.txt"; exit 1; }
}

# Every FILE under ROOT exists; every file after "--" does not.
present() {
    local root=$1 f absent=0
    shift
    for f in "$@"; do
        if [ "$f" = -- ]; then absent=1; continue; fi
        if [ $absent = 0 ] && [ ! -e "$root/$f" ]; then echo "not installed: $f"; exit 1; fi
        if [ $absent = 1 ] && [ -e "$root/$f" ]; then echo "installed, but should not be: $f"; exit 1; fi
    done
}

buildid() { readelf -n "$1" 2>/dev/null | sed -n 's/^ *Build ID: *//p'; }

case "$mode" in
desktop-entry)
    need desktop-file-validate
    out=$(desktop-file-validate "$src/packaging/org.lookbook.Lookbook.desktop" 2>&1) || { echo "$out"; exit 1; }
    [ -z "$out" ] || { echo "$out"; exit 1; }
    ;;
metainfo)
    need appstreamcli
    appstreamcli validate --no-net "$build/packaging/org.lookbook.Lookbook.metainfo.xml"
    grep -q '<screenshot' "$build/packaging/org.lookbook.Lookbook.metainfo.xml"
    ;;
man-page)
    need groff
    page=$build/packaging/lookbook.6
    warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || { echo "$warnings"; exit 1; }
    # What is installed is the same page, compressed.
    cmp <(gzip -dc "$page.gz") "$page" || { echo "lookbook.6.gz is not lookbook.6"; exit 1; }
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null || LC_ALL=C.UTF-8 groff -man -Tutf8 "$page")
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS KEYS FILES ENVIRONMENT "EXIT STATUS" \
        "lookbook looks" "looks export ID FILE" settings.sqlite looks.sqlite analytics.jsonl screenshots/ \
        Lookbook-DATE-N.png settings.ini window.ini; do
        grep -qF -- "$section" <<<"$text" || { echo "the rendered page has no $section"; exit 1; }
    done
    # Every option and every key the program's --help lists is on the page: the options anywhere, each
    # key as the tag of an entry under KEYS.
    help=$("$build/bin/lookbook" --help)
    for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
        grep -qF -- "$option" <<<"$text" || { echo "the page does not explain $option"; exit 1; }
    done
    tags=$(sed -n '/^KEYS/,/^FILES/p' <<<"$text" | sed -n 's/^       \([^ ].*\)$/\1/p' | sed 's/  .*//; s/, /\n/g')
    while IFS= read -r key; do
        grep -qFx -- "$key" <<<"$tags" || { echo "KEYS has no entry for $key"; exit 1; }
    done < <(sed -n '/^In the window:/,/^[^ ]/p' <<<"$help" | sed -n 's/^  \([^ ].*\)$/\1/p' | sed 's/  .*//; s/, /\n/g')
    ;;
copyright)
    # The copyright file is machine-readable and names every font the content pack ships, under the
    # licence the font's own copyright (kept beside it in the pack) gives.
    need python3
    [ -f "$build/content/manifest.txt" ] || { echo "no content pack in $build/content"; exit 77; }
    python3 - "$src/packaging/copyright" "$build/content" <<'EOF'
import fnmatch, os, re, sys
copyright, content = sys.argv[1], sys.argv[2]

def paragraphs(text):
    out = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        out.append(fields)
    return out

failures = []
paras = paragraphs(open(copyright, encoding="utf-8").read())
if not paras[0].get("Format", "").endswith("/copyright-format/1.0/"):
    failures.append("the first paragraph has no Format of the machine-readable copyright format")
files = [p for p in paras if "Files" in p]
if not files or files[0]["Files"] != "*":
    failures.append("the first Files paragraph is not Files: *")
# Every licence named has its text: in its own paragraph or under the short name.
standalone = {p["License"].split("\n")[0] for p in paras if "License" in p and "Files" not in p}
for p in files:
    short, _, text = p.get("License", "").partition("\n")
    base = re.sub(r" with .* exception$", "", short)
    if not text.strip() and short not in standalone:
        failures.append(f"no text for the licence {short}")
    if short != base and base not in standalone:
        failures.append(f"no text for the licence {base}")

fonts = sorted(f for f in os.listdir(content) if re.search(r"\.(ttf|otf)$", f, re.I))
if not fonts:
    failures.append(f"no font in {content}")
for font in fonts:
    licence_file = os.path.join(content, font + ".LICENSE.txt")
    if not os.path.isfile(licence_file):
        failures.append(f"{font} has no licence beside it")
        continue
    # The font's own copyright, after the pack's line saying what the file is a copy of.
    theirs = paragraphs(open(licence_file, encoding="utf-8").read().split("\n\n", 1)[1])
    want = next(p["License"].split("\n")[0] for p in theirs if p.get("Files") == "*")
    for installed in (f"usr/share/games/lookbook/content/{font}", f"home/me/.local/share/lookbook/content/{font}"):
        # The last paragraph that matches a file holds (the format's own rule).
        match = [p for p in files if any(fnmatch.fnmatchcase(installed, pat) for pat in p["Files"].split())][-1]
        got = match.get("License", "").split("\n")[0]
        if got != want:
            failures.append(f"{installed} is under '{got}' in the copyright file, but its own copyright says '{want}'")
for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
EOF
    ;;
install)
    cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
    # A private prefix keeps bin/ (on its PATH) and share/lookbook.
    present "$tmp/prefix" bin/lookbook share/lookbook/content/manifest.txt \
        share/icons/hicolor/256x256/apps/lookbook.png share/icons/hicolor/16x16/apps/lookbook.png \
        share/applications/org.lookbook.Lookbook.desktop share/metainfo/org.lookbook.Lookbook.metainfo.xml \
        share/man/man6/lookbook.6.gz share/doc/lookbook/copyright share/doc/lookbook/changelog.gz \
        -- games share/games share/lintian
    plays "$tmp/prefix/bin/lookbook"
    # A system prefix (staged under DESTDIR) gets Debian's places for a game.
    DESTDIR=$tmp/staged cmake --install "$build" --prefix /usr/local >/dev/null
    present "$tmp/staged/usr/local" games/lookbook share/games/lookbook/content/manifest.txt \
        share/man/man6/lookbook.6.gz share/doc/lookbook/copyright -- bin share/lookbook share/lintian
    plays "$tmp/staged/usr/local/games/lookbook"
    ;;
package)
    need cpack
    need dpkg-deb
    need dpkg-shlibdeps
    need lintian
    need readelf
    (cd "$build" && cpack -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; exit 1; }
    version=$(sed -n 's/^lookbook \(.*\)$/\1/p' <<<"$("$build/bin/lookbook" --version)")
    arch=$(dpkg --print-architecture)
    deb=$tmp/out/lookbook_${version}_${arch}.deb
    [ -f "$deb" ] || { echo "no $deb"; ls "$tmp/out"; exit 1; }
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libsdl2-2.0-0 libpng16-16 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 libpugixml1v5; do
        grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends"; exit 1; }
    done
    # No error and no warning; what the package cannot mend is overridden with its reason.
    lintian --fail-on error,warning --info "$deb" >"$tmp/lintian.txt" 2>&1 || { cat "$tmp/lintian.txt"; exit 1; }
    if grep -E '^[EW]: |unused-override' "$tmp/lintian.txt"; then exit 1; fi

    # Into a root of its own: nothing on the machine changes. Debian's places for a game.
    dpkg-deb -x "$deb" "$tmp/root"
    present "$tmp/root" usr/games/lookbook usr/share/games/lookbook/content/manifest.txt \
        usr/share/applications/org.lookbook.Lookbook.desktop usr/share/man/man6/lookbook.6.gz \
        usr/share/doc/lookbook/copyright usr/share/doc/lookbook/changelog.gz usr/share/lintian/overrides/lookbook \
        -- usr/bin usr/share/lookbook
    cmp <(gzip -dc "$tmp/root/usr/share/doc/lookbook/changelog.gz") "$src/packaging/changelog"
    newest=$(dpkg-parsechangelog -l "$src/packaging/changelog" -S Version)
    [ "$newest" = "$version" ] || { echo "the changelog's newest entry is $newest, the program is $version"; exit 1; }

    # The packaged program is stripped; its debug information is in the .debug file beside the package,
    # which the program names and whose build id it shares.
    program=$tmp/root/usr/games/lookbook debug=$tmp/out/lookbook_${version}_${arch}.debug
    if readelf -S "$program" | grep -qE '\.debug_|\.symtab'; then echo "the packaged program is not stripped"; exit 1; fi
    [ -f "$debug" ] || { echo "no $debug"; ls "$tmp/out"; exit 1; }
    readelf -S "$debug" | grep -q '\.debug_info' || { echo "$debug holds no debug information"; exit 1; }
    [ -n "$(buildid "$program")" ] && [ "$(buildid "$program")" = "$(buildid "$debug")" ] ||
        { echo "build ids differ: $(buildid "$program") and $(buildid "$debug")"; exit 1; }
    readelf -p .gnu_debuglink "$program" | grep -qF "$(basename "$debug")" || { echo "the program does not name $debug"; exit 1; }
    plays "$program"
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
