#!/usr/bin/env bash
# Damaged installs: the program in scripted mode on a copy of the pack with one class of assets
# removed. It must either play the whole script (home, help's parent gate, the settings page, back
# home) or stop at start-up with status 1 and one message naming the missing file; a crash, a hang
# (no end within the time limit) or any other status fails.
#   damaged_install.sh PROGRAM PACK CASE    CASE: pictures, clips, sounds, letter-pictures,
#                                           letter-objects, font
set -euo pipefail
program="$1" pack="$2" case="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
damaged="$work/pack"
cp -al "$pack" "$damaged"  # links: removing a file leaves the built pack alone; edits replace files

case "$case" in
  pictures)  # every tenth picture
    find "$damaged/Resources" -name '*.png' | sort | awk 'NR % 10 == 0' | tr '\n' '\0' | xargs -0 rm -f ;;
  clips) find "$damaged/StreamingAssets" -name '*.mp4' -delete ;;
  sounds) find "$damaged/Resources" -name '*.ogg' -delete ;;
  letter-pictures) rm -rf "$damaged/Resources/UI/gameplay/Letters" "$damaged/Resources/UI/gameplay/dotted".* ;;
  letter-objects)  # the tracing letters' objects and data in the scene description
    jq '(.objects[] | select(.name == "Letters") | .children) |= map(select(.tag != "Letter"))' \
      "$pack/scene.json" >"$work/scene.json"
    rm "$damaged/scene.json" && mv "$work/scene.json" "$damaged/scene.json" ;;
  font) rm -f "$damaged"/Fonts/*.ttf ;;
  *) echo "damaged_install.sh: unknown case \"$case\"" >&2; exit 2 ;;
esac
echo "damaged install: $case: $(($(find "$pack" -type f | wc -l) - $(find "$damaged" -type f | wc -l))) files removed"

mkdir -p "$work/data" "$work/shots"
cat >"$work/script.txt" <<'SCRIPT'
wait 6
shot home
tap 1482 670
wait 0.5
tap 1712 124
wait 1
shot gate
back
wait 0.5
tap 1998 124
wait 1
tap 1538 428
shot options
back
wait 6
shot back-home
quit
SCRIPT
rc=0
timeout -s KILL 120 "$program" --assets "$damaged" --data-dir "$work/data" --script "$work/script.txt" \
  --screenshots "$work/shots" --window 800x600 >"$work/out" 2>"$work/err" || rc=$?
shots=$(ls "$work/shots" | wc -l)
if [ "$rc" -eq 0 ] && [ "$shots" -eq 4 ]; then
  echo "damaged install: $case: keeps running, the whole script played ($shots screenshots)"
  grep -i -m3 "missing\|not found\|cannot" "$work/out" "$work/err" | sed 's/^/  logged: /' || true
  exit 0
fi
# The log goes to stderr too; the program's own message is the line that starts with its name.
fatal=$(grep "^fernwhistle: " "$work/err" || true)
if [ "$rc" -eq 1 ] && [ "$(echo "$fatal" | grep -c .)" -eq 1 ] && echo "$fatal" | grep -q "$damaged/"; then
  echo "damaged install: $case: stops at start-up: ${fatal//$damaged\//}"
  exit 0
fi
echo "damaged install: $case: FAILED: status $rc ($([ "$rc" -eq 137 ] && echo "hung: killed after 120 s" || echo "see below")), $shots screenshots"
echo "--- stderr:"; tail -20 "$work/err"; echo "--- log:"; tail -20 "$work/out"
exit 1
