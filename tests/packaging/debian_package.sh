#!/usr/bin/env bash
# cpack -G DEB makes a package whose dependencies dpkg-shlibdeps found (Qt, GStreamer, OpenSSL)
# and that names the GStreamer plugins it loads; unpacked into a scratch root, its korvi-tool and
# korvi-player run.
# usage: debian_package.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/korvi-player_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package made"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6webenginewidgets6 libgstreamer1.0-0 libssl3 libc6 gstreamer1.0-libav \
  gstreamer1.0-plugins-good; do
  echo "$depends" | grep -q "\b$needed\b" || fail "the package does not depend on $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = korvi-player ] || fail "the package is not named korvi-player"

dpkg -x "$deb" "$work/root" || fail "the package does not unpack"
root=$work/root/usr
"$root/bin/korvi-tool" --help | grep -q 'korvi-tool demo-card' || fail "the packaged korvi-tool --help"
QT_QPA_PLATFORM=offscreen "$root/bin/korvi-player" --version | grep -qx 'korvi-player [0-9.]*' ||
  fail "the packaged korvi-player --version"
[ -f "$root/lib/korvi-player/korvi-web-engine.so" ] || fail "no browser engine module in the package"
[ -f "$root/share/applications/korvi-player.desktop" ] && [ -f "$root/share/man/man1/korvi-tool.1" ] ||
  fail "the launcher entry or the manual page is missing"
echo "ok: $(basename "$deb"), $(du -h "$deb" | cut -f1)"
