#!/usr/bin/env bash
# Progress against sudden death: the program in scripted mode opens the settings page and starts
# over again and again (each "Clear progress" saves the progress file) and is killed with SIGKILL at a
# random moment: one kill in five at any time up to the first save, the others at a random time
# within the 1.5 s after the first save has landed, while the saves go on. After each kill the
# progress file must be exactly the one before the first save or the one every save writes, and the
# next start must read it as it is. A save temp file left behind shows a kill inside a save.
# KILL_TEST_PRELOAD names a library preloaded into the killed runs (slow_sync.cpp: every fsync waits
# 40 ms, so a save lasts long enough for many kills to land inside one).
#   kill_test.sh PROGRAM PACK KILLS [PARALLEL] [SEED]
set -euo pipefail
program="$1" pack="$2" kills="$3" parallel="${4:-2}" seed="${5:-$RANDOM}"
preload="${KILL_TEST_PRELOAD:-}"
if [ -n "$preload" ] && [ ! -f "$preload" ]; then echo "kill test: KILL_TEST_PRELOAD $preload: no such file"; exit 1; fi
# A sanitizer build accepts a library loaded before its runtime only when told to.
export ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "kill test: $kills kills, seed $seed${preload:+, every fsync slowed by $(basename "$preload")}"

# The settings page's "Start over", its parent gate answered and "Clear progress", 60 times over.
python3 "$(dirname "$0")/start_over_script.py" "$program" "$pack" 800x600 60 "$work/saves.txt"
echo "quit" >"$work/start.txt"
{ for _ in $(seq 40); do echo 0; done; for _ in $(seq 40); do echo 1; done; } >"$work/after"

before() {  # a file of progress made, different from the one a start-over writes
  local r=$1 n
  for n in $(seq 80); do
    if [ "$n" -le 40 ]; then echo $(((r + n) % 2 | (n == 1))); else echo $((1 + (r + n) % 3)); fi
  done
}

progress() {  # progress DATA: the progress file, in the first child's folder once it has moved there
  if [ -e "$1/profiles/1/myDB.txt" ]; then echo "$1/profiles/1/myDB.txt"; else echo "$1/myDB.txt"; fi
}

run() {  # run DATA SCRIPT: the program's status
  local rc=0
  "$program" --assets "$pack" --data-dir "$1" --script "$2" --screenshots "$1" --window 800x600 >"$1.log" 2>&1 || rc=$?
  echo "$rc"
}

# One run to the end: when the first save lands.
data="$work/calibrate"; mkdir -p "$data"; before 0 >"$data/myDB.txt"
start=$(date +%s.%N)
LD_PRELOAD="$preload" "$program" --assets "$pack" --data-dir "$data" --script "$work/saves.txt" --screenshots "$data" \
  --window 800x600 >"$data.log" 2>&1 &
pid=$!
first=""
while kill -0 "$pid" 2>/dev/null; do
  if [ -z "$first" ] && cmp -s "$(progress "$data")" "$work/after"; then first=$(date +%s.%N); fi
  sleep 0.01
done
rc=0; wait "$pid" || rc=$?
if [ "$rc" -ne 0 ] || [ -z "$first" ]; then
  echo "kill test: the run without a kill ended with status $rc and saved: ${first:+yes}${first:-no}"
  cat "$data.log"; exit 1
fi
firstSave=$(awk -v s="$start" -v f="$first" 'BEGIN { print f - s }')
echo "kill test: without a kill the first save lands after $firstSave s"

# One kill; prints what the file was found to be: before, after or lost.
one() {
  local i=$1 data="$work/k$1"
  mkdir -p "$data"; before "$i" >"$data/myDB.txt"; cp "$data/myDB.txt" "$data.before"
  local r=$(( (seed * 7919 + i * 104729) % 1000 ))
  LD_PRELOAD="$preload" "$program" --assets "$pack" --data-dir "$data" --script "$work/saves.txt" --screenshots "$data" \
    --window 800x600 >"$data.log" 2>&1 &
  local pid=$! when
  if [ $((i % 5)) -eq 0 ]; then
    when="at $(awk -v f="$firstSave" -v r="$r" 'BEGIN { printf "%.3f", f * r / 1000 }') s"
    sleep "${when//[a-z ]/}"
  else
    while kill -0 "$pid" 2>/dev/null && ! cmp -s "$(progress "$data")" "$work/after"; do sleep 0.005; done
    when="$(awk -v r="$r" 'BEGIN { printf "%.3f", 1.5 * r / 1000 }') s after the first save"
    sleep "${when%% s*}"
  fi
  local outcome=ended
  if kill -KILL "$pid" 2>/dev/null; then outcome=killed; fi
  wait "$pid" 2>/dev/null || true
  local torn="" file; file=$(progress "$data")
  if compgen -G "$file.tmp*" >/dev/null; then torn=", inside a save"; fi
  local found=lost
  if cmp -s "$file" "$data.before"; then found=before; elif cmp -s "$file" "$work/after"; then found=after; fi
  if [ "$found" != lost ]; then
    cp "$file" "$data.kept"
    local rc; rc=$(run "$data" "$work/start.txt")
    file=$(progress "$data")
    if [ "$rc" != 0 ] || ! cmp -s "$file" "$data.kept" || compgen -G "$file.bad-*" >/dev/null; then found=lost; fi
  fi
  echo "kill $i $when ($outcome$torn): $found"
  if [ "$found" = lost ]; then echo "--- progress file:"; head -5 "$file" 2>/dev/null; cat "$data.log"; fi
  rm -rf "$data" "$data".*
}
export -f one run before progress
export program pack work seed firstSave preload
seq "$kills" | xargs -P "$parallel" -I{} bash -c 'one {}' >"$work/results"
grep -v "^kill " "$work/results" || true
b=$(grep -c ": before$" "$work/results" || true); a=$(grep -c ": after$" "$work/results" || true)
l=$(grep -c ": lost$" "$work/results" || true); k=$(grep -c "(killed" "$work/results" || true)
t=$(grep -c "inside a save" "$work/results" || true)
echo "kill test: $kills runs, $k killed ($t inside a save), seed $seed: $b found the file before the save, $a after it, $l losses"
[ "$l" -eq 0 ] && [ $((a + b)) -eq "$kills" ]
