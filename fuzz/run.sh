#!/usr/bin/env bash
# Builds the reader fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in their own build folder, writes the seed
# corpus with the binary writer, replays it together with the saved crash
# inputs (tests/shell/data/fuzz/<target>/), then fuzzes every target for a
# fixed time. Fails on the first crash; the input is kept under
# $FUZZ_BUILD/crashes/ and belongs in tests/shell/data/fuzz/<target>/ once fixed.
#
#   FUZZ_BUILD          build folder (default build-fuzz)
#   FUZZ_SECONDS        time per target (default 15)
#   FUZZ_TOTAL_SECONDS  instead: a total shared evenly among the targets run
#   FUZZ_JOBS           targets fuzzed at once (default: the number of processors)
#   FUZZ_ONLY           the targets to run (space-separated), default all
#   FUZZ_FORMS=1        also build and run the targets that open the forms
#                       (the whole player under the sanitizers: a long build)
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_BUILD=${FUZZ_BUILD:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-15}
FUZZ_JOBS=${FUZZ_JOBS:-$(nproc)}
FUZZ_FORMS=${FUZZ_FORMS:-0}
forms_option=OFF
[ "$FUZZ_FORMS" = 1 ] && forms_option=ON

cmake -S fuzz -B "$FUZZ_BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQL_FUZZ_FORMS=$forms_option >/dev/null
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
# Seeds of the layout records: the first 40 bytes give the shape and the
# values, the rest is the control's own value.
mkdir -p "$seeds/ql-fuzz-layout"
printf 'gen-1vis1left120top480width3000height375font12\0\1\2\3' >"$seeds/ql-fuzz-layout/label"
{ head -c 40 resources/texts/400.txt; printf 'word3'; } >"$seeds/ql-fuzz-layout/own-word"
{ head -c 40 resources/texts/401.txt; printf 'topvisleft'; } >"$seeds/ql-fuzz-layout/own-keywords"
targets+=(ql-fuzz-state ql-fuzz-unit-index ql-fuzz-config ql-fuzz-binary-big ql-fuzz-layout)

# Seeds of the forms targets: a header (kind and file form; the form to open,
# 0 the front page, else a tile, spread over the fixtures; window box; random
# seed) in front of every fixture of the tests, text and binary.
if [ "$FUZZ_FORMS" = 1 ]; then
  mkdir -p "$seeds/ql-fuzz-forms" "$seeds/ql-fuzz-unit-page" "$seeds/ql-fuzz-web-copy"
  octal() { printf "\\$(printf '%03o' "$1")"; }
  i=0
  for key in qdl qdp qds qss qgr qdd qdm qtx; do
    upper=$(echo "$key" | tr a-z A-Z)
    n=0
    for f in tests/*/data/*."$upper" "$seeds/ql-fuzz-text-$key"/*; do
      [ -f "$f" ] || continue
      n=$((n + 1))
      { octal "$i"; octal $((n % 25)); printf 'PZ\200\200\7'; cat "$f"; } >"$seeds/ql-fuzz-forms/$key-text-$n"
      { octal "$i"; octal $((n % 25)); printf 'PZ\200\200\7http://example.org/units/lesson.htm\n'; cat "$f"; } \
        >"$seeds/ql-fuzz-web-copy/$key-$n"
      # The first of each kind also from a server without the media (bit 5).
      if [ "$n" = 1 ]; then
        { octal $((i + 32)); octal 3; printf 'PZ\200\200\7http://example.org/units/lesson.htm\n'; cat "$f"; } \
          >"$seeds/ql-fuzz-web-copy/$key-nomedia"
      fi
    done
    for f in tests/*/data/*."$key"3 tests/*/data/binary/*."$key"3 "$seeds/ql-fuzz-binary-$key"/*; do
      [ -f "$f" ] || continue
      n=$((n + 1))
      { octal $((i + 8)); octal $((n % 25)); printf 'PZ\200\200\7'; cat "$f"; } >"$seeds/ql-fuzz-forms/$key-binary-$n"
      { octal "$i"; octal $((n % 25)); printf 'PZ\200\200\41'; cat "$f"; } >"$seeds/ql-fuzz-unit-page/$key-$n"
    done
    i=$((i + 1))
  done
  targets+=(ql-fuzz-forms ql-fuzz-unit-page ql-fuzz-web-copy)
fi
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

# Fuzz each target for a fixed time, a few at once. A fixed total is shared
# out in whole seconds, the first targets taking one more.
seconds=()
for k in "${!targets[@]}"; do
  if [ -n "${FUZZ_TOTAL_SECONDS:-}" ]; then
    s=$((FUZZ_TOTAL_SECONDS / ${#targets[@]}))
    [ "$k" -lt $((FUZZ_TOTAL_SECONDS % ${#targets[@]})) ] && s=$((s + 1))
  else
    s=$FUZZ_SECONDS
  fi
  seconds+=("${targets[$k]} $s")
done
fuzz_one() {
  local t=$1 secs=$2
  local work="$FUZZ_BUILD/work/$t"
  mkdir -p "$work"
  cp -n "$seeds/$t"/* "$work"/ 2>/dev/null || true
  # The forms targets open a front page and one form behind it per input:
  # slower runs, and inputs kept small (a long title is the text of a form,
  # not of a reader). Their leaks are not looked for (the toolkit keeps
  # caches), so libFuzzer need not run an input twice to look. Each target
  # is one process with a folder of its own, so nothing else adds to it:
  # rereading the folder every second (-reload) cost a sixth of their time.
  local limits=(-timeout=10 -max_len=65536)
  case "$t" in ql-fuzz-forms | ql-fuzz-unit-page | ql-fuzz-web-copy) limits=(-timeout=60 -max_len=8192 -detect_leaks=0 -reload=0) ;; esac
  if "$FUZZ_BUILD/$t" -max_total_time="$secs" "${limits[@]}" -rss_limit_mb=2048 \
       -artifact_prefix="$FUZZ_BUILD/crashes/$t-" "$work" >"$FUZZ_BUILD/$t.fuzz.log" 2>&1; then
    echo "$t: $(grep -o 'Done [0-9]* runs' "$FUZZ_BUILD/$t.fuzz.log" || echo done)"
  else
    tail -40 "$FUZZ_BUILD/$t.fuzz.log"
    echo "$t: CRASH (input kept in $FUZZ_BUILD/crashes/)"
    return 1
  fi
}
export -f fuzz_one
export FUZZ_BUILD seeds
printf '%s\n' "${seconds[@]}" | xargs -P "$FUZZ_JOBS" -L1 bash -c 'fuzz_one "$@"' _
