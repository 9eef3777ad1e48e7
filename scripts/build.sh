#!/usr/bin/env bash
# Configures and builds everything (both programs, tools and tests) in build/.
# JOBS sets the parallel jobs (default: all cores); ccache is used when present.
# Debug information is line tables only (DEBUG_INFO=-g for full). The Qt and
# standard headers are precompiled once for every target (QL_PCH=OFF to leave
# that out) and the tests' own code is compiled with -Og: together they keep
# a full build on a two-core machine well inside the CI limit.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  # The units use the shared precompiled header (QL_PCH): ccache caches
  # them only with these.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 ${DEBUG_INFO:--g1} -DNDEBUG" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DQL_PCH="${QL_PCH:-ON}" \
  "${launcher[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}"
