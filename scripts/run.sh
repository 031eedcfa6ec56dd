#!/usr/bin/env bash
# Installs what is missing, builds, and opens the bundled sample packet.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
packet=examples/sample/AREAS
echo "== Areas of $packet"
build/src/cli/tolvane-packet areas "$packet"
echo "== Every area indexed: name, encoding, messages, bytes"
build/src/cli/tolvane-packet check "$packet"
echo "== Articles of the first area, in subject order"
build/src/cli/tolvane-packet list "$packet" 0
