#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the program need,
# and the packages named as arguments (bench/run.sh names the benchmarks' own).
# Idempotent: apt-get runs only when a package is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache clang-format
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6svg6
  libgl-dev
  libgif-dev libjpeg62-turbo-dev libjpeg-turbo-progs libpng-dev libwebp-dev webp qt6-svg-dev
  libicu-dev libfontconfig-dev libisal-dev
  libgtest-dev libgmock-dev
  fonts-liberation fonts-dejavu-core fonts-wqy-microhei fonts-noto-color-emoji
  libcanberra0
  xvfb xauth imagemagick
  desktop-file-utils poppler-utils man-db groff-base
  python3
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update </dev/null
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
