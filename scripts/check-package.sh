#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that scripts/package.sh builds: its file list
# (dpkg-deb -c) is exactly the files below, its programs are stripped and
# hardened (PIE, bindnow), and its dependencies name the libraries
# dpkg-shlibdeps found.
#   scripts/check-package.sh tolvane_VERSION_ARCH.deb
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: scripts/check-package.sh PACKAGE.deb" >&2
  exit 2
fi
deb=$1
# The MIME reader module lies in the package's LIBDIR, /usr/lib/TRIPLET on
# Debian.
multiarch=$(dpkg-architecture -a "$(dpkg-deb -f "$deb" Architecture)" -qDEB_HOST_MULTIARCH 2>/dev/null)
expected="./usr/bin/tolvane
./usr/bin/tolvane-packet
./usr/lib/$multiarch/tolvane/tolvane-mime.so
./usr/share/applications/tolvane.desktop
./usr/share/doc/tolvane/README.md.gz
./usr/share/doc/tolvane/changelog.gz
./usr/share/doc/tolvane/copyright
./usr/share/doc/tolvane/examples/sample/0000001.MSG
./usr/share/doc/tolvane/examples/sample/0000002.MSG
./usr/share/doc/tolvane/examples/sample/0000003.MSG
./usr/share/doc/tolvane/examples/sample/0000004.MSG
./usr/share/doc/tolvane/examples/sample/0000005.MSG
./usr/share/doc/tolvane/examples/sample/AREAS
./usr/share/doc/tolvane/examples/sample/INFO
./usr/share/icons/hicolor/scalable/apps/tolvane.svg
./usr/share/man/man1/tolvane-packet.1.gz
./usr/share/man/man1/tolvane.1.gz
./usr/share/metainfo/tolvane.metainfo.xml
./usr/share/tolvane/kesp.hlp
./usr/share/tolvane/translations/tolvane_de.qm
./usr/share/tolvane/translations/tolvane_sv.qm"
# Files only: the folders on the way are the package tool's.
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
if [ "$actual" != "$(sort <<<"$expected")" ]; then
  echo "check-package.sh: $deb holds other files than expected:" >&2
  diff <(sort <<<"$expected") <(printf '%s\n' "$actual") >&2 || true
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
# libgmime-3.0-0 and libxml2 come from the module, which the programs load by
# path.
for library in libqt6widgets6 libarchive13 libsqlite3-0 libqt6svg6 libgmime-3.0-0 libxml2; do
  if [[ $depends != *"$library"* ]]; then
    echo "check-package.sh: $deb does not depend on $library: $depends" >&2
    exit 1
  fi
done
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for program in tolvane tolvane-packet; do
  elf="$unpacked/usr/bin/$program"
  if ! file "$elf" | grep -q ', stripped'; then
    echo "check-package.sh: $program is not stripped" >&2
    exit 1
  fi
  if ! readelf -d "$elf" | grep -q 'Flags: NOW PIE'; then
    echo "check-package.sh: $program is not a PIE bound now: $(readelf -d "$elf" | grep FLAGS)" >&2
    exit 1
  fi
done
echo "check-package.sh: $deb holds its $(wc -l <<<"$actual") files; depends on $depends"
