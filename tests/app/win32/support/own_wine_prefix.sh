# Sourced by the shell tests that run the program in a Wine prefix and wineserver of their own.
# qx_own_wine_prefix WORK_DIR [COMMAND...]: makes the prefix under WORK_DIR (home beside it),
# booting it through COMMAND (for example "env -u DISPLAY"); the server and the folder go when
# the test ends. Exits the test with a failure when the prefix cannot be made.
qx_own_wine_prefix() {
  local work=$1
  shift
  rm -rf "$work"
  mkdir -p "$work/home"
  export HOME="$work/home" WINEPREFIX="$work/prefix"
  trap "wineserver -k 2>/dev/null; rm -rf '$work'" EXIT
  "$@" timeout 120 wineboot -i >/dev/null 2>&1 || { echo "FAILED: creating the prefix"; exit 1; }
}
