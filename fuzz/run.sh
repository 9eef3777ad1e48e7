#!/usr/bin/env bash
# Builds the reader fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in their own build folder, writes the seed
# corpus with the binary writer, replays it together with the saved crash
# inputs (tests/shell/data/fuzz/<target>/), then fuzzes every target for a
# fixed time. Fails on the first crash; the input is kept under
# $FUZZ_BUILD/crashes/ and belongs in tests/shell/data/fuzz/<target>/ once fixed.
#
#   FUZZ_BUILD   build folder (default build-fuzz)
#   FUZZ_SECONDS time per target (default 15)
#   FUZZ_JOBS    targets fuzzed at once (default: the number of processors)
#   FUZZ_ONLY    the targets to run (space-separated), default all
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_BUILD=${FUZZ_BUILD:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-15}
FUZZ_JOBS=${FUZZ_JOBS:-$(nproc)}

cmake -S fuzz -B "$FUZZ_BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$FUZZ_BUILD" -j"$(nproc)"

seeds="$FUZZ_BUILD/seeds"
rm -rf "$seeds"
"$FUZZ_BUILD/ql-fuzz-seeds" tests/shell/data "$seeds"
mkdir -p "$FUZZ_BUILD/crashes"

targets=()
for key in qdl qdp qds qss qgr qdd qdm qtx; do
  for form in text binary; do targets+=("ql-fuzz-$form-$key"); done
done

# Seeds of the shell's other readers.
mkdir -p "$seeds/ql-fuzz-state" "$seeds/ql-fuzz-unit-index" "$seeds/ql-fuzz-config" "$seeds/ql-fuzz-binary-big"
printf 'pid 1\nstart 0\nwindow Text Match Worksheets\n' >"$seeds/ql-fuzz-state/start0"
printf 'pid 99999999\nstart 5\nwindow Quillomat Play : Front Page\n' >"$seeds/ql-fuzz-state/gone"
cp resources/texts/999.txt "$seeds/ql-fuzz-unit-index/index"
head -c 4096 resources/texts/400.txt >"$seeds/ql-fuzz-unit-index/texts"
printf 'USERPROFILE\r\nHANGMAN\r\nATJLXAQGKM\r\n' >"$seeds/ql-fuzz-config/default"
printf '/home/u/Documents\nflower\n' >"$seeds/ql-fuzz-config/folder"
# The big-file target: a kind byte in front of each binary seed.
i=0
for key in qdl qdp qds qss qgr qdd qdm qtx; do
  for f in "$seeds/ql-fuzz-binary-$key"/*; do
    [ -f "$f" ] || continue
    { printf "\\$(printf '%03o' "$i")"; cat "$f"; } >"$seeds/ql-fuzz-binary-big/$key-$(basename "$f")"
  done
  i=$((i + 1))
done
targets+=(ql-fuzz-state ql-fuzz-unit-index ql-fuzz-config ql-fuzz-binary-big)
# FUZZ_ONLY: a space-separated list of targets to run instead of all.
if [ -n "${FUZZ_ONLY:-}" ]; then read -r -a targets <<<"$FUZZ_ONLY"; fi

# The targets write media and round-trip files: keep them in memory when we can.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:max_malloc_fill_size=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# Replay: every seed and every saved crash input must run clean.
for t in "${targets[@]}"; do
  inputs=("$seeds/$t")
  [ -d "tests/shell/data/fuzz/$t" ] && inputs+=("tests/shell/data/fuzz/$t")
  "$FUZZ_BUILD/$t" -runs=0 "${inputs[@]}" 2>"$FUZZ_BUILD/$t.replay.log" \
    || { cat "$FUZZ_BUILD/$t.replay.log"; echo "replay of $t failed"; exit 1; }
done
echo "corpus replayed clean on ${#targets[@]} targets"

# Fuzz each target for a fixed time, a few at once.
fuzz_one() {
  local t=$1
  local work="$FUZZ_BUILD/work/$t"
  mkdir -p "$work"
  cp -n "$seeds/$t"/* "$work"/ 2>/dev/null || true
  if "$FUZZ_BUILD/$t" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$FUZZ_BUILD/crashes/$t-" "$work" >"$FUZZ_BUILD/$t.fuzz.log" 2>&1; then
    echo "$t: $(grep -o 'Done [0-9]* runs' "$FUZZ_BUILD/$t.fuzz.log" || echo done)"
  else
    tail -40 "$FUZZ_BUILD/$t.fuzz.log"
    echo "$t: CRASH (input kept in $FUZZ_BUILD/crashes/)"
    return 1
  fi
}
export -f fuzz_one
export FUZZ_BUILD FUZZ_SECONDS seeds
printf '%s\n' "${targets[@]}" | xargs -P "$FUZZ_JOBS" -I{} bash -c 'fuzz_one "$@"' _ {}
