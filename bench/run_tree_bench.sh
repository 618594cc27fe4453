#!/usr/bin/env bash
# Whole photo trees through the command-line job: time and peak memory of a
# tree of 1,000 photos in 100 folders against the same photos in one folder,
# on one core (taskset -c 0) and on all; then the peak memory of a batch over
# 100,000 small photos in 5,000 folders against 10,000 in 500, which shows
# that the tree is walked as the batch goes and not held.
#
#   bench/run_tree_bench.sh [runs]        (the median of runs, 3 by default)
#
# The peak is the job's maximum resident size as /usr/bin/time reports it: the
# program's own, or its exiftool's where that is larger.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
BUILD_TARGETS=stampwell scripts/build.sh >/dev/null
program="$PWD/build/stampwell"
samples="$PWD/resources/samples"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" -m 700 "$XDG_RUNTIME_DIR"

# folders photos-per-folder destination [small]: a tree of copies of the
# sample photos, or of one 16 x 16 JPEG.
make_tree() {
  python3 - "$@" "$samples" <<'PY'
import os, sys, glob
folders, per, dest, kind, samples = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
if kind == "small":
    import subprocess
    ppm = b"P6 16 16 255\n" + bytes((x * 16) % 256 for x in range(16 * 16 * 3))
    photos = [subprocess.run(["cjpeg", "-quality", "90"], input=ppm, capture_output=True, check=True).stdout]
else:
    photos = [open(p, "rb").read() for p in sorted(glob.glob(os.path.join(samples, "*.jpg")))]
n = 0
for f in range(folders):
    folder = dest if folders == 1 else os.path.join(dest, "%04d" % (f // 50), "shoot-%04d" % f)
    os.makedirs(folder, exist_ok=True)
    for p in range(per):
        with open(os.path.join(folder, "photo-%06d.jpg" % n), "wb") as out:
            out.write(photos[n % len(photos)])
        n += 1
PY
}

# label source switches...: the median time (s) and peak (MB) of runs.
measure() {
  local label="$1" source="$2"
  shift 2
  local times=() peaks=()
  for ((i = 0; i < runs; i++)); do
    rm -rf "$work/out" && mkdir -p "$work/out"
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" "$program" -f "$source" -o "$work/out" -w DefaultWatermark \
      ${tree_switch:-} 2>"$work/job.log" || { cat "$work/job.log" >&2; exit 1; }
    read -r t m <"$work/time"
    times+=("$t")
    peaks+=("$m")
  done
  local t m
  t="$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")"
  m="$(printf '%s\n' "${peaks[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")"
  printf '%-44s %8.1f s %8.0f MB  (%s outputs)\n' "$label" "$t" "$((m / 1024))" \
    "$(find "$work/out" -name '*.jpg' -not -path '*/.stampwell-*' | wc -l)"
}

# The first start fills the data folder; the job then finds its setup there.
"$program" --version >/dev/null
make_tree 1 1 "$work/warm" samples
mkdir -p "$work/warm-out"
"$program" -f "$work/warm" -o "$work/warm-out" >/dev/null 2>&1

make_tree 100 10 "$work/tree" samples
make_tree 1 1000 "$work/flat" samples
echo "1,000 photos of 1200 x 800, metadata copied ($(nproc) cores):"
tree_switch=-r measure "tree, 100 folders, one core" "$work/tree" taskset -c 0
measure "one folder, one core" "$work/flat" taskset -c 0
tree_switch=-r measure "tree, 100 folders, all cores" "$work/tree"
measure "one folder, all cores" "$work/flat"

# Small photos, no metadata copy: what is measured is the batch's own keeping.
printf '<WaterVars.DoNotCopyMetadata>true</WaterVars.DoNotCopyMetadata>\r' >"$XDG_DATA_HOME/Stampwell/swl_options"
make_tree 500 20 "$work/small10k" small
make_tree 5000 20 "$work/small100k" small
echo "16 x 16 photos, no metadata copy, all cores:"
runs=1 tree_switch=-r measure "10,000 photos in 500 folders" "$work/small10k"
runs=1 tree_switch=-r measure "100,000 photos in 5,000 folders" "$work/small100k"
