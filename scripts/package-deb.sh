#!/usr/bin/env bash
# Builds the Debian package: out/zarvel_VERSION_ARCH.deb, from the release build
# in build/deb/release (Debian's hardening flags, no tests or server) packed by
# debhelper with the recipe in packaging/debian. Installs what it needs on a
# fresh Debian 12 machine and fetches the pinned fonts, as run.sh does. Prints
# the package's path on standard output.
#   scripts/package-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

zarvel_install_packages "${ZARVEL_APT_PACKAGES[@]}" "${ZARVEL_APT_DEB_PACKAGES[@]}"
zarvel_fetch_fonts

# One version everywhere: the shared product description gives it; the
# changelog, the build's project version and the manual pages must agree.
version=$(python3 packaging/common/render.py version)
check_version() {
    [ "$2" = "$3" ] || { zarvel_log "$1 says $2, packaging/common/product.json says $3"; exit 1; }
}
check_version packaging/debian/changelog \
    "$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)" "$version"
check_version CMakeLists.txt \
    "$(sed -n 's/^project(zarvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" "${version%%+*}"
for page in packaging/man/*.1; do
    check_version "$page" "$(sed -n 's/^\.TH .* "Zarvel \([^"]*\)".*/\1/p' "$page")" "$version"
done

# dpkg-buildpackage works on a source folder holding debian/ and writes the
# package beside it; the source folder here holds only the recipe, and the
# rules build the repository itself.
root=$PWD
work=build/deb
stage="$work/zarvel-$version"
rm -rf "$stage" "$work"/zarvel_"$version"_*
mkdir -p "$stage" out
cp -r packaging/debian "$stage/debian"
log="$work/package.log"
zarvel_log "building the package (log: $log)"
if ! (cd "$stage" && ZARVEL_ROOT="$root" \
        dpkg-buildpackage --build=binary --no-sign -j"$(zarvel_jobs)") > "$log" 2>&1; then
    tail -n 40 "$log" >&2
    zarvel_log "the package build failed; see $log"
    exit 1
fi

deb="zarvel_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
mv "$work/$deb" "out/$deb"
zarvel_log "out/$deb: $(du -k "out/$deb" | cut -f1) KiB"
printf '%s\n' "$PWD/out/$deb"
