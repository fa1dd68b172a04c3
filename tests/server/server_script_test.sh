#!/usr/bin/env bash
# scripts/server.sh as run.sh uses it: start with demo data over HTTPS, the
# exported settings reach the server with the local authority, the printed
# demo password signs in, stop ends the process, a restart reuses the certificates.
set -u
bin_dir=${1:?bin dir}
source_dir=${2:?source dir}
work=$(mktemp -d)
trap 'zarvel_server_stop 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export ZARVEL_SERVER_PORT=0 ZARVEL_DEMO_USER_PASSWORD=script-visitor-pass
source "$source_dir/scripts/server.sh"

zarvel_server_start "$bin_dir" "$work/data" || fail "start"
[[ $ZARVEL_API_BASE_URL == https://127.0.0.1:*/api/v1 ]] || fail "base url $ZARVEL_API_BASE_URL"
[[ $ZARVEL_SITE_ROOT == https://127.0.0.1:*/ ]] || fail "site root $ZARVEL_SITE_ROOT"
[ -f "$ZARVEL_CA_FILE" ] || fail "ca file"
pid=$ZARVEL_SERVER_PID
kill -0 "$pid" || fail "no process"

stations=$(curl -sf --cacert "$ZARVEL_CA_FILE" "$ZARVEL_API_BASE_URL/public/stations") || fail "stations over https"
[[ $stations == *'"success":true'* ]] || fail "stations reply"
zarvel_server_print_accounts | grep -q "visitor@zarvel.test  password script-visitor-pass" || fail "accounts"
login=$(curl -sf --cacert "$ZARVEL_CA_FILE" -H 'Content-Type: application/json' \
    -d '{"email":"visitor@zarvel.test","password":"script-visitor-pass"}' "$ZARVEL_API_BASE_URL/auth/login") || fail "login"
[[ $login == *'"token":"'* ]] || fail "login reply"

ca_before=$(sha256sum "$ZARVEL_CA_FILE")
zarvel_server_stop
wait "$pid" 2>/dev/null || true  # collected, so that a stopped server is gone
kill -0 "$pid" 2>/dev/null && fail "still running after stop"

zarvel_server_start "$bin_dir" "$work/data" || fail "restart"
[ "$(sha256sum "$ZARVEL_CA_FILE")" = "$ca_before" ] || fail "certificates were made again"
zarvel_server_stop
echo "server.sh: all checks passed"
