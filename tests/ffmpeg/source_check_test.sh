#!/usr/bin/env bash
# scripts/build-ffmpeg.sh builds nothing from a source that fails its SHA-256 check: a wrong file
# fetched is thrown away, a damaged copy left in the folder is fetched again, and when no good
# source can be had it names where it looked, how the pinned version is bumped and the option that
# does without, leaving nothing that looks built. The source comes from a local folder (FERNWHISTLE_FFMPEG_MIRROR).
#
#   source_check_test.sh BUILD_SCRIPT
set -euo pipefail
script=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "ffmpeg source check test: $*" >&2; exit 1; }
tarball=$(sed -n 's/^tarball=//p' "$script" | sed "s/\${version}/$(sed -n 's/^version=//p' "$script")/")
mkdir -p "$root/wrong" "$root/empty"
echo "not the FFmpeg source" > "$root/wrong/$tarball"

# case | mirror folder | a damaged copy already in the deps folder | what the message must say
cases=(
  "wrong file fetched|$root/wrong|no|does not have SHA-256"
  "damaged copy in the folder|$root/wrong|yes|does not match its SHA-256; fetching it again"
  "no source anywhere|$root/empty|no|could not fetch the FFmpeg"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name mirror seeded expected <<<"$c"
  deps="$root/deps"
  rm -rf "$deps" && mkdir -p "$deps"
  [ "$seeded" = no ] || echo "damaged" > "$deps/$tarball"
  status=0
  out=$(FERNWHISTLE_FFMPEG_MIRROR="file://$mirror" bash "$script" "$deps" 2>&1 </dev/null) || status=$?
  [ "$status" -ne 0 ] || fail "$name: the script succeeded: $out"
  for text in "$expected" "file://$mirror/$tarball" "set version= and sha256= at the top of $script" \
              "-DFERNWHISTLE_SYSTEM_FFMPEG=ON"; do
    case "$out" in *"$text"*) ;; *) fail "$name: the message does not say \"$text\": $out" ;; esac
  done
  [ ! -e "$deps/$tarball" ] || fail "$name: a source that failed the check was kept"
  if compgen -G "$deps/ffmpeg-*/lib" >/dev/null; then fail "$name: a prefix was installed"; fi
done
echo "ffmpeg source check test: ${#cases[@]} cases"
