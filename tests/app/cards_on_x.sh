#!/usr/bin/env bash
# A user with a card reader under a real X server. The program starts with the reader empty: the
# window shows no recordings. The demo card goes in: the program notices, and the user's first
# filter click asks which card to read; confirmed, the list fills with every recording. The user
# filters by kind (Normal, Event, Motion), by camera (front, rear) and by day (today, on which the
# card holds a pair too), and each time sees exactly the card's matching rows. Two recordings are
# ticked and copied with the Save button into a folder typed into the folder chooser: they and their
# sidecars arrive byte for byte. One is ticked and deleted: it and its sidecars leave the card, its
# row the list, and nothing else changes. The card is pulled: the list empties and the program runs
# on; put back, it is read again at the next filter click and its recordings play with their
# picture. A card reader folder that does not exist is refused at once. Screenshots are kept in SHOTS.
# usage: cards_on_x.sh KORVI_PLAYER KORVI_TOOL SHOTS
set -u
player=$1 tool=$2
. "$(dirname "$0")/x_journey.sh"
journey_begin "$3" "korvi.app.debug=true;korvi.app.info=true"
# The folder chooser keeps its history in the user's configuration: this run's own.
export XDG_CONFIG_HOME=$work/config

# The main window's controls, from its left, top corner.
list=(695 126 308 508)
row_height=21
kind_all=(715 92) kind_normal=(755 92) kind_event=(795 92) kind_motion=(835 92)
camera_all=(920 92) camera_front=(960 92) camera_rear=(1000 92)
calendar=(925 64) save=(957 64) delete=(992 64)
check_x=990 # the Check column

click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
row_y() { echo $((list[1] + row_height * $1 + row_height / 2)); }

# The rows of a 1-pixel-wide picture (a column squeezed from a list's width) that hold a lit pixel,
# read from ImageMagick's text output: their numbers, each followed by a space.
lit_rows() {
  awk -v h=$row_height -F'[,:]' 'NR > 1 && $0 !~ /#000000/ { lit[int($2 / h)] = 1 }
    END { for (i = 0; i < 24; i++) if (lit[i]) printf "%d ", i; print "" }'
}
# Rows showing text in a screenshot's list, counted from the top: the name column's bright pixels.
rows_in() {
  region rows "$1" "${list[0]}" "${list[1]}" 184 $((row_height * 24))
  convert "$work/rows.png" -colorspace gray -threshold 50% -scale "1x$((row_height * 24))!" -depth 8 txt:- |
    lit_rows | awk '{ n = 0; while (n < NF && $(n + 1) == n) n++; print n }'
}
# Polls the screen until the list shows N rows, 15 s at most; the last screenshot is SHOTS/NAME.png.
wait_rows() {
  local until=$((SECONDS + 15))
  while :; do
    shot "$2"
    [ "$(rows_in "$2")" -eq "$1" ] && return 0
    [ $SECONDS -lt $until ] || fail "$2: the list shows $(rows_in "$2") rows, not $1"
    sleep 0.2
  done
}
# The card's recordings a filter should list, as korvi-tool lists them.
listed() { "$tool" list "$card" "$@" | cut -f1; }
# SHOT's first twelve rows as PREFIX-0.png ... PREFIX-11.png: each row's name as ink, from the row's
# background (at its left edge) to the text's grey, since a selected row's lighter background blends
# into the letters' edges differently. Grid lines are left out.
row_texts() {
  region "$1" "$2" "${list[0]}" "${list[1]}" 182 $((row_height * 12))
  local backgrounds background i=0
  backgrounds=$(convert "$work/$1.png" -crop "182x$row_height" +repage -format "%[fx:round(100 * p{2,10})] " info:)
  for background in $(printf '%s\n' $backgrounds | sort -u); do
    convert "$work/$1.png" -colorspace gray -level "$background%,58.8%" -crop "182x$row_height" +repage -shave 0x1 \
      "$work/$1-on$background-%d.png"
  done
  for background in $backgrounds; do
    mv "$work/$1-on$background-$i.png" "$work/$1-$i.png"
    i=$((i + 1))
  done
  rm -f "$work/$1"-on*
}
# The rows whose Check cell shows its orange tick in SHOT, each followed by a space.
ticked_rows() {
  region ticks "$1" $((check_x - 13)) "${list[1]}" 26 $((row_height * 12))
  convert "$work/ticks.png" -fill white -opaque "rgb(247,74,26)" -fill black +opaque white -colorspace gray \
    -scale "1x$((row_height * 12))!" -depth 8 txt:- | lit_rows
}
# Each row of SHOT shows the recording of the same name in the full list (row crops all-N).
rows_match() {
  local shot=$1 names=$2 i=0 name at
  row_texts got "$shot"
  while read -r name; do
    at=$(grep -nxF "$name" "$work/all.txt" | cut -d: -f1)
    [ -n "$at" ] || fail "$shot: $name is not on the card"
    alike "all-$((at - 1))" "got-$i" || fail "$shot: row $i is not $name"
    i=$((i + 1))
  done <<<"$names"
}
# A filter button clicked; the list then shows what korvi-tool lists with ARGS.
filter_step() {
  local shot=$1 x=$2 y=$3 names
  shift 3
  names=$(listed "$@")
  click "$x" "$y"
  wait_rows "$(echo "$names" | grep -c .)" "$shot"
  rows_match "$shot" "$names"
}
# Waits for the window named NAME that is not the main window, focuses it and keeps it in $found.
dialog() {
  found=
  for _ in $(seq 50); do
    found=$(xdotool search --name "$1" 2>/dev/null | grep -vx "$win" | head -1)
    [ -n "$found" ] && break
    sleep 0.2
  done
  [ -n "$found" ] || fail "no window named $1"
  xdotool windowfocus --sync "$found" 2>/dev/null || true
}
# Waits until the log holds PATTERN (COUNT times, once unless given), else fails with MESSAGE.
wait_log() {
  for _ in $(seq 50); do
    [ "$(grep -c "$1" "$work/log")" -ge "${3:-1}" ] && return 0
    sleep 0.2
  done
  fail "$2"
}
sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

# A reader folder that is not there is refused before any window opens.
"$player" --card-slot "$work/missing" >"$work/refused" 2>&1
refused=$?
[ $refused -eq 2 ] || fail "a missing card reader folder gave status $refused, not 2"
grep -qxF "korvi-player: no such folder: $work/missing" "$work/refused" || fail "no message for the missing folder"

# The demo card, and a pair recorded today: the date chooser opens on today.
"$tool" demo-card "$work/card" --seconds 2 >/dev/null || fail "no demo card"
today=$(date +%Y%m%d)
for camera in F R; do
  for extension in MP4 gps gsf; do
    cp -p "$work/card/Recordings/20261212_223005_MOT_$camera.$extension" \
      "$work/card/Recordings/${today}_120000_NOR_$camera.$extension" || fail "no recording for today"
  done
done

# The reader is empty at the start: no chooser, an empty list.
mkdir "$work/slot"
for _ in 1 2 3; do
  "$player" --card-slot "$work/slot" >"$work/log" 2>&1 &
  pid=$!
  for _ in $(seq 75); do
    win=$(xdotool search --name '^KORVI Vigilarento KX1-KX2$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.2
  done
  [ -n "$win" ] && break
  grep -q "could not connect to display" "$work/log" || break
  sleep 1
done
[ -n "$win" ] || fail "no main window"
sleep 1
shot empty
region list-empty empty "${list[@]}"
[ "$(rows_in empty)" -eq 0 ] || fail "the list is not empty without a card"
xdotool search --name '^Select Drive$' >/dev/null 2>&1 && fail "a card chooser opened with no card in the reader"

# The card goes in, moved into the reader at once as a card is pushed into its slot.
card=$work/slot/KORVI
mv "$work/card" "$card"
wait_log "drive added: \"$card/\"" "the program did not notice the card"
shot inserted
# The first filter click asks for the card.
click "${kind_all[@]}"
dialog '^Select Drive$'
shot chooser
xdotool key Return
wait_log "card at \"$card/\"" "the chosen card was not read"
listed >"$work/all.txt"
[ "$(wc -l <"$work/all.txt")" -eq 12 ] || fail "korvi-tool lists $(wc -l <"$work/all.txt") recordings, not 12"
wait_rows 12 all
region list-all all "${list[@]}"
differs list-empty list-all || fail "the list did not fill"
row_texts all all

# Kinds, cameras and a day, with the window's own buttons.
filter_step normal "${kind_normal[@]}" --kind normal
filter_step event "${kind_event[@]}" --kind event
filter_step motion "${kind_motion[@]}" --kind motion
filter_step kind-all "${kind_all[@]}"
filter_step front "${camera_front[@]}" --camera front
filter_step rear "${camera_rear[@]}" --camera rear
# The date chooser opens on today; its OK button.
click "${calendar[@]}"
dialog '^Select Date$'
xdotool mousemove --window "$found" 130 221 click 1
names=$(listed --camera rear --date "$today")
wait_rows "$(echo "$names" | grep -c .)" today-rear
rows_match today-rear "$names"
filter_step today "${camera_all[@]}" --date "$today"
filter_step every-day "${calendar[@]}"

# Two recordings ticked, an MP4 and an AVI, and saved into a folder typed into the chooser.
first=$(sed -n 1p "$work/all.txt") avi=$(grep -m1 '\.AVI$' "$work/all.txt")
avi_row=$(($(grep -nxF "$avi" "$work/all.txt" | cut -d: -f1) - 1))
[ -z "$(ticked_rows every-day)" ] || fail "rows are ticked before the user ticks them"
click $check_x "$(row_y 0)"
click $check_x "$(row_y $avi_row)"
sleep 0.3
shot ticked
[ "$(ticked_rows ticked)" = "0 $avi_row " ] || fail "the ticks show on rows $(ticked_rows ticked), not 0 and $avi_row"
mkdir "$work/copies"
click "${save[@]}"
dialog '^Save$'
sleep 0.3
xdotool type --delay 20 "$work/copies"
xdotool key Return
for _ in $(seq 50); do
  [ "$(ls "$work/copies" | wc -l)" -ge 6 ] && ! xdotool search --name '^Save$' >/dev/null 2>&1 && break
  sleep 0.2
done
shot copied
for name in "$first" "$avi"; do
  for file in "$name" "${name%.*}.gps" "${name%.*}.gsf"; do
    cmp -s "$card/Recordings/$file" "$work/copies/$file" || fail "$file was not copied as it is on the card"
  done
done
[ "$(ls "$work/copies" | wc -l)" -eq 6 ] || fail "the copy folder holds $(ls "$work/copies" | wc -l) files, not 6"

# The first row's tick taken off; the AVI, still ticked, is deleted after the question.
click $check_x "$(row_y 0)"
sleep 0.3
shot unticked
[ "$(ticked_rows unticked)" = "$avi_row " ] || fail "the ticks show on rows $(ticked_rows unticked), not $avi_row alone"
sums "$card" | grep -v "/${avi%.*}\." >"$work/kept.md5"
click "${delete[@]}"
dialog '^KORVI Vigilarento KX1-KX2$'
shot question
xdotool key Return
grep -vxF "$avi" "$work/all.txt" >"$work/left.txt"
wait_rows "$(wc -l <"$work/left.txt")" deleted
for file in "$avi" "${avi%.*}.gps" "${avi%.*}.gsf"; do
  [ -e "$card/Recordings/$file" ] && fail "$file is still on the card"
done
sums "$card" | diff -q - "$work/kept.md5" >/dev/null || fail "other files on the card changed"
rows_match deleted "$(cat "$work/left.txt")"

# The card is pulled out of the reader: the list empties and the program runs on.
mv "$card" "$work/pulled"
wait_log "the card at \"$card/\" was removed" "the program did not notice the card was pulled"
wait_rows 0 pulled
region list-pulled pulled "${list[@]}"
alike list-empty list-pulled || fail "the list is not as empty as at the start"
sleep 1
kill -0 $pid 2>/dev/null || fail "the program ended with the card"
xdotool search --name '^KORVI Vigilarento KX1-KX2$' >/dev/null || fail "the main window is gone"

# Put back, the card is read again at the user's next filter click, without the deleted recording.
mv "$work/pulled" "$card"
wait_log "drive added: \"$card/\"" "the program did not notice the card again" 2
click "${kind_normal[@]}"
dialog '^Select Drive$'
xdotool key Return
names=$(listed --kind normal)
echo "$names" | grep -qxF "$avi" && fail "the deleted recording is listed by korvi-tool"
wait_rows "$(echo "$names" | grep -c .)" again
rows_match again "$names"
# A recording played from it shows its picture, not the empty window's standby look.
xdotool mousemove --window "$win" 760 136 click --repeat 2 --delay 60 1
wait_log "sidecars of \"$card/Recordings/$(echo "$names" | head -1)\"" "the first recording did not start"
sleep 1
shot playing
region video-empty empty 3 78 688 387
region video-playing playing 3 78 688 387
alike video-empty video-playing 2000 && fail "the recording plays without its picture"
echo "ok: inserted, filtered, copied, deleted, pulled, inserted again and played; screenshots in $shots"
