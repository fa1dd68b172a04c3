#!/usr/bin/env bash
# The Debian package, checked by Debian's own tools and then used as a user
# would: installed with dpkg, started from /usr/bin, and purged.
#   deb_test.sh DEB TEST_BIN_DIR ARTEFACT_DIR
# TEST_BIN_DIR is the test build's bin/: the reference server and the screen
# grabber of the end-to-end journey come from there, everything of the product
# from the package.
#  1. lintian: no error and no warning (informational tags are shown);
#     desktop-file-validate and appstreamcli validate-tree: nothing to report.
#  2. As root only (otherwise skipped, with a line saying so): dpkg -i;
#     systemd-analyze verify on the installed units; the end-to-end journey
#     against the installed zarvel and zarvel-booking-sync; zarvel-booking-sync
#     by name from the PATH; dpkg --purge, after which no file of the package
#     is left and nothing new is found under /usr, /etc, /opt,
#     /var/lib/dpkg/info or /var/lib/systemd.
set -euo pipefail
deb=$(realpath "${1:?usage: deb_test.sh DEB TEST_BIN_DIR ARTEFACT_DIR}")
test_bin=$(realpath "${2:?usage: deb_test.sh DEB TEST_BIN_DIR ARTEFACT_DIR}")
artefacts=${3:?usage: deb_test.sh DEB TEST_BIN_DIR ARTEFACT_DIR}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/deps.sh"
rm -rf "$artefacts" && mkdir -p "$artefacts"
artefacts=$(realpath "$artefacts")
work=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-deb-test.XXXXXX")
installed=0
cleanup() {
    if [ "$installed" = 1 ]; then
        zarvel_log "purging the package after a failure"
        dpkg --purge zarvel >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { zarvel_log "deb test: $*"; exit 1; }
say() { zarvel_log "deb test: $*"; }

# ---- 1. Debian's checkers ----------------------------------------------------

say "lintian $(basename "$deb")"
status=0
lintian --display-info --fail-on error,warning "$deb" > "$work/lintian.txt" 2>&1 || status=$?
# As root, lintian says so first; that line is about this machine, not the package.
grep -v 'running with root privileges' "$work/lintian.txt" > "$artefacts/lintian.txt" || true
cat "$artefacts/lintian.txt"
[ $status = 0 ] || fail "lintian found errors or warnings (above)"

dpkg-deb -x "$deb" "$work/tree"
desktop="$work/tree/usr/share/applications/zarvel.desktop"
say "desktop-file-validate"
[ -f "$desktop" ] || fail "the package has no usr/share/applications/zarvel.desktop"
desktop-file-validate "$desktop" > "$artefacts/desktop-file-validate.txt" 2>&1 || true
if [ -s "$artefacts/desktop-file-validate.txt" ]; then
    cat "$artefacts/desktop-file-validate.txt" >&2
    fail "desktop-file-validate has something to say about zarvel.desktop"
fi
say "appstreamcli validate-tree"
# --no-net: the screenshots' addresses are where the site will serve them;
# the validator is not to fetch them. --strict fails on anything but the
# pedantic hints, which are shown.
if ! appstreamcli validate-tree --no-net --strict --pedantic "$work/tree" \
        > "$artefacts/appstreamcli.txt" 2>&1; then
    cat "$artefacts/appstreamcli.txt" >&2
    fail "appstreamcli does not accept the metadata"
fi
cat "$artefacts/appstreamcli.txt"

# ---- 2. install, use, purge --------------------------------------------------

if [ "$(id -u)" -ne 0 ]; then
    say "SKIPPED: installing the package needs root (dpkg -i); the checks above passed"
    exit 0
fi
# Test runs of several trees on one machine take turns; each installs and
# removes the same package.
exec 9> /var/lock/zarvel-deb-test.lock
flock 9
state=$(dpkg-query -W -f='${Status}' zarvel 2>/dev/null || true)
if [ -n "$state" ] && [ "$state" != "unknown ok not-installed" ]; then
    say "SKIPPED: zarvel is already on this machine ($state); the test leaves it alone"
    exit 0
fi

# dpkg installs nothing else: what the package depends on is put in place first.
mapfile -t needs < <(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/|.*//; s/(.*)//; s/ //g')
zarvel_install_packages "${needs[@]}"

# Waits out another dpkg or apt run on the machine (each takes dpkg's lock).
dpkg_retrying() {
    local i out
    for i in $(seq 1 60); do
        if out=$(dpkg "$@" 2>&1); then printf '%s\n' "$out"; return 0; fi
        grep -q 'lock' <<< "$out" || { printf '%s\n' "$out" >&2; return 1; }
        sleep 5
    done
    printf '%s\n' "$out" >&2
    return 1
}

snapshot() {
    find /usr /etc /opt /var/lib/dpkg/info /var/lib/systemd -xdev 2>/dev/null | LC_ALL=C sort
}
snapshot > "$work/before.txt"

say "dpkg -i"
installed=1
dpkg_retrying -i "$deb" > "$artefacts/dpkg-install.txt"
dpkg -L zarvel | grep -vx '/\.' | LC_ALL=C sort > "$artefacts/installed-files.txt"
for program in zarvel zarvel-booking-sync; do
    [ "$(command -v "$program")" = "/usr/bin/$program" ] ||
        fail "$program is not /usr/bin/$program on the PATH ($(command -v "$program" || echo none))"
    [ "$(readlink -f "/usr/bin/$program")" = "/usr/lib/zarvel/$program" ] ||
        fail "/usr/bin/$program does not lead to /usr/lib/zarvel/$program"
done

# The units parse, their program is there and their manual page is installed.
say "systemd-analyze verify"
systemd-analyze verify /usr/lib/systemd/user/zarvel-booking-sync.timer \
    /usr/lib/systemd/user/zarvel-booking-sync.service || fail "systemd-analyze rejects the units"

# The journey of the build tree, with the installed programs in its programs'
# place (links to /usr/bin, so that each finds its data through the link as
# from a menu or a shell) and the test build's server and grabber beside them.
mkdir -p "$work/programs"
ln -s /usr/bin/zarvel /usr/bin/zarvel-booking-sync "$work/programs/"
ln -s "$test_bin/zarvel-server" "$test_bin/zarvel-e2e-grab" "$work/programs/"
say "the end-to-end journey against the installed programs"
if ! TZ=Africa/Cairo ZARVEL_SERVER_TZ=Africa/Cairo ZARVEL_ANIMATIONS=0 \
        "$root/tests/app/sync/with-notifications.sh" \
        bash "$root/tests/e2e/run-journey.sh" "$work/programs" "$artefacts/journey"; then
    fail "the journey failed against the installed programs (see $artefacts/journey)"
fi

# By name from the PATH, as a scheduler runs it, on a machine where nobody has
# signed in yet: the runner finds its module beside its real file and has
# nothing to do.
say "zarvel-booking-sync from the PATH"
if ! "$root/tests/support/with-keyring.sh" sh -c 'cd / && zarvel-booking-sync' \
        > "$artefacts/booking-sync.txt" 2>&1; then
    cat "$artefacts/booking-sync.txt" >&2
    fail "zarvel-booking-sync from the PATH failed"
fi

say "dpkg --purge"
dpkg_retrying --purge zarvel > "$artefacts/dpkg-purge.txt"
installed=0
snapshot > "$work/after.txt"

# No file of the package is left ...
left=()
while IFS= read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    grep -qxF -- "$path" "$work/before.txt" || left+=("$path")
done < "$artefacts/installed-files.txt"
for path in /var/lib/dpkg/info/zarvel.*; do [ -e "$path" ] && left+=("$path"); done
[ ${#left[@]} -eq 0 ] || fail "left after the purge: ${left[*]}"
[ -z "$(dpkg-query -W -f='${Status}' zarvel 2>/dev/null | grep -v not-installed)" ] ||
    fail "dpkg still knows zarvel after the purge"
# ... and nothing new that no package owns: what another run installed
# meanwhile belongs to its package, and so do dpkg's own records of it.
owned() {
    local name
    case $1 in
        /var/lib/dpkg/info/*)
            name=$(basename "${1%.*}")
            dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q ' installed$' ;;
        *) dpkg -S "$1" >/dev/null 2>&1 ;;
    esac
}
LC_ALL=C comm -13 "$work/before.txt" "$work/after.txt" > "$work/new.txt"
strays=()
while IFS= read -r path; do
    owned "$path" || strays+=("$path")
done < "$work/new.txt"
[ ${#strays[@]} -eq 0 ] || fail "new after install and purge, owned by no package: ${strays[*]}"
say "installed, used and purged; nothing left behind"
