#!/usr/bin/env bash
# The long fuzz run, apart from CI: every target (or those in FUZZ_ONLY)
# for ten minutes each by default, a few at once. Same build, seeds and crash
# folder as fuzz/run.sh.
#   FUZZ_SECONDS  time per target (default 600)
#   FUZZ_JOBS     targets at once (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
export FUZZ_SECONDS=${FUZZ_SECONDS:-600}
exec bash fuzz/run.sh
