#!/usr/bin/env bash
# The long fuzz run, apart from CI: every target (or those in FUZZ_ONLY)
# for ten minutes each by default, a few at once, with the targets that open
# the forms (which need the whole player built under the sanitizers). Same
# build, seeds and crash folder as fuzz/run.sh.
#   FUZZ_SECONDS  time per target (default 600)
#   FUZZ_JOBS     targets at once (default: the number of processors)
#   FUZZ_FORMS=0  leaves the forms targets out
set -euo pipefail
cd "$(dirname "$0")/.."
export FUZZ_SECONDS=${FUZZ_SECONDS:-600}
export FUZZ_FORMS=${FUZZ_FORMS:-1}
unset FUZZ_TOTAL_SECONDS
exec bash fuzz/run.sh
