#!/usr/bin/env bash
# A user opens the settings window on the demo card under a real X server: confirms the card,
# clicks the gear, and sees a 615 x 667 window over the middle of the main window. The screenshot
# is kept in SHOTS.
# usage: settings_on_x.sh KORVI_PLAYER KORVI_TOOL SHOTS
set -u
player=$1 tool=$2
. "$(dirname "$0")/x_journey.sh"
journey_begin "$3" "korvi.app.info=true"

"$tool" demo-card "$work/card" --seconds 2 >/dev/null || fail "no demo card"

start_on_card "$work/card"
before=$(xdotool search --onlyvisible --pid $pid | sort)

# The gear near the top left of the main window.
xdotool mousemove --window "$win" 254 25 click 1
settings=
for _ in $(seq 50); do
  for w in $(xdotool search --onlyvisible --pid $pid | sort); do
    echo "$before" | grep -qx "$w" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" = 615 ] && [ "$HEIGHT" = 667 ] && settings=$w
  done
  [ -n "$settings" ] && break
  sleep 0.2
done
[ -n "$settings" ] || fail "no 615 x 667 settings window appeared"
eval "$(xdotool getwindowgeometry --shell "$settings")"
sx=$((X + WIDTH / 2)) sy=$((Y + HEIGHT / 2))
eval "$(xdotool getwindowgeometry --shell "$win")"
mx=$((X + WIDTH / 2)) my=$((Y + HEIGHT / 2))
[ $((sx - mx)) -ge -1 ] && [ $((sx - mx)) -le 1 ] && [ $((sy - my)) -ge -1 ] && [ $((sy - my)) -le 1 ] ||
  fail "the settings window's middle ($sx, $sy) is not the main window's ($mx, $my)"
sleep 0.5
import -silent -window root "$work/screen.png"
eval "$(xdotool getwindowgeometry --shell "$settings")"
convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/settings_window.png"
convert "$work/screen.png" "$shots/settings_screen.png"
kill -0 $pid 2>/dev/null || fail "the program ended"
echo "ok: the settings window opened centred on the main window; screenshots in $shots"
