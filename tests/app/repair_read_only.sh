#!/usr/bin/env bash
# The repair offer on a card that cannot be written: a recording cut by a power loss on a folder
# mounted read-only, in a mount namespace of the test's own so that no one else sees the mount.
# Exits 77 (skipped) where mount namespaces are not allowed.
set -u
tests=$1
tool=$2
if ! unshare -m --propagation private true 2>/dev/null; then
  echo "SKIP: no mount namespace here"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" demo-card "$work/demo" --seconds 2 >/dev/null || exit 1
exec unshare -m --propagation private bash -c '
  set -eu
  card=$1/card
  mkdir -p "$card"
  mount -t tmpfs tmpfs "$card"
  mkdir "$card/Recordings"
  cp "$1/demo/Recordings/20261211_081502_NOR_F.MP4" "$card/Recordings/"
  whole=$(stat -c %s "$1/demo/Recordings/20261211_081532_NOR_F.MP4")
  head -c $((whole * 3 / 5)) "$1/demo/Recordings/20261211_081532_NOR_F.MP4" >"$card/Recordings/20261211_081532_NOR_F.MP4"
  mount -o remount,ro "$card"
  KORVI_READ_ONLY_CUT="$card/Recordings/20261211_081532_NOR_F.MP4" "$2" --gtest_filter="MainWindowRepair.OnAReadOnlyCard*"
' _ "$work" "$tests"
