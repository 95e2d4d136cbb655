#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# when they are missing. (Remaking data/places.gz with
# scripts/make_places.mjs needs node and iso-codes besides; building and
# running do not.)
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libncurses-dev libsdl2-dev libx11-dev libpng-dev zlib1g-dev libcctz-dev tzdata libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libswe-dev swe-basic-data libnova-dev liberfa-dev
  console-setup-linux
  tmux xvfb xdotool
  file man-db dpkg-dev
  clang libclang-rt-14-dev
  python3
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
