#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Tolvane
# need; packages already installed are skipped, so a second run does nothing.
set -euo pipefail

packages=(
  g++ cmake ninja-build          # compiler and build
  googletest libgtest-dev libgmock-dev libbenchmark-dev  # tests and bench
  qt6-base-dev                   # the desktop program's toolkit
  fonts-dejavu-core              # a font for the headless GUI tests to measure
  zip unzip                      # the reply packet's compress command and its tests
  xvfb                           # headless display for trying the desktop program
  xterm nano less                # the starter settings' editor and viewer
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
