#!/usr/bin/env bash
# Runs every benchmark and prints one summary table: the reader against a
# fair copy (and the best plain copies), ql-dump's peak memory on a 10 MB and
# a large file, the first and a repeated front-page open, Doors from its
# tile and the switch to full screen and back (each from a click to the last
# drawing), the relayout function's own time, and the player's peak memory
# against a Qt hello-world.
# Each figure is the median of interleaved rounds with its 10th..90th
# percentile spread and its ratio to its floor, taken per round.
#   ROUNDS   rounds per figure (default 11)
#   BIG_MB   size of the large reader file in MB (default 400)
# Builds first (JOBS as for build.sh). Screens are timed from clicks sent
# through the X server: on $DISPLAY, or under xvfb-run without one (or with
# BENCH_XVFB=1).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)} bash scripts/build.sh >/dev/null
ROUNDS=${ROUNDS:-11}
BIG_MB=${BIG_MB:-400}
# A 3-item text-match file, once without its whole-file sound (the page
# plays nothing, so no sound engine is loaded) and once with it (the sound
# plays at once, so the engine is part of the figure).
small=$(mktemp -d)
trap 'rm -rf "$small"' EXIT
mkdir -p "$small/3-items" "$small/3-items-and-sound"
cp tests/shell/data/lesson.QDL "$small/3-items/"
cp tests/shell/data/lesson.QDL "$small/3-items-and-sound/"
cp -r tests/shell/data/lesson_sounds "$small/3-items-and-sound/"

echo "== Quillomat Play benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
"$BUILD_DIR/bench/ql-bench-readers" --rounds "$ROUNDS" --big-mb "$BIG_MB" --dump "$BUILD_DIR/tools/ql-dump"
echo
# The screens open the special edition's demonstration unit, whose files lie
# beside the programs: the screen benchmark is built there too.
screens=("$BUILD_DIR/app/ql-bench-screens" --rounds "$ROUNDS" --player "$BUILD_DIR/app/quillomat-player"
         --hello "$BUILD_DIR/bench/ql-bench-hello" --file "$small/3-items/lesson.QDL"
         --file "$small/3-items-and-sound/lesson.QDL")
# The screens are timed from clicks sent through the X server: they need an
# X display (Xvfb when there is none) with the XTest extension.
if [ ! -x "$BUILD_DIR/app/ql-bench-screens" ]; then
  echo "screens: not built (the XTest headers, libxtst-dev, are missing)"
elif [ -n "${DISPLAY:-}" ] && [ -z "${BENCH_XVFB:-}" ]; then
  "${screens[@]}"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "${screens[@]}"
fi
