#!/usr/bin/env bash
# The main job: installs what is missing, builds, and watermarks the bundled
# sample photos with the first watermark setup, from the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only the program (its resources come with it): the tests are for scripts/test.sh.
BUILD_TARGETS=stampwell scripts/build.sh

samples="$PWD/resources/samples"
shopt -s nullglob
photos=("$samples"/*.jpg "$samples"/*.jpeg "$samples"/*.png "$samples"/*.tif)
if [ ${#photos[@]} -eq 0 ]; then
  echo "There are no sample photos in $samples." >&2
  exit 1
fi

# A data folder of its own, so the run never touches the user's setups.
data="$PWD/build/sample-data"
out="$PWD/build/sample-output"
rm -rf "$out"
mkdir -p "$data" "$out"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$PWD/build/.runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

echo "Watermarking ${#photos[@]} photos from $samples with the setup \"DefaultWatermark\"..."
status=0
XDG_DATA_HOME="$data" build/stampwell -f "$samples" -w DefaultWatermark -o "$out" || status=$?
if [ "$status" -eq 0 ]; then
  echo "Done. The watermarked photos are in $out:"
  ls -1 "$out"
else
  echo "The batch ended with exit status $status (its messages are above)." >&2
  echo "Whatever it wrote is in $out." >&2
fi
exit "$status"
