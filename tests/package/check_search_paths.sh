#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a program's RUNPATH or RPATH holds an empty or a relative
# entry: the loader reads those against the current directory, so that a
# library placed where the program is started from would be loaded.
#
#   check_search_paths.sh PROGRAM...
set -euo pipefail
status=0
for program in "$@"; do
  paths=$(readelf -d "$program" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
  IFS=: read -r -a entries <<<"$paths"
  # A trailing ':' leaves read no field for its empty entry.
  [[ "$paths" == *: ]] && entries+=("")
  for entry in "${entries[@]}"; do
    if [[ "$entry" != /* && "$entry" != '$ORIGIN'* ]]; then
      echo "$program: library search path '$paths' has the entry '$entry'" >&2
      status=1
    fi
  done
done
exit $status
