#!/usr/bin/env bash
# cmake --install into a temporary DESTDIR: the program's files, exactly, under the prefix; each
# valid for the desktop's own tools; and the installed program, started with a new home folder
# and a data file on its command line, keeping its files in the user's data folder for it and
# writing nothing into the installed tree.
#   installed.sh BUILD-FOLDER
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Whatever a tool keeps of its own (caches, settings) stays in here.
export HOME="$tmp/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME VARNEL_APP_FOLDER
mkdir "$HOME"

# cmake --install runs the build's install script, which at its end writes the list of what it
# installed into the build folder: there a real install keeps it for the uninstall. The test runs
# the same script from a copy that writes that list here.
script=$(<"$build/cmake_install.cmake")
manifest_write="file(WRITE \"$build/\${CMAKE_INSTALL_MANIFEST}\""
[[ $script == *"$manifest_write"* ]] || fail "the install script writes its manifest elsewhere than expected"
printf '%s\n' "${script//"$manifest_write"/"file(WRITE \"$tmp/\${CMAKE_INSTALL_MANIFEST}\""}" >"$tmp/cmake_install.cmake"
dest="$tmp/dest ä Ж"
DESTDIR="$dest" cmake -DCMAKE_INSTALL_PREFIX=/usr/local -P "$tmp/cmake_install.cmake" >"$tmp/install.log" ||
  fail "install: $(<"$tmp/install.log")"

prefix="$dest/usr/local"
expected="./usr/local/bin/varnel
./usr/local/share/applications/org.varnel.Varnel.desktop
./usr/local/share/doc/varnel/README.md
./usr/local/share/icons/hicolor/scalable/apps/org.varnel.Varnel.svg
./usr/local/share/metainfo/org.varnel.Varnel.metainfo.xml
./usr/local/share/mime/packages/org.varnel.Varnel.xml"
installed=$(cd "$dest" && find . ! -type d | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files:"$'\n'"$installed"$'\n'"expected:"$'\n'"$expected"
[ -x "$prefix/bin/varnel" ] || fail "bin/varnel is not executable"

entry="$prefix/share/applications/org.varnel.Varnel.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.varnel.Varnel.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(<"$tmp/appstream.log")"
grep -qx 'Exec=varnel %f' "$entry" || fail "the desktop entry does not pass the file to the program"
grep -qx 'Icon=org.varnel.Varnel' "$entry" || fail "the desktop entry names another icon than the one installed"
grep -qF '<launchable type="desktop-id">org.varnel.Varnel.desktop</launchable>' \
  "$prefix/share/metainfo/org.varnel.Varnel.metainfo.xml" || fail "the metainfo launches another desktop entry"

# The MIME package, loaded as the desktop loads it: *.vrn is the type the desktop entry opens.
mime_type=$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$entry")
[ -n "$mime_type" ] || fail "the desktop entry names no MIME type"
mkdir -p "$tmp/mime/packages"
cp "$prefix/share/mime/packages/org.varnel.Varnel.xml" "$tmp/mime/packages/"
update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1 || fail "update-mime-database: $(<"$tmp/mime.log")"
grep -qx "[0-9]*:$mime_type:\*\.vrn" "$tmp/mime/globs2" || fail "*.vrn is not $mime_type: $(<"$tmp/mime/globs2")"
grep -qx "$mime_type application/octet-stream" "$tmp/mime/subclasses" || fail "$mime_type is no kind of application/octet-stream"

# The installed program, started from a working folder of its own with a new home folder.
mkdir "$tmp/work" "$tmp/temp"
data_home="$HOME/.local/share/varnel"
log="$data_home/$(hostname)-varnel.txt"
settings="$data_home/$(hostname | tr 'A-Z' 'a-z')-varnel.ini"
# run WAIT-FOR ARGUMENT...: runs the program until its log holds WAIT-FOR (or it ended, or a
# minute passed), then ends it.
run() {
  local wait_for=$1 program
  shift
  (cd "$tmp/work" && exec env QT_QPA_PLATFORM=offscreen TMPDIR="$tmp/temp" XDG_RUNTIME_DIR="$tmp/temp" \
     timeout 60 "$prefix/bin/varnel" "$@" >"$tmp/program.log" 2>&1) &
  program=$!
  for _ in $(seq 600); do
    { [ -f "$log" ] && grep -qaF "$wait_for" "$log"; } && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  [ -f "$log" ] && grep -qaF "$wait_for" "$log" ||
    fail "the log in $data_home does not show '$wait_for': $(<"$tmp/program.log") $(ls -la "$data_home" 2>&1)"
}
touch "$tmp/before-start"

# A data file named as people name them, one argument with blanks: the program makes its data
# folder and loads the file (the log keeps a record's first 100 letters, and the temporary folder
# may be deeper: the load shows as the load's last step). A name split at its blanks would have
# shown a box for each piece.
data_file="$tmp/Kunden ä/Büro ä.vrn"
mkdir "$tmp/Kunden ä"
# A data file of the current length, every byte zero, loads without a box.
head -c 33840 /dev/zero >"$data_file"
run "Tax Labels: Getting Record #" "$data_file"
grep -qaF "Loading file '" "$log" || fail "no file was loaded"
! grep -qaF "neither a switch nor a file" "$log" || fail "the file's name did not reach the program whole"

# Its settings file is the one in its data folder.
printf '[Main]\r\nTabsLastFile=/varnel-settings-were-read.vrn\r\n' >"$settings"
run "Previous data file '/varnel-settings-were-read.vrn' not found"

# Nothing was written into the installed tree, nor into the working folder.
changed=$(find "$dest" -newer "$tmp/before-start")
[ -z "$changed" ] || fail "written into the installed tree: $changed"
[ "$(cd "$dest" && find . ! -type d | LC_ALL=C sort)" = "$expected" ] || fail "the installed tree changed"
[ -z "$(ls -A "$tmp/work")" ] || fail "written into the working folder: $(ls -A "$tmp/work")"
echo "installed: files, desktop entry, metainfo, MIME type and program folder as expected"
