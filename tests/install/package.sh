#!/usr/bin/env bash
# cpack -G DEB: one package varnel_<version>_<arch>.deb, depending on the packages of the
# libraries the program links (Qt 6 Widgets among them), holding the program and its desktop
# entry under /usr.
#   package.sh BUILD-FOLDER VERSION
set -euo pipefail
build=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d)
# CPack installs through the build's install script, which writes the list of what it installed
# into the build folder, where a real install keeps that list for the uninstall: the build
# folder's list is put back as it was.
manifest="$build/install_manifest.txt"
if [ -e "$manifest" ]; then
  cp -p "$manifest" "$tmp/install_manifest.txt"
  trap 'cp -p "$tmp/install_manifest.txt" "$manifest"; rm -rf "$tmp"' EXIT
else
  trap 'rm -f "$manifest"; rm -rf "$tmp"' EXIT
fi
export HOME="$tmp/home"
mkdir "$HOME"

# The package and CPack's staging folder go into the temporary folder.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || fail "cpack: $(<"$tmp/cpack.log")"
name="varnel_${version}_$(dpkg --print-architecture).deb"
[ "$(cd "$tmp/out" && ls ./*.deb)" = "./$name" ] || fail "packages made: $(ls "$tmp/out")"
deb="$tmp/out/$name"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6serialport6 libqt6printsupport6 libc6 qt6-qpa-plugins; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = varnel ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/bin/varnel ./usr/share/applications/org.varnel.Varnel.desktop \
            ./usr/share/metainfo/org.varnel.Varnel.metainfo.xml ./usr/share/mime/packages/org.varnel.Varnel.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.varnel.Varnel.svg ./usr/share/doc/varnel/README.md; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file: $contents"
done
! grep -v '^\./usr/' <<<"$contents" | grep -qv '^\./$' || fail "the package holds files outside /usr: $contents"
echo "package: $name, Depends: $depends"
