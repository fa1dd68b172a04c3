#!/usr/bin/env bash
# Qt for Windows, built here once per machine: qtbase from Debian's own source
# package (with the package's security patches and ours from windows-qt-patches/),
# cross-compiled with Debian's MinGW-w64 (posix thread model) and Debian's Qt host
# tools, plus simdjson from Debian's source and nlohmann's header, all in one
# prefix for the Windows build of the product.
#
#   scripts/windows-qt.sh        builds the prefix if needed; prints its path
#
# The prefix lives outside the clone, in ${XDG_CACHE_HOME:-~/.cache}/zarvel/,
# named by the Qt version and a digest of this script and its patches, so every
# tree on the machine shares it and a change to either builds a new one. A lock
# keeps two trees from building it at once: the second waits and reuses it.
# ZARVEL_JOBS bounds the build's parallel jobs. Progress goes to stderr, the
# build's own output to a log file beside the prefix.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
qt_version=6.4.2
log() { printf '[zarvel] %s\n' "$*" >&2; }

digest=$(cat "${BASH_SOURCE[0]}" "$here"/windows-qt-patches/*.patch | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zarvel
prefix=$cache/qt-$qt_version-mingw64-$digest
jobs=${ZARVEL_JOBS:-$(nproc)}

if [ -f "$prefix/.complete" ]; then
    printf '%s\n' "$prefix"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/qt-windows.lock"
if ! flock -n 9; then
    log "another tree is building Qt for Windows; waiting for it"
    flock 9
fi
if [ -f "$prefix/.complete" ]; then
    printf '%s\n' "$prefix"
    exit 0
fi

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-windres \
            /usr/lib/qt6/libexec/moc cmake ninja xz; do
    command -v "$tool" >/dev/null || { log "windows-qt.sh: $tool is missing"; exit 1; }
done

work=$cache/qt-$qt_version-mingw64-$digest.work
buildlog=$cache/qt-$qt_version-mingw64-$digest.log
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/src" "$prefix"
: >"$buildlog"
started=$(date +%s)

# --- sources: Debian's source packages through a private sources list, so the
# system's apt set-up is neither read for writing nor changed. The archive is the
# one this machine already uses for bookworm.
mapfile -t sites < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
                         'Identifier: Packages' 2>/dev/null |
                     awk '$2 ~ /^bookworm(-updates|-security)?$/ && $3 == "main" {print $1, $2}' | sort -u)
if [ ${#sites[@]} -eq 0 ]; then
    log "windows-qt.sh: no Debian bookworm archive in this machine's apt sources"
    exit 1
fi
for site in "${sites[@]}"; do
    printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s main\n' \
        ${site}
done >"$work/apt/sources.list"
apt_private=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
             -o Dir::State::Lists="$work/apt/lists" -o APT::Sandbox::User=root)
log "fetching the qt6-base and simdjson sources from Debian's archive"
apt-get "${apt_private[@]}" update >>"$buildlog" 2>&1
# apt checks every file against the signed index before it keeps it.
(cd "$work/src" && apt-get "${apt_private[@]}" source --download-only \
    "qt6-base=$qt_version+dfsg-10" simdjson=3.0.1-1 >>"$buildlog" 2>&1)

# --- the cross toolchain: the posix thread model (std::thread and std::mutex,
# which Qt and simdjson use), for Qt and for everything built against it.
cat >"$prefix/mingw64-posix.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

# --- qtbase
tar -xJf "$work/src/qt6-base_$qt_version+dfsg.orig.tar.xz" -C "$work/src"
tar -xJf "$work/src/qt6-base_$qt_version+dfsg-10.debian.tar.xz" -C "$work/src"
qtsrc=$work/src/qtbase-everywhere-src-$qt_version
# Debian's security fixes (the "cve" patches of its series); its packaging
# patches are for its own Linux build and stay out.
while read -r patch; do
    patch -d "$qtsrc" -p1 -s <"$work/src/debian/patches/$patch"
done < <(grep -E '^cve-' "$work/src/debian/patches/series")
for patch in "$here"/windows-qt-patches/*.patch; do
    patch -d "$qtsrc" -p1 -s <"$patch"
done

log "building Qt $qt_version for Windows ($jobs jobs; about 30 CPU-minutes, once per machine; log: $buildlog)"
mkdir -p "$work/qt-build"
(cd "$work/qt-build" &&
    "$qtsrc/configure" -prefix "$prefix" -release -shared \
        -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- -qt-host-path /usr \
        -nomake examples -nomake tests \
        -schannel -no-openssl -no-dbus -no-feature-sql -no-feature-tabletevent \
        -qt-zlib -qt-pcre -qt-harfbuzz -qt-freetype -qt-libpng -qt-libjpeg \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw64-posix.cmake" \
           -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >>"$buildlog" 2>&1 &&
    cmake --build . --parallel "$jobs" >>"$buildlog" 2>&1 &&
    cmake --install . >>"$buildlog" 2>&1) || {
    log "the Qt build failed; the end of $buildlog:"
    tail -n 30 "$buildlog" >&2
    exit 1
}

# --- simdjson: its one-file library, built as the project's Linux build uses it.
log "building simdjson for Windows"
tar -xzf "$work/src/simdjson_3.0.1.orig.tar.gz" -C "$work/src"
cmake -S "$work/src/simdjson-3.0.1" -B "$work/simdjson-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw64-posix.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DSIMDJSON_DEVELOPER_MODE=OFF \
    >>"$buildlog" 2>&1
cmake --build "$work/simdjson-build" --parallel "$jobs" >>"$buildlog" 2>&1
cmake --install "$work/simdjson-build" >>"$buildlog" 2>&1

# --- nlohmann/json: Debian's header and CMake package, as the Linux build has
# them; its package files find the header relative to themselves.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

rm -rf "$work"
elapsed=$(($(date +%s) - started))
log "Qt for Windows ready in $prefix ($((elapsed / 60)) min $((elapsed % 60)) s)"
printf 'wall_seconds=%s\n' "$elapsed" >"$prefix/.complete"
printf '%s\n' "$prefix"
