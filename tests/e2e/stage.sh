#!/usr/bin/env bash
# The stage both journeys play on, sourced by their run scripts: an Xvfb display,
# the accessibility bus on the private session bus that with-notifications.sh
# gives us (with its unlocked keyring and test notification service), the
# reference server with its demo data, and the real zarvel window.
#   stage_begin WORK_DIR      the display, the accessibility bus, the server
#   stage_app BIN_DIR LOG     the program, started in the background ($stage_app_pid)
# Every process started is ended on exit, and its logs copied to $stage_artefacts.

# The journey runs in a process group of its own (the script re-runs itself as
# the leader of a new session), so that the clean-up ends every process it
# started, with whatever those started in turn, on a failure too.
if [ "$(ps -o pgid= -p $$ | tr -d ' ')" != "$$" ]; then
    exec setsid --wait "$BASH" "$0" "$@"
fi

stage_pids=()
stage_cleanup() {
    local pid left
    trap '' TERM
    for pid in "${stage_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${stage_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    zarvel_server_stop 2>/dev/null || true
    # What is left of the group (a daemon's helpers, a module of the speech
    # server): asked to end, then made to.
    kill -TERM -- -$$ 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        pgrep -g $$ > "$stage_work/left.pids" || true
        left=$(grep -vx "$$" "$stage_work/left.pids" || true)
        [ -n "$left" ] || break
        sleep 0.2
    done
    # shellcheck disable=SC2086 # one id a word
    [ -z "$left" ] || kill -KILL $left 2>/dev/null || true
    cp "$stage_work"/*.log "$stage_artefacts"/ 2>/dev/null || true
}

# A hard limit on the whole run (set-up included): past it the group ends, and
# the clean-up above still runs.
stage_limit() {
    local seconds=$1
    ( sleep "$seconds"; printf 'the journey ran out of its %s s\n' "$seconds" >&2
      kill -TERM -- -$$ ) &
    stage_pids+=($!)
}

stage_fail() { printf 'journey set-up failed: %s\n' "$*" >&2; exit 1; }

# Waits until a command succeeds (every 0.1 s, for at most $1 seconds).
stage_wait_for() {
    local seconds=$1 i; shift
    for i in $(seq 1 $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

stage_bus_has() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

stage_begin() {
    stage_work=$1
    mkdir -p "$stage_work" "$stage_artefacts"
    trap stage_cleanup EXIT

    # A display of our own: Xvfb picks a free number and writes it to the file.
    Xvfb -displayfd 3 -screen 0 1300x740x24 -nolisten tcp 3> "$stage_work/display" \
        2> "$stage_work/xvfb.log" &
    stage_pids+=($!)
    stage_wait_for 60 test -s "$stage_work/display" || stage_fail "Xvfb did not start (see xvfb.log)"
    export DISPLAY=":$(head -n1 "$stage_work/display")"

    # The accessibility bus and its registry, as a desktop session starts them.
    /usr/libexec/at-spi-bus-launcher --launch-immediately > "$stage_work/at-spi.log" 2>&1 &
    stage_pids+=($!)
    stage_wait_for 60 stage_bus_has org.a11y.Bus ||
        stage_fail "the accessibility bus did not start (see at-spi.log)"

    # The reference server with its demo data; a free port, since tests run side by side.
    source "$stage_root/scripts/server.sh"
    ZARVEL_SERVER_PORT=0 zarvel_server_start "$stage_bin" "$stage_work/server" ||
        stage_fail "the reference server did not start"
}

# The real program on the real display, with the toolkit's bridge to AT-SPI on.
stage_app() {
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
        "$stage_bin/zarvel" > "$stage_work/zarvel.log" 2>&1 &
    stage_app_pid=$!
    stage_pids+=("$stage_app_pid")
}

stage_app_output() {
    printf -- '--- zarvel output (last lines) ---\n' >&2
    tail -n 40 "$stage_work/zarvel.log" >&2 || true
}
