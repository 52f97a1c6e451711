#!/usr/bin/env bash
# Builds the Debian package in a clean Debian 12 chroot made with debootstrap (variant buildd:
# the essential packages and build-essential), into which only the Build-Depends of
# debian/control are installed: a build that passes here needs nothing debian/control does not
# name. Run as root; slow (the chroot's first making and the build take some minutes each), so
# it is run by hand, not by ./package or CI.
#
#   tools/cleanRoomBuild.sh [CHROOT_FOLDER] [DESTINATION]
#
# CHROOT_FOLDER (default /var/tmp/zavozi-cleanroom) is made on first use and kept for later
# runs; the packages are copied to DESTINATION (default build-cleanroom/ here).
set -euo pipefail

chroot_folder="${1:-/var/tmp/zavozi-cleanroom}"
destination="${2:-}"
[ -n "$destination" ] && [ "${destination#/}" = "$destination" ] && destination="$PWD/$destination"
cd "$(dirname "$0")/.."
destination="${destination:-$PWD/build-cleanroom}"
[ "$(id -u)" -eq 0 ] || { echo "run as root: debootstrap and chroot need it" >&2; exit 1; }
command -v debootstrap > /dev/null || apt-get install -y -qq --no-install-recommends debootstrap

root="$chroot_folder/root"
if [ ! -x "$root/usr/bin/apt-get" ]; then
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2> /dev/null | head -1)
  debootstrap --variant=buildd bookworm "$root" ${mirror:+"$mirror"}
  # The same suites as this machine (updates and security), so the two builds can be compared.
  [ -f /etc/apt/sources.list.d/debian.sources ] &&
    cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/" &&
    rm -f "$root/etc/apt/sources.list"
fi

version=$(dpkg-parsechangelog -S Version)
rm -rf "$root/build"
mkdir -p "$root/build/zavozi-$version"
# The tracked files and new ones not yet ignored, as ./package takes them.
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -xf - -C "$root/build/zavozi-$version"

mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
chroot "$root" /bin/bash -euxo pipefail -c "
  export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
  apt-get update -qq
  dpkg-query -W -f='\${Package}\n' | sort > /build/before.txt
  cd /build/zavozi-$version
  apt-get build-dep -y -qq --no-install-recommends .
  dpkg-query -W -f='\${Package}\n' | sort > /build/after.txt
  id builder > /dev/null 2>&1 || useradd -m builder
  chown -R builder /build
  su builder -c 'cd /build/zavozi-$version && dpkg-buildpackage -us -uc -j$(nproc)'
"
mkdir -p "$destination"
cp "$root"/build/*.deb "$root"/build/*.dsc "$root"/build/*.tar.* "$root"/build/*.changes \
  "$root"/build/*.buildinfo "$destination"/
echo "Installed by this run for the build (a kept chroot has them from its first run):" \
  "$(comm -13 "$root/build/before.txt" "$root/build/after.txt" | wc -l) packages"
echo "The packages are in $destination:"
ls "$destination"
