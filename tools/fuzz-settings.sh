#!/usr/bin/env bash
# The settings file reader's fuzzer: tools/fuzz-run.sh settings [seconds=60] [build-dir=build/fuzz].
exec "$(dirname "$0")/fuzz-run.sh" settings "$@"
