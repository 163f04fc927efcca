#!/usr/bin/env bash
# A user edits the camera's settings on the demo card (a KX2) and formats the card, under a real X
# server; the card folder is formatted as a card on a made-up device (--scripted-formatter).
#   1. The gear opens the 615 x 667 settings window over the middle of the main window.
#   2. On each page one control changes, at its real place: the time zone's up arrow (date and
#      time), the date and time stamp's OFF radio (video), the volume slider (audio), the recording
#      period's list (recording), the Wi-Fi name's text box (device). Save and its message: the
#      window closes, Config/setting_pcm.ini has exactly those five keys changed (and the program's
#      version), Config/setting.ini is untouched.
#   3. The window opened again shows the five new values, each control as it looked once changed.
#   4. Formatting on the information page, both confirmations answered: the recordings are gone
#      from the card and from the list, both Config files are back as saved (written for a KX1,
#      as the format writes them, they gain the KX1's cw_local_display line and nothing else),
#      and the card carries the camera's label, which the next format confirmation names.
# Every step's screenshot is kept in SHOTS.
# usage: settings_journey_on_x.sh KORVI_PLAYER KORVI_TOOL SHOTS
set -u
player=$1 tool=$2
. "$(dirname "$0")/x_journey.sh"
journey_begin "$3" "korvi.app.info=true"

card=$work/card
"$tool" demo-card "$card" --seconds 2 >/dev/null || fail "no demo card"
[ -n "$(ls "$card/Recordings")" ] || fail "the demo card has no recordings"
cp -r "$card/Config" "$work/config-made"

start_on_card "$card" --scripted-formatter
main=$win

# The program's windows shown now, one a line.
shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort; }

# Waits for a window of the program that was not among BEFORE, of W x H pixels; sets new.
await_window() {
  new=
  for _ in $(seq 50); do
    for c in $(shown); do
      echo "$1" | grep -qx "$c" && continue
      eval "$(xdotool getwindowgeometry --shell "$c")"
      [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ] && new=$c && return 0
    done
    sleep 0.1
  done
  return 1
}

# Waits for any window of the program that was not among BEFORE; sets new.
await_any() {
  for _ in $(seq 50); do
    new=$(shown | grep -vxF "$1" | head -1)
    [ -n "$new" ] && return 0
    sleep 0.1
  done
  return 1
}

await_gone() {
  for _ in $(seq 50); do
    shown | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}

# region in WINDOW instead of the main window; the settings window stays where it opened, so its
# place is asked once.
region_in() {
  local w=$1 X Y
  if [ "$w" = "$settings" ] && [ -n "$settings_at" ]; then
    read -r X Y <<<"$settings_at"
  else
    eval "$(xdotool getwindowgeometry --shell "$w" | grep -E '^(X|Y)=')"
  fi
  convert "$shots/$3.png" -crop "$6x$7+$((X + $4))+$((Y + $5))" +repage "$work/$2.png"
}
settings=
settings_at=
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
sclick() { click_in "$settings" "$@"; }

# Screenshot NAME once the settings window (or WINDOW) has painted: two looks at it in a row are
# the same.
settled() {
  local i
  for i in $(seq 30); do
    import -silent -window "${2:-$settings}" "$work/now.png"
    [ "$i" -gt 1 ] && cmp -s "$work/now.png" "$work/was.png" && break
    mv "$work/now.png" "$work/was.png"
    sleep 0.1
  done
  shot "$1"
}

# Screenshot NAME and the part X Y W H of the settings window as CROP, until CHECK holds (3 s at
# most).
shot_until() {
  local name=$1 crop=$2 check=$3
  shift 3
  for _ in $(seq 20); do
    shot "$name"
    region_in "$settings" "$crop" "$name" "$@"
    eval "$check" && return 0
    sleep 0.15
  done
  return 1
}

open_settings() {
  local before
  before=$(shown)
  xdotool mousemove --window "$main" 254 25 click 1
  await_window "$before" 615 667 || fail "no 615 x 667 settings window appeared"
  settings=$new
  settings_at=$(xdotool getwindowgeometry --shell "$settings" | grep -E '^(X|Y)=' | cut -d= -f2 | tr '\n' ' ')
  settled "$1"
  region_in "$settings" title "$1" 14 108 200 20
}

# The page buttons along the top of the window (a KX2 card: the unit radios take the left); a
# page is there once the window's title above it changed.
declare -A tab=([time]=246 [video]=313 [audio]=379 [recording]=445 [device]=511 [info]=578)
page() {
  mv "$work/title.png" "$work/title-was.png"
  sclick "${tab[$1]}" 72
  shot_until "$2" title "differs title-was title" 14 108 200 20 || fail "the $1 page did not open"
}

# What each page's changed control covers in the window.
declare -A place=(
  [time]="325 228 215 19"     # the time zone's box and arrows
  [video]="325 169 120 19"    # the date and time stamp's ON and OFF radios
  [audio]="19 166 230 22"     # the volume slider and its number
  [recording]="97 264 197 22" # the recording period's list
  [device]="100 201 195 19"   # the Wi-Fi name
)
pages="time video audio recording device"

# 1. The settings window, centred on the main window.
open_settings 1-settings-open
middle() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}
read -r sx sy <<<"$(middle "$settings")"
read -r mx my <<<"$(middle "$main")"
if [ $((sx - mx)) -lt -1 ] || [ $((sx - mx)) -gt 1 ] || [ $((sy - my)) -lt -1 ] || [ $((sy - my)) -gt 1 ]; then
  fail "the settings window's middle ($sx, $sy) is not the main window's ($mx, $my)"
fi

# 2. One change on each page, then Save.
for p in $pages; do
  if [ "$p" = time ]; then
    cp "$shots/1-settings-open.png" "$shots/2-time-before.png"
  else
    page "$p" "2-$p-before"
  fi
  # shellcheck disable=SC2086
  region_in "$settings" $p-before 2-$p-before ${place[$p]}
  case $p in
  time) sclick 532 233 ;;  # the zone's up arrow: +09:00 becomes +08:30
  video) sclick 436 178 ;; # OFF
  audio) sclick 130 176 ;; # on the track, right of the thumb
  recording)
    before=$(shown)
    sclick 283 274 # the list drops below the box
    await_any "$before" || fail "the recording period's list did not drop"
    settled 2-recording-list "$new"
    sclick 150 342 # 3 min
    ;;
  device)
    # One more character at the end of the name; Tab goes on to the password, as a user's would.
    sclick 280 210
    xdotool key End type 7
    xdotool key Tab
    ;;
  esac
  # shellcheck disable=SC2086
  shot_until 2-$p-changed $p-changed "differs $p-before $p-changed" ${place[$p]} ||
    fail "the $p page's control did not change"
done

before=$(shown)
sclick 548 26 # Save
await_any "$before" || fail "no message after Save"
saved=$new
settled 2-saved "$saved"
xdotool windowfocus --sync "$saved" 2>/dev/null || true
xdotool key Return
await_gone "$saved" || fail "the message after Save stayed open"
await_gone "$settings" || fail "the settings window stayed open after Save"
cmp -s "$card/Config/setting.ini" "$work/config-made/setting.ini" || fail "Save changed setting.ini"
version=$(grep -m1 '^pcm_version=' "$card/Config/setting_pcm.ini" | tr -d '\r')
[ -n "${version#pcm_version=}" ] || fail "Save wrote no program version"
# The files end their lines with CR LF, as the camera's do.
sed -e 's/^cw_gps_timezone=900\r$/cw_gps_timezone=830\r/' -e 's/^cw_osd_datetime=1\r$/cw_osd_datetime=0\r/' \
  -e 's/^cw_audio_volume=3\r$/cw_audio_volume=6\r/' \
  -e 's/^cw_recording_interval_drive=1\r$/cw_recording_interval_drive=3\r/' \
  -e 's/^cw_wifi_ap_ssid=KORVI-KX2_5A1C\r$/cw_wifi_ap_ssid=KORVI-KX2_5A1C7\r/' -e "s/^pcm_version=\r\$/$version\r/" \
  "$work/config-made/setting_pcm.ini" >"$work/expected_pcm.ini"
cmp -s "$work/expected_pcm.ini" "$card/Config/setting_pcm.ini" ||
  fail "setting_pcm.ini is not the made one with the five changes: $(diff "$work/expected_pcm.ini" "$card/Config/setting_pcm.ini")"
cp -r "$card/Config" "$work/config-saved"

# 3. The window again, with the new values.
open_settings 3-time-again
for p in $pages; do
  [ "$p" = time ] || page "$p" "3-$p-again"
  # shellcheck disable=SC2086
  shot_until 3-$p-again $p-again "alike $p-changed $p-again" ${place[$p]} ||
    fail "the $p page does not show the saved value"
  differs "$p-before" "$p-again" || fail "the $p page shows its old value again"
done

# 4. The format, from the information page.
# The list's first rows beside an empty stretch of it further down; the part right of the settings
# window, its date and size columns.
list_rows_empty() {
  region rows "$1" 822 126 181 120
  region unused "$1" 822 480 181 120
  alike rows unused 20
}
page info 4-info
list_rows_empty 4-info && fail "the list is empty before the format"
format_asked() {
  before=$(shown)
  sclick 386 187 # Formatting
  await_window "$before" 423 161 || fail "no format confirmation"
  alert=$new
  settled "$1" "$alert"
}
format_asked 4-confirm
region_in "$alert" confirm-before 4-confirm 0 0 423 115
click_in "$alert" 165 138 # OK
await_gone "$alert" || fail "the confirmation stayed open"
await_window "$before" 440 200 || fail "no format step"
step=$new
settled 4-step "$step"
click_in "$step" 287 177 # Start
await_gone "$step" || fail "the format step stayed open"
settled 4-formatted
[ ! -e "$card/Recordings" ] || fail "recordings are left on the card"
left=$(cd "$card" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./.label ./Config ./Config/setting.ini ./Config/setting_pcm.ini " ] ||
  fail "the formatted card holds $left"
for f in setting.ini setting_pcm.ini; do
  [ "$(grep -c '^cw_local_display=' "$card/Config/$f")" = 1 ] || fail "$f was not written back as a KX1's"
  grep -v '^cw_local_display=' "$card/Config/$f" | cmp -s - "$work/config-saved/$f" ||
    fail "$f is not back as saved: $(diff "$work/config-saved/$f" "$card/Config/$f")"
done
[ "$(cat "$card/.label")" = VIGILARENTO ] || fail "the card's label is not the camera's"

sclick 584 26 # Close
await_gone "$settings" || fail "the settings window stayed open"
for _ in $(seq 20); do
  shot 4-list-empty
  list_rows_empty 4-list-empty && break
  sleep 0.15
done
list_rows_empty 4-list-empty || fail "the recordings list still shows rows"

# The next format confirmation names the card by its new label; the user thinks better of it.
open_settings 4-settings-again
page info 4-info-again
format_asked 4-confirm-again
region_in "$alert" confirm-again 4-confirm-again 0 0 423 115
differs confirm-before confirm-again || fail "the confirmation does not name the new label"
click_in "$alert" 255 138 # Cancel
await_gone "$alert" || fail "the confirmation stayed open"
settled 4-cancelled
[ "$(cd "$card" && find . -mindepth 1 | sort | tr '\n' ' ')" = "$left" ] || fail "a cancelled format touched the card"
kill -0 $pid 2>/dev/null || fail "the program ended"
echo "ok: five settings saved and shown again, the card formatted; screenshots in $shots"
