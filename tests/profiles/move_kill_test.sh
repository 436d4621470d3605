#!/usr/bin/env bash
# The first start on a data folder of a single child's time, killed (SIGKILL) before each of its
# changes to the folder in turn (FERNWHISTLE_KILL_AT_CHANGE=K for K = 1, 2, ... until a start runs to
# its end): at every kill the progress file is whole in the data folder or in the first child's, and
# the next start finishes the move: the file and its kept copies the same bytes in the first child's
# folder, none left in the data folder, no temp file, the list naming one child.
#   move_kill_test.sh PROGRAM PACK
set -euo pipefail
program="$1" pack="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "quit" >"$work/quit.txt"

# Progress as a child of the time before profiles left it: line ends of both kinds, kept copies.
for n in $(seq 80); do
  if [ "$n" -le 40 ]; then v=$((n % 2)); else v=$((1 + n % 3)); fi
  if [ $((n % 7)) -eq 0 ]; then printf '%s\r\n' "$v"; else printf '%s\n' "$v"; fi
done >"$work/myDB.txt"
printf 'old one\n' >"$work/myDB.txt.bad-1"
printf '1\n2\r\n' >"$work/myDB.txt.bad-2"

fail() { echo "move kill test, kill before change $k: $*"; cat "$data.log" "$data.log2" 2>/dev/null | tail -20; exit 1; }
run() {  # run DATA LOG [ENV...]: the program's status
  local data=$1 log=$2 rc=0; shift 2
  env "$@" "$program" --assets "$pack" --data-dir "$data" --script "$work/quit.txt" --screenshots "$data" \
    --window 800x600 >"$log" 2>&1 || rc=$?
  echo "$rc"
}

k=1
while :; do
  data="$work/k$k"
  mkdir -p "$data"
  cp "$work"/myDB.txt* "$data/"
  rc=$(run "$data" "$data.log" FERNWHISTLE_KILL_AT_CHANGE=$k)
  if [ "$rc" != 137 ] && [ "$rc" != 0 ]; then fail "the start ended with status $rc"; fi
  cmp -s "$data/myDB.txt" "$work/myDB.txt" || cmp -s "$data/profiles/1/myDB.txt" "$work/myDB.txt" ||
    fail "the progress file is whole in neither place"
  rc2=$(run "$data" "$data.log2")
  [ "$rc2" = 0 ] || fail "the next start ended with status $rc2"
  for f in myDB.txt myDB.txt.bad-1 myDB.txt.bad-2; do
    cmp -s "$data/profiles/1/$f" "$work/$f" || fail "profiles/1/$f is not the data folder's $f"
    [ ! -e "$data/$f" ] || fail "$f is still in the data folder"
  done
  [ -z "$(find "$data" -name '*.tmp*')" ] || fail "temp files left: $(find "$data" -name '*.tmp*')"
  [ "$(cat "$data/profiles.txt")" = "$(printf 'fernwhistle profiles 1\nnext 2\n1\tfox\t')" ] ||
    fail "the list is: $(cat "$data/profiles.txt")"
  [ "$(ls "$data/profiles")" = "1" ] || fail "profile folders: $(ls "$data/profiles")"
  rm -rf "$data" "$data".log*
  if [ "$rc" = 0 ]; then break; fi
  k=$((k + 1))
  [ "$k" -le 100 ] || fail "the start never ran to its end"
done
[ "$k" -gt 5 ] || fail "the start made only $((k - 1)) changes: the move was not cut at each of its steps"
echo "move kill test: a first start killed before each of its $((k - 1)) changes; every next start finished the move"
