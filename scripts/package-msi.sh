#!/usr/bin/env bash
# Builds the Windows installer: out/zarvel-VERSION-x64.msi, packed by wixl
# (msitools) from the Windows folder WINDOWS_BUILD_DIR/Zarvel that
# scripts/windows.sh makes. Prints the installer's path on standard output.
#   scripts/package-msi.sh [--version VERSION] [--out DIR] WINDOWS_BUILD_DIR
# VERSION (default: packaging/common/product.json's) is for trying upgrades;
# the programs' own version blocks keep the build's.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

version=$(python3 packaging/common/render.py version)
out=$PWD/out
while [ $# -gt 1 ]; do
    case "$1" in
        --version) version=$2; shift 2 ;;
        --out) out=$(mkdir -p "$2" && cd "$2" && pwd); shift 2 ;;
        *) break ;;
    esac
done
if [ $# -ne 1 ]; then
    sed -n 's/^#   //p' "$0" | sed 's/^/usage: /' >&2
    exit 2
fi
build=$(cd "$1" && pwd)
folder="$build/Zarvel"
if [ ! -f "$folder/zarvel.exe" ]; then
    zarvel_log "$folder/zarvel.exe is missing: build the Windows folder first (scripts/windows.sh $1)"
    exit 1
fi

zarvel_install_packages "${ZARVEL_APT_DEB_PACKAGES[@]}"
zarvel_fetch_fonts
# The version block of zarvel.exe comes from product.json at configure time:
# a build configured before a version change would carry the old one.
msi_version=$(python3 packaging/windows/wxs.py msi-version "$version")

# What Program Files\Zarvel holds: the Windows folder as it is, the booking
# check's task and the fonts' licences.
stage="$build/msi"
rm -rf "$stage" && mkdir -p "$stage"
cp -al "$folder" "$stage/Zarvel" 2>/dev/null || cp -a "$folder" "$stage/Zarvel"
python3 packaging/windows/wxs.py task "$stage/Zarvel/zarvel-booking-sync.xml"
python3 packaging/common/render.py copyright "$stage/Zarvel/copyright.txt" \
    "$ZARVEL_CACHE/fonts" "$ZARVEL_CACHE/npm"
python3 src/host/windows/resources/make_icon.py "$stage/zarvel.ico"
python3 packaging/windows/wxs.py source "$stage/Zarvel" "$stage/zarvel.ico" "$stage/zarvel.wxs" \
    "$version"

mkdir -p "$out"
msi="$out/zarvel-$version-x64.msi"
rm -f "$msi"
if ! wixl -a x64 -o "$msi" "$stage/zarvel.wxs" > "$stage/wixl.log" 2>&1; then
    cat "$stage/wixl.log" >&2
    zarvel_log "wixl failed on $stage/zarvel.wxs"
    exit 1
fi
zarvel_log "$msi: $(du -k "$msi" | cut -f1) KiB, ProductVersion $msi_version"
printf '%s\n' "$msi"
