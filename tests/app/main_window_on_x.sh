#!/usr/bin/env bash
# Starts korvi-player on the X server of the test run and checks the window a user sees: one
# top-level window named "KORVI Vigilarento KX1-KX2", 1022 x 682, without decorations, that Escape
# and Enter do not close.
set -u
player=$1
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
export KORVI_USER_REGISTRY=$work/user.reg KORVI_MACHINE_REGISTRY=$work/machine.reg
unset QT_QPA_PLATFORM
fail() { echo "FAIL: $*"; cat "$work/log"; exit 1; }

# A program that could not reach the X server of a busy test run is started again, twice at most.
for _ in 1 2 3; do
  "$player" >"$work/log" 2>&1 &
  pid=$!
  for _ in $(seq 50); do
    win=$(xdotool search --name '^KORVI Vigilarento KX1-KX2$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.2
  done
  [ -n "${win:-}" ] && break
  grep -q "could not connect to display" "$work/log" || break
  sleep 1
done
[ -n "${win:-}" ] || fail "no window named KORVI Vigilarento KX1-KX2"
[ "$(xdotool search --name '^KORVI Vigilarento KX1-KX2$' | wc -l)" -eq 1 ] || fail "more than one main window"
geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1022x682" ] || fail "window is $geometry"
# Decorations off: the Motif hints' third field is 0.
hints=$(xprop -id "$win" _MOTIF_WM_HINTS)
echo "$hints" | grep -q '= 0x2, 0x[0-9a-f]*, 0x0' || fail "window has decorations: $hints"

xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key Escape
xdotool key Return
sleep 1
kill -0 $pid 2>/dev/null || fail "the program ended on Escape or Enter"
xdotool search --name '^KORVI Vigilarento KX1-KX2$' >/dev/null || fail "the window closed on Escape or Enter"
echo "ok: window $win $geometry"
