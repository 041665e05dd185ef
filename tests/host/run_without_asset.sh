#!/bin/sh
# Runs the game on a copy of the asset pack with one file taken out:
#   run_without_asset.sh LUMARELLE PACK WORK FILE ARGS...
# The copy is a tree of links, so that it costs next to nothing; it is made afresh every run.
set -eu
lumarelle=$1 pack=$2 work=$3 file=$4
shift 4
rm -rf "$work"
mkdir -p "$work"
cp -rs "$pack" "$work/pack"
rm "$work/pack/$file"
set +e
"$lumarelle" --assets "$work/pack" --data-dir "$work/data" --screenshot-dir "$work/shots" "$@" 2>&1
echo "exit $?"
