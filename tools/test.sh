#!/usr/bin/env bash
# Every test: the portable core natively under AddressSanitizer and UBSan, then the 32-bit and the
# 64-bit Windows builds, each with its whole test suite under Wine on a virtual display (both in a
# 64-bit prefix: the 32-bit program as it runs on 64-bit Windows). Installs what is missing first.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${QX_JOBS:-2}

if [ "$(id -u)" -eq 0 ]; then
  bash tools/install-deps.sh || exit 1
elif command -v sudo >/dev/null; then
  sudo bash tools/install-deps.sh || exit 1
fi

logdir=build/test-logs
mkdir -p "$logdir"
status=0
passed=0
failed=0

count() { # ctest log: adds its totals
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n1)
  if [ -n "$line" ]; then
    local bad all
    bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    all=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + all - bad))
    failed=$((failed + bad))
  fi
}

step() { # name, command...
  local name=$1
  shift
  echo "== $name"
  if ! "$@"; then
    echo "!! $name failed"
    status=1
    return 1
  fi
}

build() { # preset [targets...]
  local preset=$1
  shift
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --preset "$preset" >"$logdir/configure-$preset.log" 2>&1 || { cat "$logdir/configure-$preset.log"; return 1; }
  cmake --build --preset "$preset" -j "$jobs" "${targets[@]}" >"$logdir/build-$preset.log" 2>&1 ||
    { grep -E 'error|Error' "$logdir/build-$preset.log" | head -40; return 1; }
}

if step "native build (ASan, UBSan)" build sanitize; then
  ctest --preset sanitize -j "$jobs" 2>&1 | tee "$logdir/ctest-sanitize.log" | grep -E 'tests passed|\*\*\*|\(Failed\)' || true
  count "$logdir/ctest-sanitize.log"
  grep -q ' 0 tests failed' "$logdir/ctest-sanitize.log" || status=1
fi

wine_suite() { # preset: builds everything of the preset, the installer included, and runs its tests
  local preset=$1
  step "$preset build" build "$preset" all installer || return
  # A test that fails runs once more; the summary names every test that passed only then.
  tools/wine-ctest.sh "build/$preset" --repeat until-pass:2 2>&1 | tee "$logdir/ctest-$preset.log" | grep -E 'tests passed|\*\*\*|\(Failed\)' || true
  count "$logdir/ctest-$preset.log"
  grep -q ' 0 tests failed' "$logdir/ctest-$preset.log" || status=1
}
wine_suite win32
wine_suite win64

failures() { # ctest log: what each failed run of a test printed (ctest ran with --output-on-failure)
  awk '/Test +#[0-9]+: .*\*\*\*(Failed|Exception|Timeout)/ { on = 1; n = 0; print "---- " $0; next }
       /^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ { on = 0 }
       on && n++ < 80 { print }' "$1"
}
names() { # ctest log, result pattern: the names of the tests with that result
  grep -E "Test +#[0-9]+: .*$2" "$1" | sed -E 's/.*Test +#[0-9]+: ([^ ]+).*/\1/' | sort -u
}
second_runs() { # ctest log: the tests that failed once and passed when run again
  comm -12 <(names "$1" '\*\*\*(Failed|Exception|Timeout)') <(names "$1" ' Passed ')
}
for log in "$logdir"/ctest-*.log; do
  [ -f "$log" ] || continue
  failures "$log"
  while read -r name; do
    [ -n "$name" ] && echo "passed only when run again ($(basename "$log" .log)): $name"
  done < <(second_runs "$log")
done
[ $status -eq 0 ] || echo "some steps failed: logs in $logdir"
echo "$passed passed, $failed failed"
exit $status
