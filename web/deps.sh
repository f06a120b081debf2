#!/usr/bin/env bash
# The libraries the browser build links, compiled for WebAssembly from their Debian source packages.
# Emscripten's own "ports" download from the internet, so they are not used. Sources come through a
# private apt configuration under the build folder whose source entries are derived, at run time, from
# the machine's own configured package sources (the machine's apt settings are left as they are).
# Everything is cached under build/web-deps/ and rebuilt only when a package version or this script
# changes.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DEPS=$ROOT/build/web-deps
PREFIX=$DEPS/prefix
JOBS=${JOBS:-$(nproc)}



say() { printf '\033[1m== %s\033[0m\n' "$*" >&2; }

# ---- a private apt: deb-src twins of the machine's enabled entries
apt_setup() {
    local apt=$DEPS/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    local etc sourcelist sourceparts
    eval "$(apt-config shell etc Dir::Etc/d sourcelist Dir::Etc::sourcelist/f sourceparts Dir::Etc::sourceparts/d)"
    : >"$apt/sources.list"
    if [ -f "$sourcelist" ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$sourcelist" >>"$apt/sources.list"
    fi
    rm -f "$apt/sources.list.d/"*
    local f
    for f in "$sourceparts"/*.list "$sourceparts"/*.sources; do
        [ -f "$f" ] || continue
        case "$f" in
        *.list) sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt/sources.list.d/$(basename "$f")" ;;
        *.sources) sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")" ;;
        esac
    done
    cat >"$apt/apt.conf" <<CONF
Dir::State "$apt";
Dir::State::lists "$apt/lists";
Dir::State::status "/dev/null";
Dir::Cache "$apt/cache";
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/sources.list.d";
CONF
    [ "$(id -u)" -eq 0 ] && echo 'APT::Sandbox::User "root";' >>"$apt/apt.conf"
    export APT_CONFIG=$apt/apt.conf
    # Refreshed at most once a day; a source that cannot be reached is reported and the rest used.
    if [ -z "$(find "$apt/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null | head -1)" ]; then
        say "web deps: reading the source package lists"
        apt-get -q update >"$apt/update.log" 2>&1 || echo "web deps: some source lists could not be read (see $apt/update.log)" >&2
    fi
}

# The source of a package, unpacked under build/web-deps/src/; prints the folder. Versions are tried
# newest first (a mirror may lack the newest one's files); one already unpacked is used as it is.
fetch() {
    local pkg=$1 ver dir tmp
    for ver in $(apt-cache showsrc "$pkg" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -Vru); do
        dir=$DEPS/src/$pkg-${ver#*:}
        [ -d "$dir" ] && { echo "$dir"; return 0; }
        say "web deps: fetching the source of $pkg $ver"
        tmp=$DEPS/src/.fetch-$pkg
        rm -rf "$tmp"
        mkdir -p "$tmp"
        # apt checks every file against the signed index; unpacking needs no signature of its own.
        if (cd "$tmp" && apt-get -q -y --download-only source "$pkg=$ver" >/dev/null 2>"$tmp.log") &&
            (cd "$tmp" && dpkg-source --no-check -x ./*.dsc out >/dev/null); then
            mv "$tmp/out" "$dir"
            rm -rf "$tmp" "$tmp.log"
            echo "$dir"
            return 0
        fi
        sed 's/^/    /' "$tmp.log" >&2
    done
    echo "web deps: no source of $pkg could be fetched" >&2
    return 1
}

# ---- building

# One CMake project for the browser, installed into the prefix; built once per source folder.
cmake_dep() {
    local name=$1 src=$2
    shift 2
    local out=$DEPS/build/$name
    say "web deps: building $name"
    rm -rf "$out"
    mkdir -p "$DEPS/build"
    emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
        "$@" >"$out.log" 2>&1 || { tail -40 "$out.log" >&2; return 1; }
    cmake --build "$out" -j "$JOBS" >>"$out.log" 2>&1 || { tail -40 "$out.log" >&2; return 1; }
    cmake --install "$out" >>"$out.log" 2>&1 || { tail -40 "$out.log" >&2; return 1; }
}

# The SDL libraries install a .pc file only for shared builds; the static ones get theirs here.
write_pc() {
    local name=$1 src=$2 lib=$3 requires=$4 ver
    ver=${src##*/}
    ver=${ver#libsdl2-*-}
    ver=${ver%%+*}
    mkdir -p "$PREFIX/lib/pkgconfig"
    cat >"$PREFIX/lib/pkgconfig/$name.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $name
Description: $name for the browser build
Version: $ver
Requires: $requires
Libs: -L\${libdir} -l$lib
Cflags: -I\${includedir}/SDL2
PC
}

build_sdl2() {
    # Only what the game uses: video with its WebGL renderer, audio, events and timers.
    cmake_dep sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF \
        -DSDL_LOCALE=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF \
        -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DSDL_OFFSCREEN=OFF -DSDL_CCACHE=OFF
}

build_freetype() {
    # TrueType and OpenType outlines: no bitmap glyphs in PNG, no shaping. It reads gzip through the
    # page's zlib (otherwise it compiles in a copy of its own, whose names collide with that one's).
    cmake_dep freetype "$1" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$PREFIX" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_zlib() {
    # Its own configure script builds the static library alone (its CMake file always adds a shared one).
    local src=$1 out=$DEPS/build/zlib
    say "web deps: building zlib"
    rm -rf "$out"
    mkdir -p "$DEPS/build"
    cp -r "$src" "$out"
    (cd "$out" && emconfigure ./configure --static --prefix="$PREFIX" >"$out.log" 2>&1 &&
        emmake make -j "$JOBS" libz.a >>"$out.log" 2>&1 && emmake make install >>"$out.log" 2>&1) ||
        { tail -40 "$out.log" >&2; return 1; }
}

build_libpng() {
    # The pictures' codec: plain C, no hardware paths, no tools.
    cmake_dep libpng "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$PREFIX"
}

build_sdl2_ttf() {
    cmake_dep sdl2_ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
    write_pc SDL2_ttf "$1" SDL2_ttf "sdl2 freetype2"
}

build_sdl2_mixer() {
    # MP3 through the built-in decoder (the game's sounds are all MP3) and WAVE; no other codec.
    cmake_dep sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_WAVE=ON
    write_pc SDL2_mixer "$1" SDL2_mixer sdl2
}

build_sqlite3() {
    # The release tree builds its single-file amalgamation with native tools first (tclsh among them).
    local src=$1 out=$DEPS/build/sqlite3
    say "web deps: building sqlite3"
    rm -rf "$out"
    mkdir -p "$out" "$PREFIX/include" "$PREFIX/lib/pkgconfig"
    (cd "$out" && "$src/configure" --disable-tcl >"$out.log" 2>&1 && make -j "$JOBS" sqlite3.c >>"$out.log" 2>&1) ||
        { tail -40 "$out.log" >&2; return 1; }
    # No threads in the page, no extension loading; the store asks for nothing else.
    emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 >>"$out.log" 2>&1 || { tail -40 "$out.log" >&2; return 1; }
    emar rcs "$PREFIX/lib/libsqlite3.a" "$out/sqlite3.o"
    cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$PREFIX/include/"
    local ver
    ver=$(cat "$src/VERSION")
    cat >"$PREFIX/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine
Version: $ver
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
}

build_pugixml() {
    cmake_dep pugixml "$1" -DPUGIXML_BUILD_TESTS=OFF
}

# ---- the whole set, rebuilt when any version or this script changes
web_deps() {
    # Debian's emcc finds its JavaScript helpers (acorn) among Debian's node modules.
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    apt_setup
    local pkgs=(zlib freetype libsdl2 libpng1.6 libsdl2-ttf libsdl2-mixer sqlite3 pugixml) dirs=() p d
    for p in "${pkgs[@]}"; do
        d=$(fetch "$p")
        dirs+=("$d")
    done
    local want
    want=$( (printf '%s\n' "${dirs[@]##*/}"; emcc --version | head -1; sha256sum "${BASH_SOURCE[0]}") | sha256sum | cut -c1-16)
    if [ -f "$PREFIX/.stamp" ] && [ "$(cat "$PREFIX/.stamp")" = "$want" ]; then
        return 0
    fi
    rm -rf "$PREFIX"
    mkdir -p "$PREFIX"
    build_zlib "${dirs[0]}"
    build_freetype "${dirs[1]}"
    build_sdl2 "${dirs[2]}"
    build_libpng "${dirs[3]}"
    build_sdl2_ttf "${dirs[4]}"
    build_sdl2_mixer "${dirs[5]}"
    build_sqlite3 "${dirs[6]}"
    build_pugixml "${dirs[7]}"
    echo "$want" >"$PREFIX/.stamp"
    say "web deps: ready in $PREFIX"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then web_deps; fi
