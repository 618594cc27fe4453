#!/usr/bin/env bash
# Installs the Debian packages Stampwell and its tests need, only those missing.
set -euo pipefail

# xvfb-run needs xauth, which xvfb only recommends (and recommendations are
# not installed here). openbox is the window manager of the tests' desktop
# sessions, x11-utils' xprop tells when it has taken the screen, xdotool
# types a user's keys there.
# desktop-file-utils gives the install test desktop-file-validate. webp's
# cwebp makes the WebP photos of the metadata copy's tests.
packages=(
  # groff-base and man-db render the manual page in its test.
  groff-base man-db
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libjpeg62-turbo-dev libpng-dev libtiff-dev libraw-dev liblcms2-dev
  libimage-exiftool-perl unzip zip fonts-dejavu-core fonts-liberation2 webp
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev libjpeg-turbo-progs xvfb xauth openbox x11-utils xdotool desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These packages are missing; install them as root: ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
# Through env: sudo drops the caller's environment.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
