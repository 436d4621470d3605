#!/usr/bin/env bash
# Builds the FFmpeg the video player links: Debian's source of the FFmpeg version Debian ships,
# checked against a pinned SHA-256 before it is unpacked, configured with only what the player uses
# (the MP4/MOV demuxer, the H.264 and AAC decoders and their parsers, the file protocol, swscale,
# swresample; x86 SIMD through nasm), LGPL, static and position-independent. Debian's shared FFmpeg
# brings about a hundred libraries into the process (encoders, network, image formats...).
#
#   build-ffmpeg.sh DEPS_DIR
#
# Installs into DEPS_DIR/ffmpeg-VERSION-KEY, KEY a hash of the source and the configure line, so
# every build folder of a checkout shares one build and a changed line builds anew. Prints that
# prefix on standard output; progress and errors go to standard error, the build's own output to
# DEPS_DIR/ffmpeg-VERSION-KEY.log. Does nothing but print the prefix when it is already built.
# FERNWHISTLE_FFMPEG_MIRROR, when set, is the one place the source is fetched from.
#
# Debian's pool keeps only the FFmpeg it ships now: once it moves past this version the fetch fails.
# Bumping is two lines below: the new version, and the SHA-256 its .dsc gives for the .orig.tar.xz
# (Checksums-Sha256 of ffmpeg_VERSION-*.dsc in the same pool folder). The README says the same.
set -euo pipefail

version=5.1.9
sha256=d9b593bb2ba93d4b50f74177e0cdcd41747e708596367deed0c30348a71dd176  # from Debian's ffmpeg_5.1.9-0+deb12u1.dsc
tarball=ffmpeg_${version}.orig.tar.xz
urls=(
  "http://deb.debian.org/debian/pool/main/f/ffmpeg/$tarball"
  "http://deb.debian.org/debian-security/pool/updates/main/f/ffmpeg/$tarball"
)
# A folder that holds the same file instead (a local mirror; file:///DIR on a machine offline).
if [ -n "${FERNWHISTLE_FFMPEG_MIRROR:-}" ]; then urls=("${FERNWHISTLE_FFMPEG_MIRROR%/}/$tarball"); fi
configure_flags=(
  --disable-everything --disable-autodetect --disable-programs --disable-doc --disable-network
  --disable-avdevice --disable-avfilter
  --enable-static --disable-shared --enable-pic
  --enable-demuxer=mov --enable-decoder=h264,aac --enable-parser=h264,aac --enable-protocol=file
)

[ $# -eq 1 ] || { echo "usage: $0 DEPS_DIR" >&2; exit 2; }
mkdir -p "$1"
deps=$(realpath "$1")
key=$(printf '%s\n' "$sha256" "${configure_flags[@]}" | sha256sum | cut -c1-12)
prefix="$deps/ffmpeg-$version-$key"
log="$prefix.log"
exec 8>&2  # progress and errors, also from inside the logged part
say() { echo "build-ffmpeg: $*" >&8; }
built() { [ -s "$prefix/lib/pkgconfig/libavformat.pc" ]; }

built && { echo "$prefix"; exit 0; }

# One build at a time: two build folders configured at once wait for the same prefix.
exec 9>"$deps/.ffmpeg.lock"
flock 9
built && { echo "$prefix"; exit 0; }

# The source, kept beside the builds; a copy that does not match the hash is fetched again.
source="$deps/$tarball"
checked() { echo "$sha256  $1" | sha256sum --check --status; }
if [ -e "$source" ] && ! checked "$source"; then
  say "$source does not match its SHA-256; fetching it again"
  rm -f "$source"
fi
if [ ! -e "$source" ]; then
  fetched=""
  for url in "${urls[@]}"; do
    say "fetching $url"
    if curl -fsSL --retry 2 --connect-timeout 20 -o "$source.part" "$url"; then
      if checked "$source.part"; then
        mv "$source.part" "$source"
        fetched=yes
        break
      fi
      say "$url does not have SHA-256 $sha256; not using it"
    fi
  done
  rm -f "$source.part"
  if [ -z "$fetched" ]; then
    say "could not fetch the FFmpeg $version source from ${urls[*]}"
    say "if Debian has moved past FFmpeg $version, set version= and sha256= at the top of $0 to the" \
        "version it ships and the SHA-256 its .dsc gives for $tarball (the README says how)"
    say "or configure with -DFERNWHISTLE_SYSTEM_FFMPEG=ON to link the system's FFmpeg instead"
    exit 1
  fi
fi

jobs=$(nproc)
say "building FFmpeg $version (minimal, static) into $prefix with $jobs jobs; log: $log"
work=$(mktemp -d "$deps/ffmpeg-work.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  say "$1 failed; the end of $log:"
  tail -n 30 "$log" >&8
  exit 1
}
start=$SECONDS
{
  tar -xJf "$source" -C "$work" --strip-components=1 || fail "unpacking $source"
  cd "$work"
  ./configure --prefix="$prefix" "${configure_flags[@]}" || fail "configure"
  make -j "$jobs" || fail "make"
  # Installed under a stage first, so an interrupted build never leaves a prefix that looks built.
  make install DESTDIR="$work/stage" || fail "make install"
  mkdir -p "$work/stage$prefix/share/doc/ffmpeg"
  cp LICENSE.md COPYING.LGPLv2.1 "$work/stage$prefix/share/doc/ffmpeg/"
} >"$log" 2>&1
rm -rf "$prefix"
mv "$work/stage$prefix" "$prefix"
say "built in $((SECONDS - start)) s"
echo "$prefix"
