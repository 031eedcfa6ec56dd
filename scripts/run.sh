#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the two programs (not the tests), and
# starts the desktop reader on the bundled sample packet's areas file. A
# first run writes a starter INI file beside the program (never over an
# existing one): the sample packet as the start-up directory, a working and
# a reply directory under run/, and editor, viewer and compress commands
# from Debian packages.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
# The desktop program, also in a build directory configured without it before.
TARGETS="tolvane tolvane-packet" bash scripts/build.sh -DTOLVANE_BUILD_GUI=ON

program=build/src/ui/tolvane
ini=build/src/ui/tolvane.ini
if [ ! -e "$ini" ]; then
  mkdir -p run/work run/replies
  cat > "$ini" <<INI
[Preferences]
StartupDir=$root/examples/sample
WorkDir=$root/run/work
ReplyDir=$root/run/replies
Signature=
Editor=xterm -title Tolvane-Editor -e nano
Viewer=xterm -title Tolvane-Viewer -e less
CompressCommand=zip -j
INI
  echo "Wrote the starter settings $ini"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set); showing the sample packet with tolvane-packet instead."
  build/src/cli/tolvane-packet areas examples/sample/AREAS
  build/src/cli/tolvane-packet list examples/sample/AREAS 0
  exit 0
fi
exec "$program" "$root/examples/sample/AREAS"
