#!/usr/bin/env bash
# A damaged outline of an activity object: the program on a copy of the pack whose outline of Duck
# Pond's second picture is damaged must stop at start-up with status 1 and one message naming that
# file and its fault; on the copy left intact it plays its script.
#   damaged_outline.sh PROGRAM PACK
set -euo pipefail
program="$1" pack="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
damaged="$work/pack"
outline="$damaged/Resources/scenes/Duck Pond/bw02_outline.json"
printf 'wait 1\nquit\n' >"$work/script.txt"
failures=0

# run CASE EXPECTED: the program's status and its start-up message
run() {
  rm -rf "$damaged" "$work/data" "$work/shots"
  cp -al "$pack" "$damaged"  # links: the file is replaced below, never written through
  mkdir -p "$work/data" "$work/shots"
  case "$1" in
    intact) ;;
    missing) rm "$outline" ;;
    cut) head -c 20 "$pack/Resources/scenes/Duck Pond/bw02_outline.json" >"$work/o" && rm "$outline" && mv "$work/o" "$outline" ;;
    other-word) rm "$outline" && echo '{"word": "duck", "parts": [[800, 900, 400, 400]]}' >"$outline" ;;
    tiny) rm "$outline" && echo '{"word": "fish", "parts": [[800, 900, 40, 40]]}' >"$outline" ;;
    whole-picture) rm "$outline" && echo '{"word": "fish", "parts": [[-600, 0, 3300, 1536]]}' >"$outline" ;;
  esac
  local rc=0
  timeout -s KILL 60 "$program" --assets "$damaged" --data-dir "$work/data" --script "$work/script.txt" \
    --screenshots "$work/shots" --window 512x384 >"$work/out" 2>"$work/err" || rc=$?
  local fatal
  fatal=$(grep "^fernwhistle: " "$work/err" || true)
  if [ "$1" = intact ]; then
    if [ "$rc" -eq 0 ]; then echo "damaged outline: intact: plays its script"; return; fi
  elif [ "$rc" -eq 1 ] && [ "$(echo "$fatal" | grep -c .)" -eq 1 ] && echo "$fatal" | grep -qF "$outline: $2"; then
    echo "damaged outline: $1: stops at start-up: ${fatal//$damaged\//}"
    return
  fi
  echo "damaged outline: $1: FAILED: status $rc, expected \"$outline: $2\""
  echo "--- stderr:"; tail -5 "$work/err"
  failures=$((failures + 1))
}

run intact ""
run missing "missing: the outline of the activity word \"fish\""
run cut "not valid JSON"
run other-word "outlines \"duck\", not the activity word \"fish\""
run tiny "part [800, 900, 40, 40] is smaller than a finger's room"
run whole-picture "part [-600, 0, 3300, 1536] is bigger than 1400 x 1200"
exit $((failures > 0))
