#!/usr/bin/env bash
# no_window_test.sh BUILD_DIR QxKBDriver.exe
# A start on which the main window cannot be made (here: a process with no X display to draw on)
# must not end silently: the program tells the user in a system message box, with the error of
# the failed creation, and ends with exit code 2. Wine's relay trace shows the message box call.
set -u
QX_BUILD_DIR=${1:?BUILD_DIR} exe=${2:?QxKBDriver.exe} work=${3:?WORK_DIR}
source "$(dirname "$0")/../../../tools/wine-env.sh"
source "$(dirname "$0")/support/own_wine_prefix.sh"
# A prefix and wineserver of its own: a process without a display leaves the desktop it joins
# unable to make windows, which would break every test after it in the shared prefix.
qx_own_wine_prefix "$work" env -u DISPLAY
trace="$work/trace.txt"
env -u DISPLAY WINEDEBUG=-all,+relay QXKB_SIMULATED_KEYBOARD=none timeout 120 wine "$exe" >/dev/null 2>"$trace"
rc=$?
failures=0
if [ $rc -eq 2 ]; then echo "ok: exit code 2"; else echo "FAILED: exit code $rc, not 2"; failures=1; fi
box=$(grep -a -m1 'Call user32.MessageBoxW(' "$trace")
if grep -qE 'L"QxKB could not open its window \(error [1-9][0-9]*\)\. Please start QxKB again\.",[0-9a-f]+ L"QxKB"' <<<"$box"; then
  echo "ok: message box: $box"
else
  echo "FAILED: no message box with the window error (first MessageBoxW call: ${box:-none})"
  failures=1
fi
exit $failures
