#!/usr/bin/env bash
# Runs every benchmark and prints one summary table: the readers against a
# plain copy of the same bytes through a reused buffer (and a kernel copy),
# a text file of one 100 MB field against a plain read of its bytes,
# ql-dump's peak memory on a 10 MB and a large file and its time and memory
# on the text files, every game of the text front opened on 100,000 pairs
# against the same game on 10 pairs (its time and its peak memory), the
# first and a repeated front-page open, Doors from its tile and the switch
# to full screen and back (each from a click to the last drawing, against a
# minimal Qt window; the switch's goal is a ratio to that window's own
# switch in the same round), the relayout function's own time, every front
# page (one small file of each kind, from its row of a unit page) and every
# game form (from its tile on its front page) each from a click to the
# drawn screen against the minimal Qt window's open of a further window, a
# quiz with a very long title, a file of each kind with one very long text
# field (each text variable in turn: its front page and every form behind
# it), the player's peak memory against a Qt hello-world, and every
# worksheet whose printing grows with one 70,000-character text, on the
# fake printer and through the PDF writer, against the same sheet with
# ordinary texts. Every row prints its verdict.
# Each figure is the median of interleaved rounds with its 10th..90th
# percentile spread and its ratio to its floor, taken per round.
# Memory is given in MB of 10^6 bytes, as are the sizes below.
#   ROUNDS   rounds per figure (default 11)
#   BIG_MB   size of the large reader file in MB (default 400)
#   FIELD_MB size of the text file's one field in MB (default 100)
#   PAIRS    pairs of the large file the games open (default 100000)
#   TITLE_MB size of the long quiz title in MB (default 100)
#   LONG_MB  size of the one long text field in MB (default 16)
# Builds first (JOBS as for build.sh). Screens are timed from clicks sent
# through the X server: on $DISPLAY, or under xvfb-run without one (or with
# BENCH_XVFB=1). Each program also runs alone; --help gives its options.
# The programs' own messages (the toolkit's and the sound system's warnings)
# go to $BUILD_DIR/bench-messages.log, not into the tables.
set -euo pipefail
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
  sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"
  exit 0
fi
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)} bash scripts/build.sh >/dev/null
ROUNDS=${ROUNDS:-11}
BIG_MB=${BIG_MB:-400}
FIELD_MB=${FIELD_MB:-100}
PAIRS=${PAIRS:-100000}
# A 3-item text-match file, once without its whole-file sound (the page
# plays nothing, so no sound engine is loaded) and once with it (the sound
# plays at once, so the engine is part of the figure).
small=$(mktemp -d)
trap 'rm -rf "$small"' EXIT
# A private runtime folder where the session has none, as a desktop gives
# every program (without it the toolkit warns and falls back on its own).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$small/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
case "$BUILD_DIR" in
  /*) export QL_BENCH_LOG="$BUILD_DIR/bench-messages.log" ;;
  *) export QL_BENCH_LOG="$PWD/$BUILD_DIR/bench-messages.log" ;;
esac
: >"$QL_BENCH_LOG"
mkdir -p "$small/3-items" "$small/3-items-and-sound"
cp tests/shell/data/lesson.QDL "$small/3-items/"
cp tests/shell/data/lesson.QDL "$small/3-items-and-sound/"
cp -r tests/shell/data/lesson_sounds "$small/3-items-and-sound/"

echo "== Quillomat Play benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
"$BUILD_DIR/bench/ql-bench-readers" --rounds "$ROUNDS" --big-mb "$BIG_MB" --field-mb "$FIELD_MB" \
  --dump "$BUILD_DIR/tools/ql-dump" 2>>"$QL_BENCH_LOG"
echo
# The games' open is work inside the process (the deal of the pairs), timed
# on the offscreen platform so that a display server's load does not blur it.
if [ -x "$BUILD_DIR/bench/ql-bench-games" ]; then
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/ql-bench-games" --rounds "$(( ROUNDS > 10 ? ROUNDS / 2 : 5 ))" --pairs "$PAIRS" \
    2>>"$QL_BENCH_LOG"
  echo
fi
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
  "${screens[@]}" 2>>"$QL_BENCH_LOG"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "${screens[@]}" 2>>"$QL_BENCH_LOG"
fi
echo
# Every front page and game form: about 55 s a round (at most 5 rounds and a
# warm-up round, about 5.5 minutes).
forms=("$BUILD_DIR/app/ql-bench-screens" --forms --rounds "$(( ROUNDS > 5 ? 5 : ROUNDS ))")
if [ ! -x "$BUILD_DIR/app/ql-bench-screens" ]; then
  :
elif [ -n "${DISPLAY:-}" ] && [ -z "${BENCH_XVFB:-}" ]; then
  "${forms[@]}" 2>>"$QL_BENCH_LOG"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "${forms[@]}" 2>>"$QL_BENCH_LOG"
fi
echo
title=("$BUILD_DIR/bench/ql-bench-title" --rounds "$ROUNDS" --title-mb "${TITLE_MB:-100}")
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${title[@]}" 2>>"$QL_BENCH_LOG"
else
  QT_QPA_PLATFORM=offscreen "${title[@]}" 2>>"$QL_BENCH_LOG"
fi
echo
# One very long text in each kind's fixture, each text variable in turn: the
# front page and every form behind it, offscreen, one child process a file.
if [ -x "$BUILD_DIR/bench/ql-bench-longtext" ]; then
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/ql-bench-longtext" --mb "${LONG_MB:-16}" 2>>"$QL_BENCH_LOG"
fi
echo
# The worksheets printed with one very long text, offscreen: the fake
# printer's rows and the PDF writer's (which writes a file in a temporary
# folder of its own).
if [ -x "$BUILD_DIR/bench/ql-bench-print" ]; then
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/ql-bench-print" --rounds "$ROUNDS" 2>>"$QL_BENCH_LOG"
fi
echo "the programs' own messages: $(grep -vc '^== ' "$QL_BENCH_LOG" || true) lines in $BUILD_DIR/bench-messages.log"
