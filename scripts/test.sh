#!/usr/bin/env bash
# Installs what is missing, builds, runs the file readers' fuzz targets for a
# short, fixed time, and runs every test headless.
#
#   --sanitize   instead: builds everything with clang under AddressSanitizer
#                and UndefinedBehaviorSanitizer in build-sanitize/ (clang is
#                installed when missing) and runs every test there; any
#                finding fails the run. No fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=0
for a in "$@"; do
  case "$a" in
    --sanitize) sanitize=1 ;;
    *) echo "unknown option $a" >&2; exit 2 ;;
  esac
done
bash scripts/install-deps.sh
if [ "$sanitize" = 1 ]; then
  if ! command -v clang++ >/dev/null 2>&1; then
    sudo_cmd=(); [ "$(id -u)" != 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y clang
  fi
  export BUILD_DIR=${BUILD_DIR:-build-sanitize}
  # ccache caches the units that use the precompiled header only with these.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  san="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S . -B "$BUILD_DIR" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DQL_TEST_TIMEOUT=3600 -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san" \
    $(command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) >/dev/null
  cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}"
  # Qt's own libraries are not instrumented; leaks at exit belong to them.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  # Printing tests run several times slower instrumented than QtTest's
  # five minutes per test function allow, and the every-form long-text check
  # takes about half an hour: its limit stays just under the program's.
  export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-3300000}
  export QT_QPA_PLATFORM=offscreen
  cd "$BUILD_DIR"
  ctest --output-on-failure -j"$(nproc)"
  exit 0
fi
bash scripts/build.sh
# Every source built above must build with clang too (the sanitizer and
# fuzz builds use it).
bash scripts/clang-check.sh
if [ "${SKIP_FUZZ:-0}" != "1" ]; then
  # The targets share a fixed fuzzing time (twenty had 8 s each); the forms
  # targets run from fuzz/long-run.sh only.
  FUZZ_TOTAL_SECONDS=${FUZZ_TOTAL_SECONDS:-160} bash fuzz/run.sh
fi
export QT_QPA_PLATFORM=offscreen
# The system's sound engine can, rarely, lock up when a sound is replaced
# while it is still loading; a test program that hangs is given one more run
# (QtTest's own watchdog waits longer than ctest, so a hang shows as one).
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-900000}
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" --repeat after-timeout:2
