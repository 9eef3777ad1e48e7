#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless; then builds
# the file readers' fuzz targets and runs them for a short, fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd "${BUILD_DIR:-build}" && ctest --output-on-failure -j"$(nproc)")
if [ "${SKIP_FUZZ:-0}" != "1" ]; then
  cd "$root"
  FUZZ_SECONDS=${FUZZ_SECONDS:-10} bash fuzz/run.sh
fi
