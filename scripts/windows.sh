#!/usr/bin/env bash
# The Windows host, cross-built with MinGW-w64 for the tests under Wine.
# Sourced after scripts/deps.sh.

ZARVEL_ROOT=${ZARVEL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

# Configures (once) and builds zarvel.exe with the stand-in engine DLL into
# OUT_DIR; the programs land in OUT_DIR/bin. Quick when up to date.
zarvel_build_windows_host() {
    local out=$1
    if [ -z "$out" ]; then
        printf '[zarvel] usage: zarvel_build_windows_host OUT_DIR\n' >&2
        return 1
    fi
    # The cross compiler, and Wine with an X server for the tests that run the result.
    zarvel_install_packages g++-mingw-w64-x86-64 wine wine64 xvfb || return 1
    if [ ! -f "$out/build.ninja" ]; then
        cmake -S "$ZARVEL_ROOT/src/host/windows" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$ZARVEL_ROOT/cmake/toolchain-mingw64.cmake" \
            -DZARVEL_WIN_STAND_IN_ENGINE="$ZARVEL_ROOT/tests/host_windows/stand_in_engine" \
            >/dev/null || return 1
    fi
    cmake --build "$out" -j "$(zarvel_jobs)"
}
