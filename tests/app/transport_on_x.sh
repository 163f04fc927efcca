#!/usr/bin/env bash
# A user works the transport under a real X server with the main window's own buttons and keys.
# Plays the first recording of the demo card; pauses (Space) and steps one second on (the Forward
# button) and back (Left): the picture, the elapsed time and the position thumb move by one step and
# come back. Captures the frame on screen (the camera button, Save in the dialog): a JPEG of the
# recording's size appears in the home folder and shows that frame. Sets the speed slider to its
# slowest and, playing, to its fastest: the recording's time runs at half and twice the wall clock's
# (Left, playing, goes a second back in between).
# Sets the volume and mutes and unmutes: the slider and the mute button show it, and the program's
# volume (and its sound output's, on a machine that has one) follows. Screenshots are kept in SHOTS.
# usage: transport_on_x.sh KORVI_PLAYER KORVI_TOOL SHOTS
set -u
player=$1 tool=$2
. "$(dirname "$0")/x_journey.sh"
journey_begin "$3" "korvi.app.debug=true;korvi.app.timeline.debug=true;korvi.playback=true;korvi.media=true;korvi.sys=true"
# Qt's lines carry the program's own clock, which times the recording's progress.
export QT_MESSAGE_PATTERN='%{time process} %{category}: %{message}'
# Captures go to the home folder: a home of the journey's own, given the media framework's plugin
# cache so that the first recording opens as quickly as it does for the user.
registry=${XDG_CACHE_HOME:-$HOME/.cache}/gstreamer-1.0
mkdir -p "$work/home/.cache/gstreamer-1.0"
cp "$registry"/registry.*.bin "$work/home/.cache/gstreamer-1.0/" 2>/dev/null
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME

"$tool" demo-card "$work/card" --seconds 6 >/dev/null || fail "no demo card"

# The transport's ticks so far after log line MARK: "SECONDS POSITION_MS", one a line.
ticks() { awk -v m="${1:-0}" 'NR > m && $2 == "korvi.app.timeline:" { print $1, $4 }' "$work/log"; }
lines() { wc -l <"$work/log"; }
position() { ticks | tail -1 | cut -d' ' -f2; }
duration() { awk '$2 == "korvi.app.timeline:" { d = $7 } END { print d + 0 }' "$work/log"; }
# Waits until the paused position is POSITION give or take 40 ms (the step's exact frame).
wait_position() {
  for _ in $(seq 30); do
    awk -v p="$(position)" -v want="$1" 'BEGIN { exit !(p - want <= 40 && want - p <= 40) }' && return
    sleep 0.1
  done
  fail "the position is $(position) ms, not $1"
}
# The recording's time per second of the program's clock over N ticks after log line MARK, from
# the first tick that finds the recording moving on (while a seek is under way the position stands
# at its target), once there are N of them; waits for them.
rate_since() {
  local rate=
  for _ in $(seq 60); do
    rate=$(ticks "$1" | awk -v n="$2" 'NR > 1 && !t0 && $2 != last { t0 = $1; p0 = $2; k = 0 }
                                        t0 && k++ == n { printf "%.2f\n", ($2 - p0) / 1000 / ($1 - t0); exit }
                                        { last = $2 }')
    [ -n "$rate" ] && break
    sleep 0.1
  done
  echo "${rate:-0}"
}
within() { awk -v x="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(x >= lo && x <= hi) }'; }
# Left edge of a slider's thumb in a crop of the slider (the white of the thumb).
thumb_x() { convert "$work/$1.png" -fuzz 10% -fill black +opaque white -format '%@' info: | sed 's/.*+\([0-9]*\)+.*/\1/'; }
# Pixels of the accent colour (the orange of a pressed button) in a crop.
accent() {
  convert "$work/$1.png" -fuzz 12% -fill white -opaque '#FF7A45' -fill black +opaque white \
    -format '%[fx:round(mean*w*h)]' info:
}
# The video window (688 x 387 under the title strip) and controls of the main window's template.
video() { region "$1" "$2" 3 78 688 387; }
elapsed() { region "$1" "$2" 40 494 50 13; }
pos_slider() { region "$1" "$2" 30 474 391 20; }
play_button() { region "$1" "$2" 535 475 37 28; }
speed_slider() { region "$1" "$2" 477 544 179 15; }
volume_slider() { region "$1" "$2" 477 582 179 15; }
mute_button() { region "$1" "$2" 451 581 22 16; }
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
# A screenshot once the video window has stopped changing: a seek's frame has arrived.
settled_shot() {
  local last=
  for _ in $(seq 20); do
    shot "$1"
    video settle "$1"
    [ -n "$last" ] && ! differs settle settle-last && return
    mv "$work/settle.png" "$work/settle-last.png"
    last=1
    sleep 0.15
  done
  fail "the picture does not settle"
}
volume_lines() { grep -c "korvi.sys: wave-out volume" "$work/log"; }
wave_volume() { grep "korvi.sys: wave-out volume" "$work/log" | tail -1 | sed 's/.*left \([0-9]*\), right \([0-9]*\).*/\1 \2/'; }

start_on_card "$work/card"
shot start
play_button play-idle start
speed_slider speed-start start
volume_slider volume-start start
mute_button mute-start start

# --- Plays the first recording: the picture moves at the wall clock's pace, the button shows Pause.
xdotool mousemove --window "$win" 760 136 click --repeat 2 --delay 60 1
for _ in $(seq 100); do
  [ "$(position)" -ge 600 ] 2>/dev/null && break
  sleep 0.1
done
[ "$(position)" -ge 600 ] 2>/dev/null || fail "the first recording does not play"
mark=$(lines)
rate=$(rate_since "$mark" 3)
shot playing
# Paused at once (the checks come after), so that the recording has room for the steps below.
xdotool key space
measured="1x: ${rate}x"
within "$rate" 0.8 1.25 || fail "playing at 1x, the recording's time runs at ${rate}x"
play_button play-running playing
differs play-idle play-running || fail "the play button does not show Pause while playing"

# --- Pauses and steps one second on with the Forward button, and back with Left.
for _ in $(seq 20); do
  p=$(position)
  sleep 0.3
  [ "$(position)" = "$p" ] && break
done
settled_shot paused
p0=$(position)
video video0 paused
elapsed elapsed0 paused
pos_slider pos0 paused
play_button play-paused paused
alike play-idle play-paused || fail "the play button does not show Play while paused"
[ "$p0" -lt $(($(duration) - 2000)) ] || fail "paused at $p0 ms of $(duration), too near the end for the journey's steps"

click 504 489
wait_position $((p0 + 1000))
settled_shot stepped-on
video video1 stepped-on
elapsed elapsed1 stepped-on
pos_slider pos1 stepped-on
differs video0 video1 || fail "one second on, the picture did not change"
differs elapsed0 elapsed1 || fail "one second on, the elapsed time did not change"
moved=$(($(thumb_x pos1) - $(thumb_x pos0)))
measured="$measured; step: $p0 -> $(position) ms, thumb +$moved px"
# The thumb's track is the slider less the thumb (391 - 13 px) for the whole recording.
second=$((378000 / $(duration)))
within "$moved" $((second - 4)) $((second + 4)) || fail "one second on, the position thumb moved $moved px, not $second"

# --- Captures the frame on screen: the dialog offers the home folder and the recording's name.
click 628 64
dialog=
for _ in $(seq 50); do
  dialog=$(xdotool search --name '^Save As$' 2>/dev/null | head -1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "the capture button opened no save dialog"
sleep 0.3
shot capture-dialog
xdotool key Return
capture=$HOME/20261211_081502_NOR_F_001.jpg
for _ in $(seq 50); do
  [ -s "$capture" ] && break
  sleep 0.1
done
[ -s "$capture" ] || fail "no capture in the home folder: $(ls "$HOME")"
[ "$(identify -format '%m %wx%h' "$capture")" = "JPEG 960x540" ] ||
  fail "the capture is $(identify -format '%m %wx%h' "$capture"), not a 960x540 JPEG"
[ "$(ls "$HOME")" = "$(basename "$capture")" ] || fail "the home folder holds more than the capture: $(ls "$HOME")"
# The capture and the window, scaled alike: the same picture overall, and the camera's clock in the
# picture's corner closer to the one on screen than to the frame a second before.
convert "$capture" -resize '230x129!' "$work/capture-small.png"
small() { convert "$work/$1.png" -resize '230x129!' "$work/$1-small.png"; }
clock() { convert "$work/$1-small.png" -crop 100x10+0+117 +repage "$work/$1-clock.png"; }
rmse() { compare -metric RMSE "$work/$1.png" "$work/$2.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/'; }
small video1
small video0
clock capture
clock video1
clock video0
whole=$(rmse capture-small video1-small)
within "$whole" 0 0.01 || fail "the capture is not the picture on screen (RMSE $whole)"
same=$(rmse capture-clock video1-clock)
other=$(rmse capture-clock video0-clock)
measured="$measured; capture RMSE $whole, clock $same (a second before $other)"
awk -v s="$same" -v o="$other" 'BEGIN { exit !(s * 1.5 < o) }' ||
  fail "the capture's clock is not the one on screen (RMSE $same, a second before $other)"
settled_shot captured
video video-after-capture captured
alike video1 video-after-capture || fail "the picture changed with the capture"

xdotool key Left
wait_position "$p0"
settled_shot stepped-back
video video2 stepped-back
elapsed elapsed2 stepped-back
pos_slider pos2 stepped-back
alike video0 video2 || fail "one second back, the picture is not the one paused on"
differs elapsed0 elapsed2 && fail "one second back, the elapsed time is not the one paused on"
[ "$(thumb_x pos2)" = "$(thumb_x pos0)" ] || fail "one second back, the position thumb is not where it was"

# --- Speed: the slider's slowest step while paused, then playing, its fastest.
click 480 551
sleep 0.3
shot speed-slow
speed_slider speed-slow speed-slow
[ "$(thumb_x speed-slow)" -le 3 ] || fail "the speed slider's thumb is not at its slowest"
mark=$(lines)
xdotool key space
rate=$(rate_since "$mark" 3)
grep -q "running at rate 0.50" <(tail -n +"$mark" "$work/log") || fail "the slowest speed did not run at 0.5x"
measured="$measured; slowest: ${rate}x"
within "$rate" 0.35 0.65 || fail "at the slowest speed the recording's time runs at ${rate}x"

# Left while playing goes a second back too, which leaves the fastest speed room before the end.
before=$(position)
xdotool key Left
for _ in $(seq 30); do
  [ "$(position)" -lt $((before - 600)) ] && break
  sleep 0.1
done
[ "$(position)" -lt $((before - 600)) ] || fail "Left while playing did not go a second back from $before ms"
# Playing on from there: the last three ticks move forward (a position asked just after a seek may
# still be the one before it).
mark=$(lines)
for _ in $(seq 30); do
  ticks "$mark" | tail -3 | awk 'NR > 1 && $2 > p { n++ } { p = $2 } END { exit !(n == 2) }' && break
  sleep 0.1
done

mark=$(lines)
click 653 551
rate=$(rate_since "$mark" 3)
xdotool key space
shot speed-fast
grep -q "the recording ended" "$work/log" && fail "the recording ended before the journey paused it"
grep -q "running at rate 2.00" <(tail -n +"$mark" "$work/log") || fail "the fastest speed did not run at 2x"
measured="$measured; fastest: ${rate}x"
within "$rate" 1.6 2.4 || fail "at the fastest speed the recording's time runs at ${rate}x"
speed_slider speed-fast speed-fast
[ "$(thumb_x speed-fast)" -ge 160 ] || fail "the speed slider's thumb is not at its fastest"

# --- Volume: a quarter of the slider; the program's volume follows the thumb.
sound=yes
grep -q "no sound output can be opened" "$work/log" && sound=no
before=$(volume_lines)
click 527 589
for _ in $(seq 30); do
  [ "$(volume_lines)" -gt "$before" ] && break
  sleep 0.1
done
[ "$(volume_lines)" -gt "$before" ] || fail "the volume slider did not change the program's volume"
sleep 0.2
shot volume
volume_slider volume-quarter volume
read -r left right < <(wave_volume)
[ "$left" = "$right" ] || fail "the channels' volumes differ: $left, $right"
# The thumb's place on the slider (0 to 99 over 163 px) and the level (655.35 a step) agree.
shown=$(($(thumb_x volume-quarter) * 99 / 163))
level=$((left * 100 / 65535))
measured="$measured; volume $level % shown $shown %"
within "$level" 15 35 || fail "a quarter of the volume slider set the volume to $level %"
within $((shown - level)) -2 2 || fail "the volume slider shows $shown % and the program plays at $level %"
if [ $sound = yes ]; then
  grep "sound output: volume" "$work/log" | tail -1 | grep -q "volume 0\.[1-3]" || fail "the sound output did not follow"
fi

# --- Mute and unmute: the button's look, the program's volume and the sound output's mute.
click 462 589
sleep 0.4
shot muted
mute_button mute-on muted
[ "$(wave_volume)" = "0 0" ] || fail "muted, the program's volume is $(wave_volume)"
[ "$(accent mute-on)" -ge 20 ] || fail "the mute button does not show muted"
if [ $sound = yes ]; then
  grep "sound output: volume" "$work/log" | tail -1 | grep -q "muted" || fail "the sound output is not muted"
fi
volume_slider volume-muted muted
alike volume-quarter volume-muted || fail "muting moved the volume slider"

click 462 589
sleep 0.4
shot unmuted
mute_button mute-off unmuted
[ "$(wave_volume)" = "$left $right" ] || fail "unmuted, the program's volume is $(wave_volume), not $left $right"
[ "$(accent mute-off)" -eq 0 ] || fail "the mute button still shows muted"
alike mute-start mute-off || fail "unmuted, the mute button does not look as it did"
if [ $sound = yes ]; then
  grep "sound output: volume" "$work/log" | tail -1 | grep -q "muted" && fail "the sound output is still muted"
fi

kill -0 $pid 2>/dev/null || fail "the program ended"
echo "measured: $measured"
echo "ok: played, stepped, captured, changed speed and volume, muted (sound output: $sound); screenshots in $shots"
