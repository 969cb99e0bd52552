#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing (`--fuzz`: also those of the
# fuzz targets).
# As root it installs them; with sudo it asks sudo; otherwise it prints the line to run and stops.
set -euo pipefail

packages=(
    cmake g++ make pkg-config clang-format
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libfontconfig-dev fonts-dejavu-core fonts-noto-core fonts-noto-cjk
    libsqlite3-dev libssl-dev libpng-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libcairo2-dev
)
# `--fuzz` (scripts/fuzz.sh): clang and its libFuzzer and sanitizer runtimes as well. The game and
# `make test` never need them.
if [[ "${1:-}" == "--fuzz" ]]; then
    packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
else
    echo "Please run as root:"
    echo "  apt-get update && apt-get install -y ${missing[*]}"
    exit 1
fi
