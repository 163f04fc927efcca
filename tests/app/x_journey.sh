# What the journeys under a real X server share; sourced by them after `set -u`.
#   journey_begin SHOTS LOG_RULES   a scratch folder, registries of its own (English), the screenshot folder
#   start_on_card CARD [ARG...]     korvi-player on CARD (and ARGs), its card chooser confirmed: sets pid and win
#   shot NAME                       the screen now, as the user sees it, into SHOTS/NAME.png
#   region NAME SHOT X Y W H        a part of the main window (from its left, top corner) in a screenshot,
#                                   cut into the scratch folder as NAME.png
#   differs A B                     two crops in the scratch folder are not the same picture
#   alike A B                       two crops differ in at most a few pixels (video and font noise)
#   fail MESSAGE                    says what failed, shows the program's log, ends the journey
journey_begin() {
  shots=$1
  work=$(mktemp -d)
  pid=
  wm=
  trap '[ -n "$pid" ] && kill $pid 2>/dev/null; [ -n "$wm" ] && kill $wm 2>/dev/null; rm -rf "$work"' EXIT
  export KORVI_USER_REGISTRY=$work/user.reg KORVI_MACHINE_REGISTRY=$work/machine.reg
  export QT_LOGGING_RULES="$2" QTWEBENGINE_DISABLE_SANDBOX=1
  printf '[HKEY_CURRENT_USER\\SOFTWARE\\KORVI\\KORVIVigilarentoKX1-KX2]\n"language"="1033"\n\n' >"$KORVI_USER_REGISTRY"
  unset QT_QPA_PLATFORM
  mkdir -p "$shots"
  touch "$work/log"
}

fail() { echo "FAIL: $*"; cat "$work/log"; exit 1; }

start_on_card() {
  # A program that could not reach the X server of a busy test run is started again, twice at most.
  local chooser=
  for _ in 1 2 3; do
    "$player" --card "$@" >"$work/log" 2>&1 &
    pid=$!
    for _ in $(seq 75); do
      chooser=$(xdotool search --name '^Select Drive$' 2>/dev/null | head -1)
      [ -n "$chooser" ] && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.2
    done
    [ -n "$chooser" ] && break
    grep -q "could not connect to display" "$work/log" || break
    sleep 1
  done
  [ -n "$chooser" ] || fail "the card chooser did not open"
  # Activation is the window manager's where there is one; focus is enough without.
  xdotool windowactivate --sync "$chooser" 2>/dev/null || xdotool windowfocus --sync "$chooser" 2>/dev/null || true
  xdotool key Return
  sleep 0.5
  win=$(xdotool search --name '^KORVI Vigilarento KX1-KX2$' | head -1)
  [ -n "$win" ] || fail "no main window"
  sleep 1
}

shot() { import -silent -window root "$shots/$1.png"; }
region() {
  local geo
  geo=$(xdotool getwindowgeometry --shell "$win") || fail "the main window is gone"
  local X Y
  eval "$(echo "$geo" | grep -E '^(X|Y)=')"
  convert "$shots/$2.png" -crop "$5x$6+$((X + $3))+$((Y + $4))" +repage "$work/$1.png"
}
alike() {
  local n
  n=$(compare -metric AE -fuzz 8% "$work/$1.png" "$work/$2.png" null: 2>&1)
  [ $? -le 1 ] && awk -v n="$n" -v most="${3:-4}" 'BEGIN { exit !(n + 0 <= most) }'
}
differs() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" != "0" ]; }
