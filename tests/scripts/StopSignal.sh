#!/usr/bin/env bash
# A headless run stops at the next frame on SIGTERM or SIGINT, says so and
# exits with 128 + the signal: a script, a headless play, and a script read
# from a FIFO no one writes or a pipe that stays open; and a piped script is
# checked as it comes.
# Usage: StopSignal.sh MAKEOVER WORKDIR
set -u
makeover=$1
work=$2
rm -rf "$work"
mkdir -p "$work/xdg-runtime" "$work/xdg-cache"
export XDG_RUNTIME_DIR="$work/xdg-runtime" XDG_CACHE_HOME="$work/xdg-cache"
# One long wait: whenever the signal comes, the run is in line 1.
printf 'wait 100000\nexpect coins 300\n' > "$work/long.txt"
failed=0

# Runs "makeover ARGS...", sends SIGNAL once the game has started, and checks
# the status and the message.
# True once process $1 has the file $2 open for itself (beyond its standard
# input): the game has installed its handlers and waits on it.
has_open() {
  local fd
  for fd in /proc/"$1"/fd/*; do
    [ "${fd##*/}" -ge 3 ] 2> /dev/null && [ "$(readlink "$fd")" = "$2" ] && return 0
  done
  return 1
}

# With MAKEOVER_STDIN set, the game reads its standard input from there; with
# MAKEOVER_WAITS_ON, the run is under way once it has that FIFO open.
check() {
  local signal=$1 status=$2 expected=$3
  shift 3
  "$makeover" "$@" < "${MAKEOVER_STDIN:-/dev/null}" > "$work/out" 2> "$work/err" &
  local pid=$!
  # The game is under way once it has written its store.
  for _ in $(seq 1 200); do
    if [ -n "${MAKEOVER_WAITS_ON:-}" ]; then
      has_open "$pid" "$MAKEOVER_WAITS_ON" && break
    else
      [ -n "$(find "$work" -name 'settings.sqlite3' -newer "$work/long.txt" 2> /dev/null)" ] && break
    fi
    sleep 0.05
  done
  sleep 0.3
  kill "-$signal" "$pid"
  local waited=0
  while kill -0 "$pid" 2> /dev/null && [ $waited -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
  if kill -0 "$pid" 2> /dev/null; then
    echo "FAIL: $* still runs 10 s after SIG$signal"
    kill -KILL "$pid"
    failed=1
    return
  fi
  wait "$pid"
  local got=$?
  if [ "$got" != "$status" ] || ! grep -q "$expected" "$work/err"; then
    echo "FAIL: $* on SIG$signal: status $got (expected $status)"
    cat "$work/out" "$work/err"
    failed=1
  else
    echo "ok: $* on SIG$signal: status $got, $(cat "$work/err")"
  fi
  rm -rf "$work/data" "$work/demo"
}

check TERM 143 "long.txt: stopped by SIGTERM after 1 commands (line 1: wait 100000)" \
  --headless --script "$work/long.txt" --data-dir "$work/data"
check INT 130 "stopped by SIGINT" --headless --script "$work/long.txt" --data-dir "$work/data"
check TERM 143 "makeover: stopped by SIGTERM after" --headless --seconds 86400 --data-dir "$work/data"
# The script's source blocks: a FIFO with no writer, a pipe whose writer
# sent one line and stays.
mkfifo "$work/fifo"
MAKEOVER_WAITS_ON="$work/fifo" check TERM 143 "stopped by SIGTERM while reading the script" \
  --headless --script "$work/fifo" --data-dir "$work/data"
mkfifo "$work/pipe"
{ printf 'wait 1\n'; exec sleep 30; } > "$work/pipe" 2> /dev/null &
writer=$!
MAKEOVER_STDIN="$work/pipe" MAKEOVER_WAITS_ON="$work/pipe" check INT 130 "stopped by SIGINT while reading the script /dev/stdin" \
  --headless --script /dev/stdin --data-dir "$work/data"
kill "$writer" 2> /dev/null

# A script from a pipe is checked as it comes: a malformed line is refused
# at once, while its writer still holds the pipe open.
mkfifo "$work/bad"
{ printf 'wait 1\nwait forever\n'; exec sleep 30; } > "$work/bad" 2> /dev/null &
writer=$!
timeout 10 "$makeover" --headless --script /dev/stdin --data-dir "$work/data" < "$work/bad" > "$work/out" 2> "$work/err"
got=$?
kill "$writer" 2> /dev/null
if [ "$got" != 2 ] || ! grep -q "line 2: malformed script" "$work/err"; then
  echo "FAIL: a malformed line in an open pipe: status $got (expected 2 at once)"
  cat "$work/err"
  failed=1
else
  echo "ok: a malformed line in an open pipe: $(cat "$work/err")"
fi
exit $failed
