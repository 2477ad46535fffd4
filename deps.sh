#!/usr/bin/env bash
# Installs the Debian packages the build, the lessons and the tests need, when any is missing;
# packages named as arguments are installed with them.
set -euo pipefail
packages=(cmake g++ clang lld make ninja-build qt6-base-dev qt6-base-dev-tools libgl-dev fonts-noto-cjk fonts-ipafont-gothic
          libxcb1-dev xvfb xauth xdotool imagemagick x11-utils dbus-daemon dbus-bin at-spi2-core "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q || true
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
