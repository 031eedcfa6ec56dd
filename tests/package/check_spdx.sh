#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file, script and build file names its licence in an SPDX
# line within its first three lines.
#   check_spdx.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if [ -d .git ] || git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files)
else
  mapfile -t files < <(find . -type f -not -path './build*' -printf '%P\n')
fi
missing=0
for file in "${files[@]}"; do
  case "$file" in
    tests/data/* | fuzz/corpus/* | examples/* | docs/*) continue ;;
    *.cpp | *.h | *.inc | *.cmake | *.sh | *.py | CMakeLists.txt | */CMakeLists.txt | .ci/run | debian/rules) ;;
    *) continue ;;
  esac
  [ -f "$file" ] || continue
  if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
    echo "check_spdx.sh: $file has no SPDX-License-Identifier line in its first three lines" >&2
    missing=1
  fi
done
exit "$missing"
