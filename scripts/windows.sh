#!/usr/bin/env bash
# The Windows build, cross-built here with MinGW-w64. Sourced after scripts/deps.sh.
#
#   zarvel_build_windows DIR        the product for Windows in DIR, and its
#                                   installable folder DIR/Zarvel (below)
#   zarvel_build_windows_host DIR   zarvel.exe alone, on the tests' stand-in
#                                   engine (tests/host_windows)
#
# DIR/Zarvel holds what a Windows user runs, nothing else: zarvel.exe and
# zarvel-booking-sync.exe, the engine DLL, data\app.so and data\app_background.so
# with the fonts, exactly the Qt DLLs and plugins they load, and the MinGW
# runtime, stripped. Qt for Windows comes from scripts/windows-qt.sh (built once
# per machine into the user's cache).

ZARVEL_ROOT=${ZARVEL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

# The cross compiler, Wine with an X server for the tests that run the result,
# and xdotool, which types into the window there.
ZARVEL_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-win32 mingw-w64-tools
                         wine wine64 xvfb xdotool xz-utils)

# The Qt plugins the programs load: the window system, the style, TLS through
# Schannel and the picture formats of the backend's images (PNG is built in).
ZARVEL_WINDOWS_QT_PLUGINS=(platforms/qwindows styles/qwindowsvistastyle tls/qschannelbackend
                           imageformats/qjpeg imageformats/qgif imageformats/qico)

zarvel_build_windows() {
    local out=${1:?usage: zarvel_build_windows DIR} qt
    zarvel_install_packages "${ZARVEL_WINDOWS_PACKAGES[@]}" || return 1
    qt=$("$ZARVEL_ROOT/scripts/windows-qt.sh") || return 1
    if [ ! -f "$out/build.ninja" ]; then
        cmake -S "$ZARVEL_ROOT" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DZARVEL_WINDOWS_QT_PREFIX="$qt" -DZARVEL_FONT_DIR="$ZARVEL_ROOT/.cache/fonts" \
            -DZARVEL_BUILD_SERVER=OFF -DZARVEL_BUILD_BENCH=ON -DZARVEL_BUILD_TESTS=ON \
            >/dev/null || return 1
    fi
    cmake --build "$out" -j "$(zarvel_jobs)" --target zarvel zarvel-booking-sync app \
        app_background zarvel_windows_tests bench-wine-bare-window || return 1
    zarvel_windows_folder "$out" "$qt"
}

# The DLLs a Windows binary imports, one name a line, lower case.
_zarvel_dll_imports() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'
}

# Copies what a user needs from the build DIR into DIR/Zarvel: the programs, the
# module folder, the plugins, then every DLL any of them imports that is Qt's or
# MinGW's (the system's own DLLs stay out), found by following the imports.
zarvel_windows_folder() {
    local out=$1 qt=$2 folder="$1/Zarvel" bin="$1/bin" plugin dll file
    local runtime_dirs=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
    rm -rf "$folder" && mkdir -p "$folder/data"
    cp "$bin/zarvel.exe" "$bin/zarvel-booking-sync.exe" "$bin/zarvel_engine.dll" "$folder/"
    cp "$bin/data/app.so" "$bin/data/app_background.so" "$folder/data/"
    # The fonts without the fetch's marker file.
    mkdir -p "$folder/data/fonts" && cp "$bin/data/fonts/"*.[ot]tf "$folder/data/fonts/"
    for plugin in "${ZARVEL_WINDOWS_QT_PLUGINS[@]}"; do
        mkdir -p "$folder/$(dirname "$plugin")"
        cp "$qt/plugins/$plugin.dll" "$folder/$plugin.dll" || return 1
    done
    # Follow the imports until nothing new turns up.
    local queue=() seen=" "
    mapfile -t queue < <(find "$folder" -name '*.exe' -o -name '*.dll' -o -name '*.so')
    while [ ${#queue[@]} -gt 0 ]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        for dll in $(_zarvel_dll_imports "$file"); do
            case "$seen" in *" $dll "*) continue ;; esac
            seen="$seen$dll "
            local found=""
            for dir in "$qt/bin" "${runtime_dirs[@]}"; do
                found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
                [ -n "$found" ] && break
            done
            [ -z "$found" ] && continue  # Windows' own
            cp "$found" "$folder/$(basename "$found")"
            queue+=("$folder/$(basename "$found")")
        done
    done
    # Debian's MinGW runtime comes with its debugging symbols (libstdc++ 24 MB).
    find "$folder" \( -name '*.dll' -o -name '*.exe' -o -name '*.so' \) \
        -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    zarvel_log "Windows folder: $folder ($(du -sh "$folder" | cut -f1))"
}

# Configures (once) and builds zarvel.exe with the stand-in engine DLL into
# OUT_DIR; the programs land in OUT_DIR/bin. Quick when up to date.
zarvel_build_windows_host() {
    local out=$1
    if [ -z "$out" ]; then
        printf '[zarvel] usage: zarvel_build_windows_host OUT_DIR\n' >&2
        return 1
    fi
    zarvel_install_packages "${ZARVEL_WINDOWS_PACKAGES[@]}" || return 1
    if [ ! -f "$out/build.ninja" ]; then
        cmake -S "$ZARVEL_ROOT/src/host/windows" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$ZARVEL_ROOT/cmake/toolchain-mingw64.cmake" \
            -DZARVEL_WIN_STAND_IN_ENGINE="$ZARVEL_ROOT/tests/host_windows/stand_in_engine" \
            >/dev/null || return 1
    fi
    cmake --build "$out" -j "$(zarvel_jobs)"
}

# Run as a program, it makes the Windows folder in one command:
#   scripts/windows.sh [DIR]        (default build/windows; the folder is DIR/Zarvel)
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    source "$ZARVEL_ROOT/scripts/deps.sh"
    zarvel_install_packages "${ZARVEL_APT_PACKAGES[@]}"
    zarvel_fetch_fonts
    zarvel_build_windows "${1:-$ZARVEL_ROOT/build/windows}"
fi
