#!/usr/bin/env bash
# The layer check passes a tree whose includes all point down, and fails on one with planted
# back-includes, naming each of them.
#   check-layers-test.sh <check-layers> <fixture folder>
set -euo pipefail
check="$1"
fixtures="$2"

"$check" "$fixtures/sound"

status=0
output=$("$check" "$fixtures/planted") || status=$?
if [ "$status" -ne 1 ]; then
  echo "check-layers exited $status on planted back-includes, not 1"
  exit 1
fi
diff -u "$fixtures/planted.expected" <(printf '%s\n' "$output")
