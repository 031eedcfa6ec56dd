#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text of the interface is translated, and the .ts files know every
# text the sources have: lupdate reads the sources (and the tables' texts,
# which tolvane-table-texts prints) into copies of translations/*.ts, and
# lrelease must then find no unfinished translation in any of them. A text
# added or changed in the sources without its translations fails here;
# scripts/update-translations.sh brings the .ts files up to date.
#   check_translations.sh SOURCE_DIR TABLE_TEXTS_PROGRAM
set -euo pipefail
source_dir=$1
table_texts=$2
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
lrelease=$(command -v lrelease || echo /usr/lib/qt6/bin/lrelease)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$table_texts" >"$work/table_texts.cpp"
status=0
for ts in "$source_dir"/translations/tolvane_*.ts; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -silent -locations none -no-obsolete -no-ui-lines -tr-function-alias QT_TRANSLATE_NOOP+=TOLVANE_PROBLEM_TEXT "$source_dir/src" "$work/table_texts.cpp" -ts "$copy"
  report=$("$lrelease" "$copy" -qm "$work/out.qm" 2>&1)
  echo "$(basename "$ts"): $report"
  # lrelease counts texts marked unfinished, and ignores (with a count)
  # those that have no translation at all.
  if ! grep -q ' 0 unfinished' <<<"$report" || grep -q 'untranslated' <<<"$report"; then
    echo "check_translations.sh: $(basename "$ts") has unfinished texts:" >&2
    # The source lines of the messages whose translation is missing or
    # marked unfinished (the first line of a text of several).
    grep -B6 -e 'type="unfinished"' -e '<translation></translation>' "$copy" | grep '<source>' |
      sed 's/^ *<source>/  /; s/<\/source>$//' >&2 || true
    status=1
  fi
done
exit "$status"
