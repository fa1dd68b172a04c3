#!/bin/sh
# Runs a command on a private D-Bus session with an unlocked keyring (through
# tests/support/with-keyring.sh) and, unless --no-service is given, the test
# notification service. The command finds the service's log in
# ZARVEL_TEST_NOTIFY_LOG (unset with --no-service).
#   with-notifications.sh [--no-service] COMMAND [ARGS...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
support="$here/../../support"
if [ "${1:-}" = "--no-service" ]; then
    shift
    exec "$support/with-keyring.sh" "$@"
fi
exec "$support/with-keyring.sh" sh -c '
    set -eu
    server=$1; shift
    log="$ZARVEL_TEST_HOME/notifications.jsonl"
    : > "$log"
    /usr/bin/python3 "$server" "$log" &
    pid=$!
    i=0
    while [ ! -e "$log.ready" ]; do
        i=$((i + 1))
        if [ $i -gt 600 ] || ! kill -0 $pid 2>/dev/null; then
            echo "with-notifications.sh: the notification service did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    export ZARVEL_TEST_NOTIFY_LOG="$log"
    status=0
    "$@" || status=$?
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    exit $status' sh "$here/notification_server.py" "$@"
