#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and a run need; only what is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6opengl6-dev
  libgtest-dev libbenchmark-dev
  libx11-dev libxext-dev libxcb1-dev libxcb-shape0-dev
  xvfb xauth x11-utils x11-xserver-utils openbox
  fonts-dejavu-core
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
