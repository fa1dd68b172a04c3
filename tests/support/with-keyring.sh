#!/bin/sh
# Runs a command on a private D-Bus session in a home and runtime folder of its
# own, so tests use a real Secret Service without touching the user's keyring.
#   with-keyring.sh [--no-daemon | --locked] COMMAND [ARGS...]
# default      an unlocked gnome-keyring serves org.freedesktop.secrets
# --no-daemon  a bus with no secret service at all (nothing can be activated)
# --locked     the bus may start gnome-keyring on demand, but nobody unlocks it
set -eu
mode=unlocked
case "${1:-}" in
    --no-daemon) mode=none; shift ;;
    --locked) mode=locked; shift ;;
esac
root=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-keyring.XXXXXX")
trap 'rm -rf "$root"' EXIT INT TERM
mkdir -p "$root/home" "$root/runtime"
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_RUNTIME_DIR="$root/runtime" XDG_DATA_HOME="$root/home/.local/share" \
       XDG_CONFIG_HOME="$root/home/.config" XDG_CACHE_HOME="$root/home/.cache" ZARVEL_TEST_HOME="$root/home"
unset DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL DISPLAY WAYLAND_DISPLAY
case "$mode" in
    unlocked)
        # The command starts once the unlocked daemon owns the Secret Service name;
        # asked earlier, the bus would start a second, locked one.
        dbus-run-session -- sh -c '
            echo -n zarvel-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
            i=0
            until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
                    grep -q "boolean true"; do
                i=$((i + 1))
                [ $i -le 600 ] || { echo "with-keyring.sh: the keyring did not start" >&2; exit 1; }
                sleep 0.1
            done
            "$@"' sh "$@" ;;
    locked)
        dbus-run-session -- "$@" ;;
    none)
        # A session bus without service folders: no secret service can start.
        cat > "$root/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$root/runtime</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
        dbus-run-session --config-file="$root/bus.conf" -- "$@" ;;
esac
