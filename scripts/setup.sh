#!/usr/bin/env bash
# Installs what the build, the demo and the tests need, and nothing twice.
# Idempotent: on a ready machine it checks the package list and returns in seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  # toolchain
  cmake ninja-build g++ ccache pkg-config clang-14 libclang-rt-14-dev
  # Qt 6: widgets-free Quick stack, networking, SVG, charts
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-declarative-private-dev
  qt6-websockets-dev qt6-svg-dev qt6-charts-dev qt6-shader-baker qt6-image-formats-plugins qt6-qpa-plugins
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-window qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qtqml-workerscript qml6-module-qtqml
  # the file picker: Qt Quick's own file dialog lists folders with it
  qml6-module-qt-labs-folderlistmodel
  # the shake detector: the machine's accelerometer, where it has one
  qt6-sensors-dev
  libgl1-mesa-dri
  # libraries
  libsimdjson-dev nlohmann-json3-dev libzip-dev libmd4c-dev
  libcurl4-openssl-dev  # the file picker's streamed uploads
  libgtest-dev libgmock-dev libbenchmark-dev
  # embedded Python and the Python side of the tests
  python3.11 python3.11-dev libpython3.11-dev python3-pytest python3-certifi
  mypy  # the package and the examples are type-checked by the tests
  python3-websockets  # the package serves over WebSocket with it (optional for apps)
  python3-fonttools python3-brotli  # read the npm icon fonts' tables (WOFF2 needs brotli)
  python3-tinycss2 python3-webcolors  # turn the code highlighter's CSS themes into style maps at build time
  # screens, fonts, screenshots
  xvfb xauth x11-utils fonts-roboto fonts-dejavu-core
  openbox wmctrl  # a real window manager for the real-window tests, and a way to ask it things
  # screen readers: a session bus, the accessibility bus and registry, and a client reading the tree
  dbus at-spi2-core python3-pyatspi
  openssl  # the upload test's untrusted certificate
  # npm packages (icon fonts, code highlighter)
  nodejs
)

missing=()
installed=$(dpkg-query -W -f='${Package} ${Status}\n' 2>/dev/null | awk '$NF=="installed"{print $1}' | sed 's/:.*//' | sort -u)
for p in "${APT_PACKAGES[@]}"; do
  grep -qx "$p" <<<"$installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq || true
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! command -v npm >/dev/null; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi

# npm packages live in third_party/npm, installed exactly as the lock file says.
if [ -f third_party/npm/package-lock.json ]; then
  stamp=third_party/npm/node_modules/.kelvane-lock
  if ! cmp -s third_party/npm/package-lock.json "$stamp" 2>/dev/null; then
    echo "setup: installing npm packages"
    (cd third_party/npm && npm ci --no-audit --no-fund --loglevel=error)
    cp third_party/npm/package-lock.json "$stamp"
  fi
fi
echo "setup: ready"
