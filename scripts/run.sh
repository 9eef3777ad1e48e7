#!/usr/bin/env bash
# Installs what is missing, builds, and starts the special edition on its
# built-in demonstration unit. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec "${BUILD_DIR:-build}/app/quillomat-special" "$@"
