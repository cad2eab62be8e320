#!/usr/bin/env bash
# The game on a full disk, end to end: it keeps the saved game, says once
# that progress cannot be saved, plays on, and sets nothing aside.
# Runs in a mount namespace of its own with a small tmpfs as the data
# folder; skipped (77) where this machine cannot give it one.
# Usage: FullDisk.sh MAKEOVER WORKDIR
set -u
makeover=$1
work=$2
rm -rf "$work"
mkdir -p "$work/disk" "$work/xdg-runtime" "$work/xdg-cache"
export XDG_RUNTIME_DIR="$work/xdg-runtime" XDG_CACHE_HOME="$work/xdg-cache"

cat > "$work/save.txt" << 'SCRIPT'
setting PlayerName string "Ana"
setting DailyRewardClaimed string "2025-06-02 09:00:00"
setting CurrentCoins int 1000
wait 3
expect scene HomeScene
expect coins 1000
SCRIPT
cat > "$work/full.txt" << 'SCRIPT'
wait 3
expect scene HomeScene
expect coins 1000
expect active Canvas/PopUps/PopUpMessage
expect text Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Content/Text "Your progress cannot be saved right now: the device storage is full."
expect log "the writes are kept and tried again at each save"
tap Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk
wait 1
expect inactive Canvas/PopUps/PopUpMessage
restart
expect log "writes that could not be saved"
wait 3
expect coins 1000
expect log "the writes are kept and tried again at each save"
SCRIPT

if ! unshare -m true 2> /dev/null; then
  echo "skipped: cannot make a mount namespace here"
  exit 77
fi
exec unshare -m bash -s "$makeover" "$work" << 'INNER'
set -u
makeover=$1
work=$2
mount -t tmpfs -o size=1m tmpfs "$work/disk" || { echo "skipped: cannot mount a tmpfs"; exit 77; }
data="$work/disk/data"
"$makeover" --headless --script "$work/save.txt" --data-dir "$data" || exit 1
"$makeover" --dump-settings --data-dir "$data" > "$work/before.txt" || exit 1
dd if=/dev/zero of="$work/disk/filler" bs=4k 2> /dev/null
"$makeover" --headless --script "$work/full.txt" --data-dir "$data" || exit 1
"$makeover" --dump-settings --data-dir "$data" > "$work/after.txt" 2> /dev/null || exit 1
if ! diff "$work/before.txt" "$work/after.txt"; then
  echo "FAIL: the saved game changed on the full disk"
  exit 1
fi
if ls "$data" | grep -q damaged; then
  echo "FAIL: a healthy save was set aside: $(ls "$data")"
  exit 1
fi
rm "$work/disk/filler"
"$makeover" --headless --script "$work/save.txt" --data-dir "$data" || exit 1
echo "ok: the saved game survived the full disk ($(wc -l < "$work/before.txt") values)"
INNER
