#!/usr/bin/env bash
# The cross build's test emulator: wine-run.sh BUILD_DIR program.exe [args...]
# Runs a Windows program in the build tree's own prefix and returns its exit code.
QX_BUILD_DIR=${1:?usage: wine-run.sh BUILD_DIR program [args...]}
shift
source "$(dirname "$0")/wine-env.sh"
qx_wine_prefix
# ctest lists every program's cases before it runs any, and one listing that fails ends the whole
# run with no test run and no summary. Wine now and then loses a launch (it ends at once, with no
# output), so a listing, which changes nothing, is tried up to three times.
case " $* " in
*" --gtest_list_tests "*)
  for attempt in 1 2 3; do
    listing=$(wine "$@")
    rc=$?
    if [ $rc -eq 0 ] || [ -n "$listing" ]; then
      printf '%s\n' "$listing"
      exit $rc
    fi
    echo "wine-run.sh: listing the cases of $1 ended with $rc and no output (attempt $attempt)" >&2
  done
  exit $rc
  ;;
esac
exec wine "$@"
