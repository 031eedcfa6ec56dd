#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix, moves the installed tree
# elsewhere and shows a MIME article with its tolvane-packet: the program
# finds its MIME module from its own place, however it was started, and
# reads the article as MIME (its attachment is listed), with the same
# display text as the build tree's program.
#
#   check_installed_module.sh BUILD_DIR FIXTURE.msg
set -euo pipefail
build=$1
fixture=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
program=$(find "$scratch/moved" -name tolvane-packet -type f | head -n 1)
mkdir "$scratch/packet"
printf '0000001\tmime.test\tun\n' >"$scratch/packet/AREAS"
{
  printf '#! rnews %d\n' "$(wc -c <"$fixture")"
  cat "$fixture"
} >"$scratch/packet/0000001.MSG"
cd /
shown=$("$program" show "$scratch/packet/AREAS" 0 0)
if ! grep -q '^\[Attachment 1: ' <<<"$shown"; then
  echo "the installed tolvane-packet did not read the article as MIME:" >&2
  echo "$shown" >&2
  exit 1
fi
expected=$("$build/src/cli/tolvane-packet" show "$scratch/packet/AREAS" 0 0)
if [[ "$shown" != "$expected" ]]; then
  echo "the installed program shows the article otherwise than the build's" >&2
  exit 1
fi
