#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, testing and running Tolvane
# use; packages already installed are skipped, so a second run does nothing.
#
#   install-deps.sh                the build, the tests and scripts/run.sh
#   install-deps.sh --fuzz         also clang and its libFuzzer runtime (scripts/fuzz.sh)
#   install-deps.sh --screenshots  also Xvfb (scripts/screenshots.sh)
#   install-deps.sh --package      also what building the Debian package takes (scripts/package.sh)
#   install-deps.sh --list ...     prints the packages, one a line, and installs nothing
#
# Without root and without sudo it installs nothing and prints the
# apt-get line to run as root.
set -euo pipefail

packages=(
  g++ cmake ninja-build          # compiler and build (g++ brings the sanitizer runtimes)
  git                            # the layout check, the licence check and the package take the tracked files
  clang-format                   # the layout check (scripts/check-format.sh)
  libgmime-3.0-dev pkg-config    # MIME: structure, transfer encodings, names (found through pkg-config)
  libxml2-dev                    # HTML parts are read with its HTML parser (found through pkg-config)
  libgtest-dev                   # the tests
  qt6-base-dev                   # the desktop program's toolkit, and Qt Test
  qt6-tools-dev qt6-l10n-tools   # the interface's translations: CMake's LinguistTools, lupdate and lrelease
  qt6-translations-l10n          # Qt's own texts (buttons, file dialogs) in the user's language
  libsqlite3-dev                 # read marks are kept in an SQLite file
  libpython3.11-testsuite        # its email test data: real mail the MIME tests show (tests/store/mail_corpus_test.cpp)
  libmagic-dev                   # attachments opened only when their content's type (libmagic) agrees with their name
  libarchive-dev                 # zipped packets (.zip, .tar.gz) are unpacked with it (found through pkg-config)
  libqt6svg6                     # Qt's SVG icon engine: the program's icon is an SVG
  fonts-dejavu-core              # a font for the headless GUI tests to measure
  zip unzip                      # the reply packet's compress command and its tests
  strace                         # tests that make a system call fail (a directory read with EIO)
  xterm nano less                # the starter settings' editor and viewer (scripts/run.sh)
  appstream desktop-file-utils   # the tests validate the AppStream metadata and the desktop entry
  groff-base man-db              # and format the manual pages
)
list=0
for option in "$@"; do
  case "$option" in
    --list) list=1 ;;
    --package) packages+=(dpkg-dev build-essential debhelper fakeroot file lintian) ;;
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --screenshots) packages+=(xvfb) ;;
    *) echo "install-deps.sh: unknown option '$option' (try --fuzz, --screenshots, --package or --list)" >&2; exit 2 ;;
  esac
done

if ((list)); then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
if ! command -v dpkg-query >/dev/null; then
  echo "install-deps.sh: no dpkg-query; install these (Debian 12 names) by hand: ${packages[*]}" >&2
  exit 1
fi
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

install=(apt-get install -y --no-install-recommends "${missing[@]}")
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run as root, then run this script again:" >&2
    echo "  apt-get update && ${install[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
