#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang clang-format pkg-config
    qt6-base-dev qt6-serialport-dev qt6-svg-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
    libqcustomplot-dev libqcustomplot2.1-qt6
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation fonts-dejavu-core fonts-wqy-microhei gettext socat lrzsz poppler-utils python3 python3-pil emf2svg
    xvfb xauth xdotool
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
