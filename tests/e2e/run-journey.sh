#!/usr/bin/env bash
# Sets the stage for the journey and runs it: an Xvfb display, the accessibility
# bus on the private session bus that with-notifications.sh gives us (with its
# unlocked keyring and test notification service), the reference server with its
# demo data, and the real zarvel window. journey.py then drives the window
# through AT-SPI alone.
#   run-journey.sh BIN_DIR ARTEFACT_DIR
set -euo pipefail
bin=${1:?usage: run-journey.sh BIN_DIR ARTEFACT_DIR}
artefacts=${2:?usage: run-journey.sh BIN_DIR ARTEFACT_DIR}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${ZARVEL_TEST_HOME:?needs the private session of with-notifications.sh}/e2e
mkdir -p "$work" "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/*.log "$artefacts"/*.txt "$artefacts"/*.json

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    zarvel_server_stop 2>/dev/null || true
    cp "$work"/*.log "$artefacts"/ 2>/dev/null || true
}
trap cleanup EXIT

fail() { printf 'journey set-up failed: %s\n' "$*" >&2; exit 1; }

# Waits until a command succeeds (every 0.1 s, for at most $1 seconds).
wait_for() {
    local seconds=$1 i; shift
    for i in $(seq 1 $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

bus_has() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# A display of our own: Xvfb picks a free number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1300x740x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
wait_for 60 test -s "$work/display" || fail "Xvfb did not start (see xvfb.log)"
export DISPLAY=":$(head -n1 "$work/display")"

# The accessibility bus and its registry, as a desktop session starts them.
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$work/at-spi.log" 2>&1 &
pids+=($!)
wait_for 60 bus_has org.a11y.Bus || fail "the accessibility bus did not start (see at-spi.log)"

# The reference server with its demo data; a free port, since tests run side by side.
source "$root/scripts/server.sh"
ZARVEL_SERVER_PORT=0 zarvel_server_start "$bin" "$work/server" || fail "the reference server did not start"

# The real program on the real display, with the toolkit's bridge to AT-SPI on.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$bin/zarvel" > "$work/zarvel.log" 2>&1 &
app=$!
pids+=("$app")

printf 'journey screenshots: %s\n' "$artefacts"
status=0
/usr/bin/python3 "$here/journey.py" --bin "$bin" --artefacts "$artefacts" --app-pid "$app" \
    --notify-log "${ZARVEL_TEST_NOTIFY_LOG:?needs the test notification service}" || status=$?
if [ $status -ne 0 ]; then
    printf -- '--- zarvel output (last lines) ---\n' >&2
    tail -n 40 "$work/zarvel.log" >&2 || true
fi
exit $status
