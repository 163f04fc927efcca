#!/usr/bin/env bash
# The build refuses an arrow that points the wrong way: configuring the project with one wrong link
# added must fail and name it; korvi-tool, as built, loads no Qt Widgets, and korvi-player no Qt WebEngine.
# usage: layer_arrows_test.sh SOURCE_DIR KORVI_TOOL KORVI_PLAYER
set -uo pipefail
source_dir=$1
tool=$2
player=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# wrong link | what the refusal must say
while IFS='|' read -r probe expected; do
  out=$(cmake -S "$source_dir" -B "$scratch/$RANDOM" -G Ninja -DKORVI_LAYER_PROBE="$probe" 2>&1)
  status=$?
  if [ $status -eq 0 ]; then
    echo "FAIL: configuring with $probe succeeded"
    failed=1
  elif ! grep -qF "$expected" <<<"$out"; then
    echo "FAIL: configuring with $probe failed without naming the arrow:"
    echo "$out" | tail -20
    failed=1
  else
    echo "ok: $probe refused ($expected)"
  fi
done <<'CASES'
korvi_telemetry;Qt6::Widgets|korvi_telemetry reaches Qt6::Widgets
korvi_settings_model;Qt6::Core|korvi_settings_model reaches Qt6::Core
korvi_playback;korvi_platform_ui|korvi_playback reaches korvi_platform_ui
korvi_platform_media;korvi_skin|korvi_platform_media reaches korvi_skin
korvi-tool;korvi_app|korvi-tool reaches korvi_app
korvi_platform_web;Qt6::WebEngineWidgets|korvi_platform_web reaches Qt6::WebEngineWidgets
korvi_web_engine;korvi_platform_ui|korvi_web_engine reaches korvi_platform_ui
korvi_repair;Qt6::Core|korvi_repair reaches Qt6::Core
korvi_repair;korvi_platform_media|korvi_repair reaches korvi_platform_media
CASES

if ldd "$tool" | grep -q 'libQt6Widgets'; then
  echo "FAIL: $tool loads Qt Widgets:"
  ldd "$tool" | grep Qt6
  failed=1
else
  echo "ok: korvi-tool loads no Qt Widgets"
fi
# The browser engine is loaded when a map first opens, never at start-up.
if ldd "$player" | grep -qi 'webengine'; then
  echo "FAIL: $player loads Qt WebEngine at start-up:"
  ldd "$player" | grep -i webengine
  failed=1
else
  echo "ok: korvi-player loads no Qt WebEngine at start-up"
fi
exit $failed
