#!/usr/bin/env bash
# A new user's first hour on a fresh Debian 12, from zero: debootstraps a minimal bookworm root,
# runs there the README's first line as root, clones this repository, checks that the dependency
# script says what to run as root when it has neither root nor sudo, and runs the README's test
# command as written. Each step is reported with its time. Needs root (debootstrap, chroot, mounts)
# and the network to Debian's mirror and npm; not part of `make test` (it takes most of an hour).
#
#   sudo tests/fresh-root/fresh_root.sh [ROOT] [JOBS]    (ROOT: default /var/tmp/fernwhistle-fresh-root)
set -euo pipefail
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
root=${1:-/var/tmp/fernwhistle-fresh-root}
jobs=${2:-$(nproc)}
mirror=${FERNWHISTLE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "fresh-root: run as root (debootstrap and chroot need it)" >&2; exit 1; }
if ! command -v debootstrap >/dev/null 2>&1; then apt-get install -y -qq debootstrap >/dev/null; fi

# The README's own lines: the first one (make and git) and the test command of its first block.
first=$(awk '/^```/ { n++; next } n == 1 { print; exit }' "$repo/README.md" | sed 's/ *#.*//')
case "$first" in apt-get*make*git*) ;; *) echo "fresh-root: README.md does not start with the line that installs make and git: $first" >&2; exit 1 ;; esac
test_line=$(awk '/^```/ { n++; next } n == 1' "$repo/README.md" | sed 's/ *#.*//' | grep '^make test' | head -1)
[ -n "$test_line" ] || { echo "fresh-root: no \"make test\" line in the README's first block" >&2; exit 1; }

log=$root.log
: > "$log"
report=()
step() {  # step NAME COMMAND...: runs it, logs its output, keeps its time
  local name=$1 start end status=0
  shift
  echo "fresh-root: $name ..."
  start=$(date +%s)
  "$@" >>"$log" 2>&1 || status=$?
  end=$(date +%s)
  report+=("$(printf '%-58s %5d s  %s' "$name" $((end - start)) "$([ $status = 0 ] && echo ok || echo "FAILED ($status)")")")
  if [ $status != 0 ]; then
    printf '%s\n' "${report[@]}"
    echo "fresh-root: \"$name\" failed; the last lines of $log:" >&2
    tail -40 "$log" >&2
    exit 1
  fi
}
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
mounts() {
  for m in proc sys dev dev/pts; do
    mkdir -p "$root/$m"
    case $m in
      proc) mount -t proc proc "$root/proc" ;;
      sys) mount -t sysfs sys "$root/sys" ;;
      dev) mount --bind /dev "$root/dev" ;;
      dev/pts) mount -t devpts devpts "$root/dev/pts" ;;
    esac
    mounted+=("$root/$m")
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  if [ ${#extra_ca[@]} -gt 0 ]; then cp "$NODE_EXTRA_CA_CERTS" "$root/etc/fresh-root-extra-ca.pem"; fi
}
# A network that intercepts TLS (a company proxy) hands npm its own CA through NODE_EXTRA_CA_CERTS:
# the same file goes into the root, so the root's npm reaches the registry as the caller's does.
extra_ca=()
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then extra_ca=(NODE_EXTRA_CA_CERTS=/etc/fresh-root-extra-ca.pem); fi
in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "${extra_ca[@]}" "$@"; }
as_user() { chroot --userspec=reader:reader "$root" /usr/bin/env -i HOME=/home/reader PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }
no_sudo_message() {  # as a user without sudo the script fails and names the command for root
  local out status=0
  out=$(as_user bash /home/reader/fernwhistle/scripts/install-deps.sh 2>&1) || status=$?
  echo "$out"
  [ $status != 0 ] && grep -q "as root (su -), run:" <<<"$out" && grep -q "apt-get update && apt-get install" <<<"$out"
}

rm -rf "$root"
step "debootstrap a minimal Debian 12 (bookworm)" debootstrap --variant=minbase bookworm "$root" "$mirror"
mounts
step "README line 1, as root: $first" in_root bash -c "$first"
clone() {
  in_root useradd -m reader
  git clone -q "$repo" "$root/home/reader/fernwhistle"
  in_root chown -R reader:reader /home/reader/fernwhistle
}
step "clone the repository (its HEAD, $(git -C "$repo" rev-parse --short HEAD))" clone
step "install-deps without root or sudo says what to run as root" no_sudo_message
step "README, as root: $test_line (JOBS=$jobs)" in_root bash -c "cd /home/reader/fernwhistle && $test_line JOBS=$jobs"
echo
echo "fresh-root: Debian 12 from zero, every step (the whole log: $log)"
printf '%s\n' "${report[@]}"
