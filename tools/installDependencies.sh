#!/usr/bin/env bash
# Installs the Debian packages that are missing for building and running the widget
# ("run", the default), for building and testing it as well ("test"), or for building and
# checking the Debian package ("package").
set -euo pipefail

purpose="${1:-run}"
run_packages=(
  cmake g++ make pkg-config
  qt6-base-dev
  libxcb1-dev libxcb-shape0-dev libxcb-xfixes0-dev libcanberra-dev
  libwayland-dev libwayland-bin wayland-protocols fp-utils
  xvfb xauth
  fonts-dejavu-core
)
package_packages=(
  debhelper devscripts dpkg-dev lintian autopkgtest
)
test_packages=(
  libgtest-dev libbenchmark-dev
  x11-utils x11-xserver-utils openbox xdotool xcompmgr
  sway grim xwayland
  mutter kwin-x11 kwin-wayland xfwm4 xfconf dbus
  desktop-file-utils appstream
  at-spi2-core python3-pyatspi dbus-x11
  clang-format
)
case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  *) echo "usage: $0 [run|test|package]" >&2; exit 2 ;;
esac

if ! command -v dpkg-query > /dev/null; then
  echo "This is not a Debian system: install the equivalents of these Debian packages yourself:" >&2
  echo "  ${packages[*]}" >&2
  exit 1
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Root installs directly (containers often have no sudo); anyone else asks sudo.
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo > /dev/null; then
  as_root=(sudo)
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "There is no sudo here and you are not root. As root, run:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
