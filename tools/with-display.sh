#!/usr/bin/env bash
# with-display.sh command...: runs the command with DISPLAY set. Uses the caller's display when
# there is one; otherwise starts Xvfb with a compositor (exact layered-window blending) and stops
# both when the command ends.
set -u
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
# Xvfb picks the first free display itself and tells us which (-displayfd). Choosing a number
# here by looking for lock files raced with another run starting at the same moment: the loser's
# Xvfb failed and both runs' windows and xdotool input ended up on one screen.
fifo=$(mktemp -u /tmp/qx-display.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
n=
read -r -t 30 n <"$fifo"
rm -f "$fifo"
if [ -z "$n" ]; then
  echo "with-display.sh: Xvfb did not start" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi
export DISPLAY=":$n"
xcompmgr >/dev/null 2>&1 &
comp=$!
"$@"
rc=$?
kill "$comp" "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $rc
