#!/usr/bin/env bash
# The installed program as a user gets it: MODE is one of desktop-entry, metainfo, man-page, install,
# package. Exit 77 (skipped) when a tool the check needs is not on this machine.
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
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null || LC_ALL=C.UTF-8 groff -man -Tutf8 "$page")
    for section in NAME SYNOPSIS OPTIONS KEYS FILES "EXIT STATUS" --keep-running-unfocused F11; do
        grep -q -- "$section" <<<"$text" || { echo "the rendered page has no $section"; exit 1; }
    done
    ;;
install)
    cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
    for f in bin/lookbook share/lookbook/content/manifest.txt share/icons/hicolor/256x256/apps/lookbook.png \
        share/icons/hicolor/16x16/apps/lookbook.png share/applications/org.lookbook.Lookbook.desktop \
        share/metainfo/org.lookbook.Lookbook.metainfo.xml share/man/man6/lookbook.6; do
        [ -e "$tmp/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
    done
    plays "$tmp/prefix/bin/lookbook"
    ;;
package)
    need cpack
    need dpkg-deb
    need dpkg-shlibdeps
    (cd "$build" && cpack -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; exit 1; }
    version=$(sed -n 's/^lookbook \(.*\)$/\1/p' <<<"$("$build/bin/lookbook" --version)")
    deb=$tmp/out/lookbook_${version}_amd64.deb
    [ -f "$deb" ] || { echo "no $deb"; ls "$tmp/out"; exit 1; }
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libsdl2-2.0-0 libpng16-16 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 libpugixml1v5; do
        grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends"; exit 1; }
    done
    # Into a root of its own: nothing on the machine changes.
    dpkg-deb -x "$deb" "$tmp/root"
    [ -f "$tmp/root/usr/share/applications/org.lookbook.Lookbook.desktop" ]
    plays "$tmp/root/usr/bin/lookbook"
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
