#!/usr/bin/env bash
# Installs the Debian packages the build needs, listed one a line in scripts/packages/*.txt.
# Idempotent: does nothing when all are present. Installs as root, or through sudo; with neither it
# prints the one command to run as root and fails.
set -euo pipefail
cd "$(dirname "$0")"

mapfile -t packages < <(cat packages/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)

missing=()
# The asset builder needs Node.js and npm; a machine that has them from elsewhere keeps its own.
if ! command -v npm >/dev/null 2>&1; then missing+=(nodejs npm); fi
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    {
      echo "install-deps: these Debian packages are missing, and installing them needs root (there is no sudo)."
      echo "install-deps: as root (su -), run:"
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
      echo "install-deps: then run this command again."
    } >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
