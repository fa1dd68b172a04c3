#!/usr/bin/env bash
# Runs Zarvel on its embedded default: starts the reference server with demo data
# on loopback HTTPS, points the app at it, and stops the server when the app exits.
# Without a display the app runs under Xvfb; a screenshot of the real window is
# saved to out/screenshots/ once the main tab is shown, and the script exits.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

zarvel_install_packages "${ZARVEL_APT_PACKAGES[@]}"
zarvel_fetch_fonts
zarvel_build build/release -DCMAKE_BUILD_TYPE=Release -DZARVEL_BUILD_TESTS=OFF -DZARVEL_BUILD_BENCH=OFF

bin="$PWD/build/release/bin"
data="$PWD/out/server-data"
source scripts/server.sh
zarvel_server_start "$bin" "$data"
trap 'zarvel_server_stop || true' EXIT
zarvel_server_print_accounts

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$bin/zarvel" "$@"
    exit 0
fi

# Headless: the real window under Xvfb, and a screenshot once the main tab is up.
mkdir -p out/screenshots
shot="$PWD/out/screenshots/home-main-$(date +%Y%m%d-%H%M%S).png"
export ZARVEL_SCREENSHOT="$shot"
export ZARVEL_SCREENSHOT_ROUTE=/home/main
zarvel_log "no display: running under Xvfb"
xvfb-run -a -s "-screen 0 1300x740x24" "$bin/zarvel" "$@"
if [ -f "$shot" ]; then
    zarvel_log "screenshot of the window saved to $shot"
else
    zarvel_log "no screenshot was taken"; exit 1
fi
