#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's pictures again: builds the program, then, under Xvfb,
# opens the sample packet, an area, an article and the dialogs of a
# follow-up, and writes them to docs/screenshots as PNG files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --screenshots
bash scripts/build.sh -DTOLVANE_BUILD_GUI=ON
xvfb-run -a -s '-screen 0 1280x800x24' \
  build/tools/screenshots/tolvane-screenshots examples/sample/AREAS docs/screenshots
