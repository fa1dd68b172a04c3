#!/usr/bin/env bash
# Starts and stops the local reference backend for run.sh. Sourced, not run.
#
#   zarvel_server_start BIN_DIR DATA_DIR   start zarvel-server with demo data over HTTPS
#   zarvel_server_stop                     stop it again
#   zarvel_server_print_accounts           print the demo accounts and their passwords
#
# Environment: ZARVEL_SERVER_PORT (default 8443; when unset and 8443 is taken a
# free port is used), ZARVEL_SERVER_PLAIN_HTTP=1 for plain HTTP on loopback,
# ZARVEL_SERVER_TZ and the demo account settings below.

ZARVEL_SERVER_SCRIPTS=${ZARVEL_SERVER_SCRIPTS:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)}

# Demo accounts; the server reads the same variables with the same defaults.
: "${ZARVEL_DEMO_ADMIN_EMAIL:=admin@zarvel.test}"
: "${ZARVEL_DEMO_ADMIN_PASSWORD:=zarvel-admin-2026}"
: "${ZARVEL_DEMO_MANAGER_EMAIL:=manager@zarvel.test}"
: "${ZARVEL_DEMO_MANAGER_PASSWORD:=zarvel-manager-2026}"
: "${ZARVEL_DEMO_USER_EMAIL:=visitor@zarvel.test}"
: "${ZARVEL_DEMO_USER_PASSWORD:=zarvel-visitor-2026}"
export ZARVEL_DEMO_ADMIN_EMAIL ZARVEL_DEMO_ADMIN_PASSWORD ZARVEL_DEMO_MANAGER_EMAIL \
       ZARVEL_DEMO_MANAGER_PASSWORD ZARVEL_DEMO_USER_EMAIL ZARVEL_DEMO_USER_PASSWORD

zarvel_server_print_accounts() {
    printf 'Demo accounts of the local server:\n'
    printf '  visitor  %s  password %s\n' "$ZARVEL_DEMO_USER_EMAIL" "$ZARVEL_DEMO_USER_PASSWORD"
    printf '  manager  %s  password %s\n' "$ZARVEL_DEMO_MANAGER_EMAIL" "$ZARVEL_DEMO_MANAGER_PASSWORD"
    printf '  admin    %s  password %s\n' "$ZARVEL_DEMO_ADMIN_EMAIL" "$ZARVEL_DEMO_ADMIN_PASSWORD"
}

# Launches one server process on PORT and waits for its "listening on" line.
# Sets ZARVEL_SERVER_PID and ZARVEL_SERVER_ADDRESS; fails when the process ends first.
_zarvel_server_launch() {
    local bin=$1 data=$2 port=$3 out="$2/server.out" i line
    local tls_args=(--tls-cert "$data/tls/server.pem" --tls-key "$data/tls/server.key")
    [ "${ZARVEL_SERVER_PLAIN_HTTP:-0}" = 1 ] && tls_args=(--plain-http)
    : > "$out"
    "$bin" --data "$data" --listen "127.0.0.1:$port" "${tls_args[@]}" --demo > "$out" 2>> "$data/server.log" &
    ZARVEL_SERVER_PID=$!
    for i in $(seq 1 300); do
        line=$(grep -m1 '^listening on ' "$out" 2>/dev/null)
        if [ -n "$line" ]; then
            ZARVEL_SERVER_ADDRESS=${line#listening on }
            return 0
        fi
        kill -0 "$ZARVEL_SERVER_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill "$ZARVEL_SERVER_PID" 2>/dev/null
    wait "$ZARVEL_SERVER_PID" 2>/dev/null
    unset ZARVEL_SERVER_PID
    return 1
}

zarvel_server_start() {
    local bin_dir=${1:?usage: zarvel_server_start BIN_DIR DATA_DIR} data=${2:?usage: zarvel_server_start BIN_DIR DATA_DIR}
    local bin="$bin_dir/zarvel-server" address
    [ -x "$bin" ] || { printf 'zarvel-server not found in %s\n' "$bin_dir" >&2; return 1; }
    mkdir -p "$data" && chmod 700 "$data"
    if [ "${ZARVEL_SERVER_PLAIN_HTTP:-0}" != 1 ]; then
        "$ZARVEL_SERVER_SCRIPTS/make-certs.sh" "$data/tls" || return 1
    fi
    if ! _zarvel_server_launch "$bin" "$data" "${ZARVEL_SERVER_PORT:-8443}"; then
        if [ -n "${ZARVEL_SERVER_PORT:-}" ] || ! _zarvel_server_launch "$bin" "$data" 0; then
            printf 'zarvel-server did not start; see %s\n' "$data/server.log" >&2
            return 1
        fi
    fi
    address=$ZARVEL_SERVER_ADDRESS
    export ZARVEL_API_BASE_URL="$address/api/v1"
    export ZARVEL_SITE_ROOT="$address/"
    if [ "${ZARVEL_SERVER_PLAIN_HTTP:-0}" = 1 ]; then
        unset ZARVEL_CA_FILE
    else
        export ZARVEL_CA_FILE="$data/tls/ca.pem"
    fi
    export ZARVEL_SERVER_PID
}

zarvel_server_stop() {
    [ -n "${ZARVEL_SERVER_PID:-}" ] || return 0
    kill -TERM "$ZARVEL_SERVER_PID" 2>/dev/null
    local i
    for i in $(seq 1 50); do
        kill -0 "$ZARVEL_SERVER_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$ZARVEL_SERVER_PID" 2>/dev/null
    unset ZARVEL_SERVER_PID
}
