#!/usr/bin/env bash
# The fuzzing harnesses of the readers of outside input, built by clang in BUILD/fuzz.
#   run.sh build BUILD                  configures and builds them, gathers the seed corpora
#   run.sh run BUILD READER SECONDS     fuzzes one reader for that long; a crash fails with the input
#                                       kept in BUILD/fuzz/crashes/
#   run.sh long BUILD SECONDS           every reader in turn, that long each
#   run.sh short BUILD READER SECONDS   the same from the seeds alone, keeping no corpus (the test suite)
# The seeds are the shipped files (assets/ and the pack built in BUILD/pack); what fuzzing finds is
# kept in BUILD/fuzz/corpus/READER for the next run.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
mode="$1"
build="$(cd "$2" && pwd)"
out="$build/fuzz"

readers() { ls "$root"/tests/fuzz/fuzz_*.cpp | sed 's|.*/fuzz_||; s|\.cpp$||'; }

seedFiles() {  # the shipped files each reader reads
  local pack="$build/pack"
  case "$1" in
    settings) echo "$root/assets/settings.example.json $pack/settings.json" ;;
    content) echo "$root/assets/content.json $pack/content.json" ;;
    skin) echo "$root/assets/skin.json $pack/skin.json" ;;
    scene_description) echo "$root/assets/scene.json $pack/scene.json" ;;
    script) echo "$root/packaging/screenshots.txt $(ls "$root"/tests/e2e/*.txt 2>/dev/null | tr '\n' ' ')" ;;
  esac
}

gatherSeeds() {
  local reader seeds
  for reader in $(readers); do
    seeds="$out/seeds/$reader"
    rm -rf "$seeds" && mkdir -p "$seeds" "$out/corpus/$reader"
    for f in $(seedFiles "$reader"); do
      if [ -f "$f" ]; then cp "$f" "$seeds/$(echo "$f" | sed "s|^$root/||; s|^$build/||; s|/|_|g")"; fi
    done
  done
  # What the app itself writes: a new and a finished progress file, a queue of events.
  { for i in $(seq 40); do echo 0; done; for i in $(seq 40); do echo 1; done; } >"$out/seeds/progress_file/new"
  { for i in $(seq 40); do echo 1; done; for i in $(seq 40); do echo 3; done; } >"$out/seeds/progress_file/finished"
  printf 'Home_Screen\t1\nOptions_Screen\t1\nLevel1_Scene1\t1\n' >"$out/seeds/analytics_queue/queue"
}

case "$mode" in
  build)
    cmake -S "$root/tests/fuzz" -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= >/dev/null
    cmake --build "$out" -j "${JOBS:-$(nproc)}"
    gatherSeeds
    ;;
  run | short)
    reader="$3" seconds="$4"
    mkdir -p "$out/crashes" "$out/corpus/$reader"
    corpus="$out/corpus/$reader"
    if [ "$mode" = short ]; then corpus="$(mktemp -d)"; trap 'rm -rf "$corpus"' EXIT; fi
    cd "$out"
    echo "fuzzing $reader for $seconds s"
    "./fuzz_$reader" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/crashes/$reader-" "$corpus" "seeds/$reader"
    ;;
  long)  # every reader in turn
    for reader in $(readers); do "$0" run "$build" "$reader" "$3"; done
    ;;
  *) echo "run.sh: unknown mode \"$mode\" (build, run, long or short)" >&2; exit 2 ;;
esac
