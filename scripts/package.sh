#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the source package in debian/ and checks it:
#   scripts/package.sh            the package in build-deb/, checked by lintian
#                                 and scripts/check-package.sh
# It installs what building a Debian package takes (install-deps.sh
# --package), first checks that every program this script and the build
# run comes from a package install-deps.sh names (or from an essential or
# build-essential one), then builds a copy of the tracked files with
# "dpkg-buildpackage -us -uc -b", which runs the tests unless
# DEB_BUILD_OPTIONS holds nocheck. lintian must report no error and no
# warning.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --package

# Every program the package stage runs must come from a package that
# install-deps.sh names, or from one that those depend on (g++-12 through
# g++, binutils through build-essential), or from an essential one.
mapfile -t listed < <(bash scripts/install-deps.sh --list --package)
provided=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
  --no-enhances "${listed[@]}" 2>/dev/null | sed -n 's/^ *\(Pre\)\?Depends: <\?\([^>:]*\).*/\2/p; s/^\([^ ].*\)$/\1/p' |
  sort -u)
for tool in dpkg-buildpackage dpkg-checkbuilddeps dpkg-shlibdeps dh dh_auto_configure lintian fakeroot file \
  cmake ninja g++ strip objcopy ctest; do
  path=$(command -v "$tool") || { echo "package.sh: $tool is not installed" >&2; exit 1; }
  owner=$(dpkg-query -S "$(readlink -f "$path")" 2>/dev/null || dpkg-query -S "$path" 2>/dev/null || true)
  owner=${owner%%:*}
  [ -n "$owner" ] || { echo "package.sh: no package owns $path ($tool)" >&2; exit 1; }
  essential=$(dpkg-query -W -f='${Essential}' "$owner" 2>/dev/null || true)
  if [ "$essential" = "yes" ] || grep -qx "$owner" <<<"$provided"; then continue; fi
  echo "package.sh: $tool comes from $owner, which scripts/install-deps.sh does not bring" >&2
  exit 1
done

out=build-deb
rm -rf "$out"
mkdir -p "$out/src"
git ls-files -z | tar --null -T - -c | tar -x -C "$out/src"
jobs=${JOBS:-$(nproc)}
(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b)
lintian --fail-on error,warning --info "$out"/tolvane_*.changes
bash scripts/check-package.sh "$out"/tolvane_*_"$(dpkg --print-architecture)".deb
