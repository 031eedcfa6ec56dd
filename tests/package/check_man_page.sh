#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats a manual page as man does and fails on any groff warning (every
# kind: -ww), printing what groff said.
#   check_man_page.sh PAGE
set -euo pipefail
warnings=$(MANWIDTH=80 man --warnings=w -E UTF-8 -l "$1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings" >&2
  exit 1
fi
