#!/usr/bin/env bash
# The reference server's benchmark from a fresh checkout: installs what only it
# needs (nginx as the outside floor, wrk, testssl.sh), builds the release tree's
# server targets and runs the benchmark; with --testssl, scans a fresh server's
# TLS with Debian's testssl.sh instead.
#
#   bench/server/run.sh [--testssl] [BENCH ARGS...]    e.g. --runs 11 --threads 4,32
#   bench/server/run.sh --wrk                           wrk's view of the feed, 4 and 32 connections
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/deps.sh"

mode=bench
case "${1:-}" in
    --testssl) mode=testssl; shift ;;
    --wrk) mode=wrk; shift ;;
esac

# Installing nginx must not leave a system nginx running on port 80.
install_bench_packages() {
    local guard=/usr/sbin/policy-rc.d made=0
    if [ "$(id -u)" -eq 0 ] && [ ! -e "$guard" ] &&
        [ -n "$(zarvel_missing_packages "${ZARVEL_APT_BENCH_SERVER_PACKAGES[@]}")" ]; then
        printf '#!/bin/sh\nexit 101\n' > "$guard" && chmod 755 "$guard" && made=1
    fi
    local rc=0
    zarvel_install_packages "${ZARVEL_APT_PACKAGES[@]}" "${ZARVEL_APT_BENCH_SERVER_PACKAGES[@]}" || rc=$?
    [ "$made" = 1 ] && rm -f "$guard"
    return $rc
}
install_bench_packages
zarvel_fetch_fonts

build="$ZARVEL_ROOT/build/release"
cmake -S "$ZARVEL_ROOT" -B "$build" -G Ninja -DZARVEL_FONT_DIR="$ZARVEL_CACHE/fonts" \
    -DCMAKE_BUILD_TYPE=Release -DZARVEL_BUILD_BENCH=ON -DZARVEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(zarvel_jobs)" --target zarvel-server zarvel_server_bench \
    zarvel_server_bench_host >/dev/null

if [ "$mode" = bench ]; then
    exec "$build/bin/zarvel_server_bench" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
"$ZARVEL_ROOT/scripts/make-certs.sh" "$work/tls"
"$build/bin/zarvel_server_bench_host" --data "$work/data" --listen 127.0.0.1:0 --demo \
    --tls-cert "$work/tls/server.pem" --tls-key "$work/tls/server.key" > "$work/out" &
pid=$!
for _ in $(seq 100); do grep -q '^listening on' "$work/out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^listening on https:\/\/127.0.0.1:\([0-9]*\)$/\1/p' "$work/out")
[ -n "$port" ] || { zarvel_log "the server did not start"; exit 1; }

if [ "$mode" = testssl ]; then
    # The documented scan (server/README.md).
    testssl --quiet --color 0 --warnings off --add-ca "$work/tls/ca.pem" "127.0.0.1:$port"
else
    feed="https://127.0.0.1:$port/api/v1/public/app-properties?type=all&limit=60"
    for connections in 4 32; do
        zarvel_log "wrk, $connections connections, 10 s: the feed, then the fixed reply of its size"
        wrk -t 4 -c "$connections" -d 10s --latency "$feed"
        bytes=$(curl -s --cacert "$work/tls/ca.pem" "$feed" | wc -c)
        wrk -t 4 -c "$connections" -d 10s --latency \
            "https://127.0.0.1:$port/bench/fixed-reply?bytes=$bytes"
    done
fi
