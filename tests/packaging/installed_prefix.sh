#!/usr/bin/env bash
# cmake --install into a scratch prefix, then the installed files as a desktop sees them (a valid
# launcher entry, icons of the sizes they claim, a manual page naming every command of the tool)
# and the installed programs at work: korvi-tool writes and lists a demo card, korvi-player starts
# on it under X, plays a recording and opens the map with the browser engine from its own library
# folder. Nothing installed points back into the build: no run path, and the engine is the prefix's.
# usage: installed_prefix.sh BUILD_DIR SHOTS
set -u
build=$1
prefix=$(mktemp -d)
player=$prefix/bin/korvi-player tool=$prefix/bin/korvi-tool
. "$(dirname "$0")/../app/x_journey.sh"
journey_begin "$2" "korvi.web.info=true"
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work" "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }

desktop=$prefix/share/applications/korvi-player.desktop
desktop-file-validate "$desktop" || fail "the launcher entry is not valid"
grep -qx 'Exec=korvi-player' "$desktop" && grep -qx 'Icon=korvi-player' "$desktop" || fail "the entry names another program or icon"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/korvi-player.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
page=$(MANWIDTH=200 man -l "$prefix/share/man/man1/korvi-tool.1" 2>"$work/man.log") || fail "the manual page does not render"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the manual page has warnings"; }
for command in $("$tool" --help | sed -n 's/^  korvi-tool \([a-z-]*\).*/\1/p' | sort -u); do
  echo "$page" | grep -q "korvi-tool $command" || fail "the manual page lacks '$command'"
done
[ -f "$prefix/lib/korvi-player/korvi-web-engine.so" ] || fail "no browser engine module in the library folder"

for program in "$player" "$tool" "$prefix/lib/korvi-player/korvi-web-engine.so"; do
  ! readelf -d "$program" | grep -qE 'RPATH|RUNPATH' || fail "$(basename "$program") keeps a run path: $(readelf -d "$program" | grep -E 'RPATH|RUNPATH')"
done
cd "$work" || fail "no scratch folder"
"$tool" --version | grep -qx 'korvi-tool [0-9.]*' || fail "korvi-tool --version"
"$tool" demo-card "$work/card" --seconds 3 >/dev/null || fail "the installed korvi-tool wrote no demo card"
[ "$("$tool" list "$work/card" | grep -c NOR)" -ge 1 ] || fail "the installed korvi-tool lists no recording"
QT_QPA_PLATFORM=offscreen "$player" --version | grep -qx 'korvi-player [0-9.]*' || fail "korvi-player --version"

start_on_card "$work/card"
xdotool mousemove --window "$win" 760 136 click --repeat 2 --delay 60 1
sleep 1.5
xdotool mousemove --window "$win" 991 650 click 1  # the small map
for _ in $(seq 50); do
  grep -q "browser engine loaded from" "$work/log" && break
  sleep 0.2
done
grep -qF "browser engine loaded from \"$prefix/lib/korvi-player/korvi-web-engine.so\"" "$work/log" ||
  fail "the installed program did not load its own browser engine"
sleep 2
shot installed_map
kill -0 $pid 2>/dev/null || fail "the installed program ended"
echo "ok: installed into $prefix, ran from there; screenshot in $shots/installed_map.png"
