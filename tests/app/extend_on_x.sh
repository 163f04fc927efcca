#!/usr/bin/env bash
# A user's journey through the window's own commands under a real X server with a window manager:
# plays a recording, goes full screen, brings the control panel up at the bottom edge and pauses
# there, leaves with Escape, opens the small and the full-window map, drags the window by its
# background, minimises and restores it, and closes it with its Close button: the program ends
# with exit status 0. Screenshots of each step are kept in SHOTS.
# usage: extend_on_x.sh KORVI_PLAYER KORVI_TOOL SHOTS
set -u
player=$1 tool=$2
. "$(dirname "$0")/x_journey.sh"
journey_begin "$3" "korvi.app.debug=true"

# Full screen, minimise and restore are the window manager's.
HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
for _ in $(seq 300); do  # a busy test run may take seconds to start it
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 $wm 2>/dev/null || break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$work/wm.log"; fail "the window manager did not start"; }

# Recordings long enough that none ends before the pause, however busy the machine.
"$tool" demo-card "$work/card" --seconds 15 >/dev/null || fail "no demo card"
start_on_card "$work/card"

geometry() { xdotool getwindowgeometry --shell "$win" >"$work/geo"; . "$work/geo"; }
# crop NAME SHOT X Y W H: a part of the screen.
crop() { convert "$shots/$2.png" -crop "$5x$6+$3+$4" +repage "$work/$1.png"; }
# click X Y: a click at a point of the main window.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
iconic() { xprop -id "$win" WM_STATE | grep -q 'window state: Iconic'; }

# Play the first row.
xdotool mousemove --window "$win" 760 136 click --repeat 2 --delay 60 1
sleep 1.5
shot 1-playing
geometry
normal_x=$X normal_y=$Y
[ "$WIDTH x $HEIGHT" = "1022 x 682" ] || fail "the normal window is $WIDTH x $HEIGHT"

# Extend: the whole screen, black around a 16:9 picture (1280 x 720 at y 152 on 1280 x 1024).
click 663 64
sleep 1.5
geometry
[ "$WIDTH x $HEIGHT" = "1280 x 1024" ] || fail "extended mode is $WIDTH x $HEIGHT, not the screen"
xdotool mousemove 640 500
sleep 0.5
shot 2-extended
crop band 2-extended 0 60 1280 80
[ "$(convert "$work/band.png" -format '%[fx:maxima]' info:)" = "0" ] || fail "no black band above the picture"

# The pointer at the bottom edge brings the control panel; its Play button pauses.
xdotool mousemove 640 1015
sleep 0.8
shot 3-control-panel
crop strip 3-control-panel 0 980 1280 44
[ "$(convert "$work/strip.png" -format '%[fx:maxima]' info:)" != "0" ] || fail "no control panel at the bottom edge"
xdotool mousemove 833 1002 click 1
sleep 0.6
shot 4-paused-a
sleep 0.8
shot 4-paused-b
crop p1 4-paused-a 0 152 1280 720
crop p2 4-paused-b 0 152 1280 720
differs p1 p2 && fail "the picture still moves after the control panel's pause"

# Escape leaves: the fixed window where it was.
xdotool key Escape
sleep 1
geometry
[ "$WIDTH x $HEIGHT" = "1022 x 682" ] || fail "after Escape the window is $WIDTH x $HEIGHT"
shot 5-normal-again

# The small map, then the full-window map from the Map button. The browser's surface makes the
# toolkit create the window again, under a new id.
click 991 650
sleep 3
win=$(xdotool search --name '^KORVI Vigilarento KX1-KX2$' | tail -1)
[ -n "$win" ] || fail "no main window after the map opened"
shot 6-small-map
click 955 452
sleep 3
shot 7-full-map
crop before 6-small-map $((normal_x + 3)) $((normal_y + 78)) 688 387
crop after 7-full-map $((normal_x + 3)) $((normal_y + 78)) 688 387
differs before after || fail "the full-window map did not cover the video"
click 915 26
sleep 1
click 991 452
sleep 1

# Dragging by the background moves the window.
xdotool mousemove --window "$win" 400 25 mousedown 1
xdotool mousemove_relative --sync 30 20
xdotool mousemove_relative --sync 30 20
xdotool mouseup 1
sleep 0.5
geometry
[ "$X,$Y" = "$((normal_x + 60)),$((normal_y + 40))" ] || fail "dragged to $X,$Y from $normal_x,$normal_y"
shot 8-dragged

# Minimise and restore.
click 955 26
sleep 1
iconic || fail "the Minimize button did not minimise"
shot 9-minimised
xdotool windowactivate "$win"
sleep 1
iconic && fail "the window did not come back"

# Close ends the program, exit status 0.
click 991 26
for _ in $(seq 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.2
done
kill -0 $pid 2>/dev/null && fail "the Close button did not end the program"
wait $pid
status=$?
pid=
[ $status -eq 0 ] || fail "the program ended with $status"
echo "ok: extended, paused from the panel, maps, dragged, minimised, closed; screenshots in $shots"
