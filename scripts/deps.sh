#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: Debian packages, pinned fonts, configure and build.
# Sourced, not run. Everything it fetches goes under .cache/ (ignored by git).

ZARVEL_ROOT=${ZARVEL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
ZARVEL_CACHE="$ZARVEL_ROOT/.cache"

# Packages the build, the app and the tests need on Debian 12.
ZARVEL_APT_PACKAGES=(
    build-essential cmake ninja-build pkg-config git curl ca-certificates openssl
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev qt6-image-formats-plugins
    qt6-translations-l10n qt6-l10n-tools libqt6svg6 qtkeychain-qt6-dev libsecret-1-0
    nlohmann-json3-dev libsimdjson-dev libcpp-httplib-dev libsqlite3-dev sqlite3 libsodium-dev libssl-dev zlib1g-dev
    libboost1.81-dev libpwquality-dev cracklib-runtime
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth dbus gnome-keyring python3 python3-dbus python3-gi woff2
)
# Extra packages only the test run needs: the Windows build is cross-built with
# MinGW-w64 (both thread models: posix for Qt and the product, win32 for the
# host's stand-in build) and run under Wine, typed into with xdotool (xwd from x11-apps
# shows where the typing lands); the sources'
# format is checked with Debian's clang-format; the fuzz targets are built with
# clang and its libFuzzer runtime; the end-to-end journey drives the real window
# through the accessibility bus (at-spi2-core) from Python, and a second one is
# heard through Orca (its speech written out by speech-dispatcher, with
# espeak-ng's Arabic voice and a locale compiled from Debian's locales); the Debian package is
# checked by Debian's own tools (lintian, the validators of desktop entries and
# AppStream metadata, systemd's unit checker).
ZARVEL_APT_TEST_PACKAGES=(g++-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-win32 mingw-w64-tools
                          wine wine64 xdotool x11-apps xz-utils clang-format clang libclang-rt-14-dev
                          at-spi2-core python3-pyatspi gir1.2-atspi-2.0
                          orca speech-dispatcher espeak-ng locales
                          lintian desktop-file-utils appstream systemd)
# What scripts/package-deb.sh packs the release build with, and what
# scripts/package-msi.sh makes and reads the Windows installer with (wixl, msiinfo).
ZARVEL_APT_DEB_PACKAGES=(dpkg-dev debhelper wixl msitools)

# What only the reference server's benchmark and its documented TLS scan use
# (bench/server/run.sh installs them): nginx as the outside floor, wrk as a
# second load generator, testssl.sh.
ZARVEL_APT_BENCH_SERVER_PACKAGES=(nginx-light wrk testssl.sh)

# Pinned font packages from the npm registry, with the sha256 of their tarballs.
CAIRO_PKG="@expo-google-fonts/cairo@0.4.2"
CAIRO_SHA256=afa72a963e1d35be3e892a45d0bec1eb37be0bc24b8c8fc2f4b9571841a6f3da
ICONS_PKG="@material-design-icons/font@0.14.15"
ICONS_SHA256=66033770b8f3f3d762533f948270bb92f2d1e64975a85ae3b627ac1ffa618527

zarvel_log() { printf '[zarvel] %s\n' "$*" >&2; }

# Parallel jobs for builds and test runs: every core, unless ZARVEL_JOBS says
# otherwise (several trees building side by side on one machine).
zarvel_jobs() { printf '%s\n' "${ZARVEL_JOBS:-$(nproc)}"; }

zarvel_missing_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] || printf '%s\n' "${missing[@]}"
}

zarvel_install_packages() {
    local missing
    mapfile -t missing < <(zarvel_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        zarvel_log "missing Debian packages; install them with:"
        printf '    sudo apt-get install -y %s\n' "${missing[*]}" >&2
        return 1
    fi
    zarvel_log "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Fetches one npm tarball at a pinned version and checks it against its sha256.
zarvel_fetch_npm() {
    local spec=$1 sum=$2 dest=$3
    local tgz
    mkdir -p "$dest"
    tgz=$(ls "$dest"/*.tgz 2>/dev/null | head -n1)
    if [ -z "$tgz" ]; then
        (cd "$dest" && npm pack --silent "$spec" >/dev/null 2>&1) || { zarvel_log "cannot fetch $spec"; return 1; }
        tgz=$(ls "$dest"/*.tgz | head -n1)
    fi
    if ! echo "$sum  $tgz" | sha256sum -c --status; then
        zarvel_log "checksum mismatch for $spec"; rm -f "$tgz"; return 1
    fi
    [ -d "$dest/package" ] || tar xzf "$tgz" -C "$dest"
}

# Cairo 400/600/700 and the Material icon fonts into .cache/fonts. The icon
# fonts come compressed (WOFF2); they are unpacked once here, so that the app
# does not decompress them on every start.
zarvel_fetch_fonts() {
    local out="$ZARVEL_CACHE/fonts" marker=".complete-unpacked"
    if [ -f "$out/$marker" ]; then return 0; fi
    command -v npm >/dev/null || zarvel_install_packages npm || return 1
    zarvel_fetch_npm "$CAIRO_PKG" "$CAIRO_SHA256" "$ZARVEL_CACHE/npm/cairo" || return 1
    zarvel_fetch_npm "$ICONS_PKG" "$ICONS_SHA256" "$ZARVEL_CACHE/npm/icons" || return 1
    rm -rf "$out" && mkdir -p "$out"
    cp "$ZARVEL_CACHE/npm/cairo/package/400Regular/Cairo_400Regular.ttf" \
       "$ZARVEL_CACHE/npm/cairo/package/600SemiBold/Cairo_600SemiBold.ttf" \
       "$ZARVEL_CACHE/npm/cairo/package/700Bold/Cairo_700Bold.ttf" \
       "$ZARVEL_CACHE/npm/icons/package/material-icons.woff2" \
       "$ZARVEL_CACHE/npm/icons/package/material-icons-outlined.woff2" "$out/"
    # Where the unpacker cannot be had (Git Bash on Windows), the compressed files
    # stay: the app reads both forms.
    if command -v woff2_decompress >/dev/null || zarvel_install_packages woff2; then
        local packed font
        for packed in "$out"/*.woff2; do
            woff2_decompress "$packed" >/dev/null || { zarvel_log "cannot unpack $packed"; return 1; }
            rm "$packed"
        done
        # The unpacker names every font .ttf; one with PostScript outlines (the
        # outlined icons) is OpenType and named .otf, as font tools expect.
        for font in "$out"/*.ttf; do
            [ "$(head -c 4 "$font" | tr -d '\0')" != OTTO ] || mv "$font" "${font%.ttf}.otf"
        done
    else
        zarvel_log "woff2_decompress is not at hand: the icon fonts stay compressed (a slower start)"
    fi
    touch "$out/$marker"
}

# Configures and builds one build tree. $1 = build dir, rest = extra cmake args.
zarvel_build() {
    local dir=$1; shift
    cmake -S "$ZARVEL_ROOT" -B "$dir" -G Ninja -DZARVEL_FONT_DIR="$ZARVEL_CACHE/fonts" "$@" >/dev/null || return 1
    cmake --build "$dir" -j "$(zarvel_jobs)"
}

# Checks every C and C++ file of the tree (tracked, or new and not ignored)
# against the repository's .clang-format; lists those that differ and fails.
zarvel_check_format() {
    local files=() differ=() f
    while IFS= read -r f; do
        [ -f "$ZARVEL_ROOT/$f" ] && files+=("$f")
    done < <(cd "$ZARVEL_ROOT" && git ls-files --cached --others --exclude-standard \
                 -- '*.c' '*.cpp' '*.h' '*.hpp')
    [ ${#files[@]} -eq 0 ] && return 0
    # One run over all files; it names each file that differs in its first complaint.
    mapfile -t differ < <(cd "$ZARVEL_ROOT" &&
        clang-format --style=file --dry-run --ferror-limit=1 "${files[@]}" 2>&1 |
        sed -n 's/^\(.*\):[0-9]*:[0-9]*: [a-z]*: code should be clang-formatted.*/\1/p' | sort -u)
    [ ${#differ[@]} -eq 0 ] && return 0
    zarvel_log "${#differ[@]} file(s) differ from .clang-format; fix them with:"
    printf '    clang-format -i %s\n' "${differ[@]}" >&2
    return 1
}
