#!/usr/bin/env bash
# compare-screenshots.sh BEFORE_DIR AFTER_DIR: compares the PNGs of the same name in two folders
# pixel for pixel (ImageMagick `compare -metric AE`, no fuzz) and lists every file that differs,
# with its count of differing pixels, and every file found on one side only. For each
# difference a red-marked diff image is written to AFTER_DIR/diff/<name>. Exit status 0 when
# every pair is identical, 1 otherwise, 2 on bad arguments.
set -u
before=${1:-}
after=${2:-}
if [ -z "$before" ] || [ -z "$after" ] || [ ! -d "$before" ] || [ ! -d "$after" ]; then
  echo "usage: $0 BEFORE_DIR AFTER_DIR" >&2
  exit 2
fi
command -v compare >/dev/null || { echo "ImageMagick's compare is missing" >&2; exit 2; }

status=0 same=0 differ=0
mkdir -p "$after/diff"
for b in "$before"/*.png; do
  [ -e "$b" ] || continue
  name=$(basename "$b")
  a="$after/$name"
  if [ ! -e "$a" ]; then
    echo "only before: $name"
    status=1
    continue
  fi
  # compare prints the metric on stderr and exits 1 for "different", 2 for an error (sizes).
  pixels=$(compare -metric AE "$b" "$a" "$after/diff/$name" 2>&1 >/dev/null)
  rc=$?
  if [ $rc -eq 0 ]; then
    same=$((same + 1))
    rm -f "$after/diff/$name"
  elif [ $rc -eq 1 ]; then
    echo "differs: $name ($pixels pixels)"
    differ=$((differ + 1))
    status=1
  else
    echo "cannot compare: $name ($pixels)"
    differ=$((differ + 1))
    status=1
  fi
done
for a in "$after"/*.png; do
  [ -e "$a" ] || continue
  name=$(basename "$a")
  [ -e "$before/$name" ] || { echo "only after: $name"; status=1; }
done
echo "identical: $same, different: $differ"
exit $status
