#!/usr/bin/env bash
# Installs the build into a temporary root with DESTDIR (under a prefix of its own), checks that
# every file lands where desktops and package tools look for it, and runs the installed program in
# scripted mode from another folder without --assets: it must find its own pack, and say where it
# looked when there is none.
#
#   install_test.sh CMAKE BUILD_DIR APP_ID VERSION
set -euo pipefail
cmake=$1 build=$(realpath "$2") app_id=$3 version=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix=/opt/fernwhistle-test
DESTDIR="$root/stage" "$cmake" --install "$build" --prefix "$prefix" >/dev/null
top="$root/stage$prefix"
share="$top/share"
program="$top/bin/fernwhistle"

for f in "applications/$app_id.desktop" "metainfo/$app_id.metainfo.xml" "icons/hicolor/scalable/apps/$app_id.svg" \
         man/man1/fernwhistle.1.gz doc/fernwhistle/copyright doc/fernwhistle/changelog.gz doc/fernwhistle/CREDITS.md \
         doc/fernwhistle/LICENSES/FluentEmoji-MIT.txt fernwhistle/pack/content.json fernwhistle/pack/skin.json; do
  [ -s "$share/$f" ] || fail "$share/$f is missing or empty"
done
# A program with FFmpeg linked in carries FFmpeg's licence and names it in its copyright file.
if ! ldd "$program" | grep -q 'libavcodec\.so'; then
  [ -s "$share/doc/fernwhistle/LICENSES/FFmpeg-LGPL-2.1.txt" ] || fail "the program contains FFmpeg but not its licence"
  grep -q "FFmpeg" "$share/doc/fernwhistle/copyright" || fail "the copyright file does not name FFmpeg, which the program contains"
fi
[ ! -e "$share/fernwhistle/pack/LICENSES" ] || fail "the licences belong in the doc folder, not in the pack"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
done
# Every screenshot the metadata names is one the build took.
images=$(grep -o '<image[^>]*>[^<]*' "$share/metainfo/$app_id.metainfo.xml" | sed 's/.*>//; s|.*/||')
[ -n "$images" ] || fail "the metadata names no screenshot"
for name in $images; do
  [ -s "$share/doc/fernwhistle/screenshots/$name" ] || fail "screenshot $name is not installed"
done
# The metadata, desktop entry and icons as installed, together.
appstreamcli validate-tree --no-net --strict "$top" >/dev/null || fail "$(appstreamcli validate-tree --no-net --strict --explain "$top")"
zcat "$share/man/man1/fernwhistle.1.gz" | sed 's/\\//g' | grep -q -- '--assets' || fail "the man page does not list --assets"

[ "$("$program" --version)" = "fernwhistle $version" ] || fail "--version says \"$("$program" --version)\", not $version"

work="$root/elsewhere"
mkdir -p "$work"
cd "$work"
printf 'wait 0.2\nshot installed\nquit\n' > script.txt
export XDG_DATA_DIRS=/nonexistent SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
out=$("$program" --data-dir data --script script.txt --screenshots shots --window 640x480 2>&1) ||
  fail "the installed program failed: $out"
file -b shots/installed.png | grep -q "PNG image data, 640 x 480," || fail "no screenshot from the installed program: $out"

mv "$share/fernwhistle/pack" "$root/moved-pack"
status=0
out=$("$program" --data-dir data --script script.txt --screenshots shots 2>&1) || status=$?
[ "$status" = 1 ] || fail "without a pack the program ended with $status, not 1: $out"
case "$out" in
  *"no asset pack found in \"$top/bin/pack\", \"$share/fernwhistle/pack\""*"\"/nonexistent/fernwhistle/pack\" (give --assets DIR)"*) ;;
  *) fail "without a pack the message does not name the places searched: $out" ;;
esac
echo "install test: installed under $prefix, ran from $work"
