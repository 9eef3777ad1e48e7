#!/usr/bin/env bash
# The sanitizer and fuzz builds use clang, which rejects some code that GCC
# takes. This runs clang in syntax-only mode over every source that the GCC
# build in BUILD_DIR compiled (its compile database, unity batches included)
# and fails on the first file clang does not accept. The build's shared
# precompiled header is remade once as clang's own, and the units use that.
#   JOBS  parallel clang runs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: run scripts/build.sh first" >&2; exit 2; }
list="$build/clang-check.commands"
cmake -DDB="$build/compile_commands.json" -DOUT="$list" -P scripts/clang-check.cmake
n=$(wc -l <"$list")
[ "$n" -gt 0 ] || { echo "clang check: the compile database is empty" >&2; exit 2; }
# The precompiled headers first: the units read them.
if xargs -d '\n' -P "${JOBS:-$(nproc)}" -I{} sh -c {} <"$list.pch" &&
   xargs -d '\n' -P "${JOBS:-$(nproc)}" -I{} sh -c {} <"$list"; then
  echo "clang check: $n translation units accepted"
else
  echo "clang check: clang rejected the code above" >&2
  exit 1
fi
