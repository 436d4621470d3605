#!/bin/bash
# Screenshots of a child's page in the parents' corner and of its saved report, for a person to look
# at (not part of make test): the desktop backend draws the page from the fixture fortnight at
# 2048x1536 and 1920x1080 (the sdl test ChildPageShot, which keeps its pictures and the report when
# FERNWHISTLE_SHOTS_DIR is set), then Chromium renders the report headless at both sizes.
# Run after make build: tests/parents/see_child_page.sh [OUT_DIR] (default build/see-child-page).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/build/see-child-page}")
mkdir -p "$out"

mapfile -t wanted < <(sed 's/#.*//' "$root/tests/parents/see_packages.txt" | grep -v '^\s*$')
missing=()
for p in "${wanted[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p"); done
if ((${#missing[@]})); then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "see_child_page: run as root first: apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

FERNWHISTLE_SHOTS_DIR="$out" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \
  "$root/build/tests/sdl/fernwhistle_sdl_tests" --gtest_filter='ChildPageShot.*' > "$out/page.log" 2>&1 ||
  { cat "$out/page.log" >&2; exit 1; }

for size in 2048x1536 1920x1080; do
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size="${size/x/,}" \
    --screenshot="$out/report-$size.png" "file://$out/report.html" > "$out/chromium-$size.log" 2>&1 ||
    { cat "$out/chromium-$size.log" >&2; exit 1; }
done
echo "see_child_page: $out/child-page-{2048x1536,1920x1080}.png and $out/report-{2048x1536,1920x1080}.png"
