#!/usr/bin/env bash
# Installs the Debian packages that building and testing Cloister need, when they are missing.
set -euo pipefail
packages=(
  clang g++ cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev
  libsdl2-dev libsdl2-mixer-dev libasound2-dev libstb-dev libepoxy-dev libglm-dev
  libgl1-mesa-dri libegl-mesa0 xvfb xauth mesa-utils
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libssl-dev
  libfreetype-dev fonts-dejavu-core fonts-ebgaramond
  ca-certificates python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is already installed"
  exit 0
fi
# As root apt-get runs as it is; otherwise through sudo when there is one.
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: these packages are missing and installing them needs root (there is no sudo):" >&2
  echo "  ${missing[*]}" >&2
  echo "install-deps: as root, run: apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
"${SUDO[@]}" apt-get update
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
