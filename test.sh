#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer) and runs every test through CTest on the offscreen
# platform; builds the Debian package and the Windows installer and checks
# them; then builds the fuzz targets with clang (build/fuzz) and runs each for a
# bounded time
# (ZARVEL_FUZZ_SECONDS per target, default 20; 0 skips the step). The Windows
# build is made first (build/windows; its folder build/windows/Zarvel) and tested
# under Wine among the tests. Installs what it needs on a fresh Debian 12 machine.
# Exit status is non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

zarvel_install_packages "${ZARVEL_APT_PACKAGES[@]}" "${ZARVEL_APT_TEST_PACKAGES[@]}" \
    "${ZARVEL_APT_DEB_PACKAGES[@]}"
zarvel_log "checking the format"
zarvel_check_format
python3 scripts/check_raw_numbers.py .  # sizes, opacities and times in screens and widgets are named
python3 scripts/check_translations.py .  # every text translated, translations/ in step with lupdate
zarvel_fetch_fonts

build=build/test
extra=()
# Windows, cross-built here with MinGW-w64 and run under Wine by the tests: the
# product on Qt for Windows (built once per machine by scripts/windows-qt.sh,
# about 30 CPU-minutes the first time), with its test programs; and zarvel.exe
# on the stand-in engine for the host's own tests.
source scripts/windows.sh
zarvel_log "building the Windows build in build/windows"
zarvel_build_windows "$PWD/build/windows"
zarvel_build_windows_host "$PWD/build/win"
extra+=(-DZARVEL_WINDOWS_BUILD_DIR="$PWD/build/windows" -DZARVEL_WIN_BUILD_DIR="$PWD/build/win")

zarvel_log "building $build"
# Warnings are errors here; the test programs link shared builds of the toolkit and
# the app core instead of a copy each.
zarvel_build "$build" -DCMAKE_BUILD_TYPE=Debug -DZARVEL_SANITIZE=ON -DZARVEL_BUILD_BENCH=OFF \
    -DZARVEL_WERROR=ON -DZARVEL_SHARED_LIBS=ON "${extra[@]}"

# The sanitizer options (leak detection and its suppressions included) are part
# of each test's set-up (cmake/ZarvelTesting.cmake), so plain ctest runs the same.
export QT_QPA_PLATFORM=offscreen
export ZARVEL_ANIMATIONS=0
zarvel_log "running the tests"
ctest --test-dir "$build" --output-on-failure -j "$(zarvel_jobs)" --timeout 600

# The Debian package, from its own release tree, checked by Debian's tools and,
# as root, installed, used and purged (tests/packaging/deb_test.sh). Not a CTest
# entry: installing changes the machine, so it runs once, after the suite.
zarvel_log "building and checking the Debian package"
deb=$(scripts/package-deb.sh)
tests/packaging/deb_test.sh "$deb" "$build/bin" "$build/deb-test"

# The Windows installer, packed by wixl from the Windows folder, read by msiinfo
# and, under Wine in a prefix of its own, installed, started, upgraded and
# removed (tests/packaging/msi_test.py; skipped with a line saying why without Wine).
zarvel_log "building and checking the Windows installer"
msi=$(scripts/package-msi.sh build/windows)
python3 tests/packaging/msi_test.py "$msi" build/windows "$build/bin/zarvel-server" \
    "$build/msi-artefacts"

fuzz_seconds=${ZARVEL_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" != 0 ]; then
    zarvel_log "building the fuzz targets in build/fuzz"
    zarvel_build build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=Debug -DZARVEL_FUZZ=ON
    zarvel_log "fuzzing each target for $fuzz_seconds s"
    fuzz/run.sh --seconds "$fuzz_seconds" build/fuzz
fi
