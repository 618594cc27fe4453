#!/usr/bin/env bash
# The main job: installs, builds and runs Stampwell.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build/stampwell --version
