#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings translations/tolvane_*.ts up to date with the sources: lupdate reads
# every tr() and translate() under src/ and the core's problem texts
# (marked with TOLVANE_PROBLEM_TEXT), and the menu's and dialogs' table
# texts, which tolvane-table-texts writes out for it. New texts come in
# unfinished, for a translator to fill in (Qt Linguist, or by hand); texts
# no longer used are dropped. A test fails while any text is unfinished.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
TARGETS=tolvane-table-texts bash scripts/build.sh >/dev/null
mkdir -p "$build_dir/translations"
"$build_dir/tools/translations/tolvane-table-texts" >"$build_dir/translations/table_texts.cpp"
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -locations none -no-obsolete -no-ui-lines -tr-function-alias QT_TRANSLATE_NOOP+=TOLVANE_PROBLEM_TEXT src "$build_dir/translations/table_texts.cpp" \
  -ts translations/tolvane_de.ts translations/tolvane_sv.ts
