#!/usr/bin/env bash
# window_icon_test.sh BUILD_DIR QxKBDriver.exe WORK_DIR
# The main window carries the program's icon in both sizes (what the task bar and the task
# switcher show). Wine hands a window's icons to the X server as _NET_WM_ICON, which is read here:
# a window message asking for the icon from another process is answered with none under Wine.
set -u
QX_BUILD_DIR=${1:?BUILD_DIR} exe=${2:?QxKBDriver.exe} work=${3:?WORK_DIR}
source "$(dirname "$0")/../../../tools/wine-env.sh"
source "$(dirname "$0")/support/own_wine_prefix.sh"
# A prefix of its own: the program is ended with its wineserver, which must not take the shared
# one's programs along.
qx_own_wine_prefix "$work"
QXKB_SIMULATED_KEYBOARD=none wine "$exe" >/dev/null 2>&1 &

# Bounded waits for the window, then for both icon sizes on it.
window=
for _ in $(seq 1 300); do
  window=$(xdotool search --name '^QxKBMainDlg$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAILED: no main window within 30 s"; exit 1; }
sizes=
for _ in $(seq 1 300); do
  sizes=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
  [[ $sizes == *"(16 x 16)"* && $sizes == *"(32 x 32)"* ]] && break
  sleep 0.1
done
if [[ $sizes == *"(16 x 16)"* && $sizes == *"(32 x 32)"* ]]; then
  echo "ok: window icons $sizes"
  exit 0
fi
echo "FAILED: the main window's icons are '${sizes:-none}', not 16 x 16 and 32 x 32"
exit 1
