#!/usr/bin/env bash
# Progress against sudden death: the program in scripted mode opens the settings page and starts
# over again and again (each "Start over" saves the progress file) and is killed with SIGKILL at a
# random moment. After each kill the progress file must be exactly the one before the first save or
# the one every save writes, and the next start must read it as it is.
#   kill_test.sh PROGRAM PACK KILLS [PARALLEL] [SEED]
set -euo pipefail
program="$1" pack="$2" kills="$3" parallel="${4:-2}" seed="${5:-$RANDOM}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "kill test: $kills kills, seed $seed"

# The page's buttons in design units: settings on the home screen, then "Start over" and its "Yes".
{
  echo "wait 6"
  echo "tap 1998 124"
  echo "wait 0.3"
  for _ in $(seq 60); do echo "tap 995 1266"; echo "tap 1050 822"; done
  echo "quit"
} >"$work/saves.txt"
echo "quit" >"$work/start.txt"
{ for _ in $(seq 40); do echo 0; done; for _ in $(seq 40); do echo 1; done; } >"$work/after"

before() {  # a file of progress made, different from the one a start-over writes
  local r=$1 n
  for n in $(seq 80); do
    if [ "$n" -le 40 ]; then echo $(((r + n) % 2 | (n == 1))); else echo $((1 + (r + n) % 3)); fi
  done
}

run() {  # run DATA SCRIPT [KILL_AFTER_SECONDS]: the program's status, or "killed"
  local data=$1 script=$2 after=${3:-}
  "$program" --assets "$pack" --data-dir "$data" --script "$script" --screenshots "$data" \
    --window 800x600 >"$data.log" 2>&1 &
  local pid=$!
  if [ -n "$after" ]; then
    sleep "$after"
    if kill -KILL "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; echo killed; return; fi
  fi
  local rc=0
  wait "$pid" || rc=$?
  echo "$rc"
}

# One run to the end: how long it takes, and when the first save lands.
data="$work/calibrate"; mkdir -p "$data"; before 0 >"$data/myDB.txt"
start=$(date +%s.%N)
"$program" --assets "$pack" --data-dir "$data" --script "$work/saves.txt" --screenshots "$data" \
  --window 800x600 >"$data.log" 2>&1 &
pid=$!
first=""
while kill -0 "$pid" 2>/dev/null; do
  if [ -z "$first" ] && cmp -s "$data/myDB.txt" "$work/after"; then first=$(date +%s.%N); fi
  sleep 0.01
done
rc=0; wait "$pid" || rc=$?
end=$(date +%s.%N)
if [ "$rc" -ne 0 ] || [ -z "$first" ]; then
  echo "kill test: the run without a kill ended with status $rc and saved: ${first:+yes}${first:-no}"
  cat "$data.log"; exit 1
fi
# Kills fall from a second before the first save to two seconds after it (or the end).
read -r lo hi < <(awk -v s="$start" -v f="$first" -v e="$end" \
  'BEGIN { lo = f - s - 1; hi = f - s + 2; if (hi > e - s) hi = e - s; if (lo < 0) lo = 0; print lo, hi }')
echo "kill test: a whole run takes $(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }') s, the first save lands after $(awk -v s="$start" -v f="$first" 'BEGIN { print f - s }') s"

one() {  # one kill; prints before/after/LOST
  local i=$1 data="$work/k$1"
  mkdir -p "$data"; before "$i" >"$data/myDB.txt"; cp "$data/myDB.txt" "$data.before"
  local r=$(( (seed * 7919 + i * 104729) % 1000 ))
  local at; at=$(awk -v lo="$lo" -v hi="$hi" -v r="$r" 'BEGIN { printf "%.3f", lo + (hi - lo) * r / 1000 }')
  local outcome; outcome=$(run "$data" "$work/saves.txt" "$at")
  local found=lost
  if cmp -s "$data/myDB.txt" "$data.before"; then found=before; elif cmp -s "$data/myDB.txt" "$work/after"; then found=after; fi
  if [ "$found" != lost ]; then
    cp "$data/myDB.txt" "$data.kept"
    local rc; rc=$(run "$data" "$work/start.txt")
    if [ "$rc" != 0 ] || ! cmp -s "$data/myDB.txt" "$data.kept" || ls "$data"/myDB.txt.bad-* >/dev/null 2>&1; then found=lost; fi
  fi
  echo "kill $i at $at s ($outcome): $found"
  if [ "$found" = lost ]; then echo "--- progress file:"; cat "$data/myDB.txt" 2>/dev/null | head -5; cat "$data.log"; fi
  rm -rf "$data" "$data".*
}
export -f one run before
export program pack work seed lo hi
seq "$kills" | xargs -P "$parallel" -I{} bash -c 'one {}' >"$work/results"
grep -v "^kill " "$work/results" || true
b=$(grep -c ": before$" "$work/results" || true); a=$(grep -c ": after$" "$work/results" || true)
l=$(grep -c ": lost$" "$work/results" || true)
echo "kill test: $kills kills (seed $seed): $b found the file before the save, $a after it, $l losses"
[ "$l" -eq 0 ] && [ $((a + b)) -eq "$kills" ]
