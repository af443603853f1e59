#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages the project needs that are missing. Does nothing when all are there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  fonts-liberation fonts-dejavu-core fonts-urw-base35
  xvfb xauth openbox xdotool x11-utils libxtst-dev imagemagick xclip dpkg-dev python3
  git lintian appstream desktop-file-utils man-db
  dbus at-spi2-core python3-pyatspi
  libqt6svg6 qt6-wayland qt6ct sway wtype grim poppler-utils
  librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
