#!/usr/bin/env bash
# A user plays the demo card under a real X server: confirms the card, double-clicks the first
# recording and watches. The picture moves, the elapsed time counts, the G-sensor graph is drawn,
# Space pauses, and at the end the next recording starts. Screenshots are kept in SHOTS.
# usage: playback_on_x.sh KORVI_PLAYER KORVI_TOOL SHOTS
set -u
player=$1 tool=$2
. "$(dirname "$0")/x_journey.sh"
journey_begin "$3" "korvi.app.debug=true"

"$tool" demo-card "$work/card" --seconds 4 >/dev/null || fail "no demo card"

start_on_card "$work/card"

started() { grep -c "sidecars of .*$1" "$work/log"; }

# The first row of the list, as a user double-clicks it.
xdotool mousemove --window "$win" 760 136 click --repeat 2 --delay 60 1
sleep 1.2
shot playing-1
sleep 1.0
shot playing-2
[ "$(started 081502_NOR_F)" -ge 1 ] || fail "the first recording did not start"
region video1 playing-1 3 78 688 387
region video2 playing-2 3 78 688 387
differs video1 video2 || fail "the picture does not move"
region elapsed1 playing-1 40 494 50 13
region elapsed2 playing-2 40 494 50 13
differs elapsed1 elapsed2 || fail "the elapsed time does not count"
region graph playing-2 41 531 370 114
pen=$(convert "$work/graph.png" -format %c histogram:info:- | grep -c "(187,45,9)")
[ "$pen" -ge 1 ] || fail "no G-sensor trace in the graph"

xdotool key space
sleep 0.5
shot paused-1
sleep 1.0
shot paused-2
region paused1 paused-1 3 78 688 387
region paused2 paused-2 3 78 688 387
differs paused1 paused2 && fail "the picture moves while paused"

# Playing on, the first recording ends and the second row starts by itself.
xdotool key space
for _ in $(seq 50); do
  [ "$(started 081502_NOR_R)" -ge 1 ] && break
  sleep 0.2
done
[ "$(started 081502_NOR_R)" -ge 1 ] || fail "the next recording did not start at the end"
sleep 1
shot next
kill -0 $pid 2>/dev/null || fail "the program ended"
echo "ok: played, paused, moved on; screenshots in $shots"
