#!/usr/bin/env bash
# Times the built program's folder job on 24 phone photos of 12 MP: HEIC
# sources against the same photos as JPEGs (the metadata copy on and off),
# and WebP out against JPEG out, each on one core (taskset -c 0) and on all
# cores. Wall time and peak memory come from /usr/bin/time -v; each figure is
# the median of RUNS runs (3 unless set).
#   bench/run_phone_batch_bench.sh [program]     (default: build/stampwell)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/stampwell}")
runs=${RUNS:-3}
work=$(realpath -m "${BENCH_DIR:-build/phone-bench}")
count=24
mkdir -p "$work/jpeg" "$work/heic"

# 4032 x 3024 photos of smooth light with grain, each its own, as JPEGs with
# a phone's EXIF, and the same photos as HEICs (heif-enc keeps the EXIF).
if [ ! -f "$work/heic/IMG_$(printf %04d $count).HEIC" ]; then
  for i in $(seq 1 $count); do
    name=$(printf "IMG_%04d" "$i")
    python3 - "$work/$name.ppm" "$i" <<'EOF'
import random, sys
w, h = 4032, 3024
random.seed(int(sys.argv[2]))
base = bytearray()
for x in range(w):
    base += bytes(((x * 255 // w + int(sys.argv[2]) * 9) % 256, 120, 255 - x * 255 // w))
# A few rows of grain, taken in turn and shaded down the picture.
rows = [bytes((b + random.randrange(16)) & 0xFF for b in base) for _ in range(61)]
shades = [bytes((v + s) & 0xFF for v in range(256)) for s in range(97)]
with open(sys.argv[1], "wb") as f:
    f.write(b"P6\n%d %d\n255\n" % (w, h))
    for y in range(h):
        f.write(rows[(y * 7) % 61].translate(shades[y * 96 // h]))
EOF
    cjpeg -quality 92 -outfile "$work/jpeg/$name.JPG" "$work/$name.ppm"
    rm "$work/$name.ppm"
    exiftool -q -overwrite_original -Make=Apple "-Model=iPhone 15" "-DateTimeOriginal=2024:06:01 10:00:00" \
      -GPSLatitude=51.38 -GPSLatitudeRef=N -GPSLongitude=2.36 -GPSLongitudeRef=W -XMP-dc:Title=Harbour \
      "$work/jpeg/$name.JPG"
    heif-enc -q 80 -o "$work/heic/$name.HEIC" "$work/jpeg/$name.JPG" >/dev/null
  done
fi

# A data folder of its own; the options file sets the copy and the format.
home="$work/home"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
"$program" -f "$work/jpeg/IMG_0001.JPG" -o "$work" >/dev/null 2>&1 || true
options="$XDG_DATA_HOME/Stampwell/swl_options"

# Median wall seconds and peak megabytes of RUNS folder jobs.
measure() { # cores source-folder copy(true|false) format(0|1)
  local cores=$1 source=$2 copy=$3 format=$4 times=() peaks=()
  printf '<WaterVars.DoNotCopyMetadata>%s</WaterVars.DoNotCopyMetadata>\r<OutputFormat>%s</OutputFormat>\r' \
    "$([ "$copy" = true ] && echo false || echo true)" "$format" >"$options"
  for _ in $(seq 1 "$runs"); do
    rm -rf "$work/out" && mkdir -p "$work/out"
    local pin=()
    [ "$cores" = one ] && pin=(taskset -c 0)
    local report
    report=$( { /usr/bin/time -v "${pin[@]}" "$program" -f "$source" -o "$work/out" >/dev/null 2>/dev/null; } 2>&1 )
    times+=("$(echo "$report" | awk -F': ' '/Elapsed/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}')")
    peaks+=("$(echo "$report" | awk -F': ' '/Maximum resident/ {printf "%d", $2 / 1024}')")
  done
  local time peak
  time=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  peak=$(printf '%s\n' "${peaks[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  printf '%-4s %-5s copy %-5s out %-4s  %7.1f s  %6d MB\n' "$cores" "$(basename "$source")" "$copy" \
    "$([ "$format" = 1 ] && echo WebP || echo JPEG)" "$time" "$peak"
}

echo "$count photos of 4032 x 3024; median of $runs runs; cores: one = taskset -c 0, all = $(nproc)"
for cores in one all; do
  for source in "$work/heic" "$work/jpeg"; do
    for copy in true false; do
      measure "$cores" "$source" "$copy" 0
    done
  done
  measure "$cores" "$work/jpeg" true 1
done
