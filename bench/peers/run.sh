#!/usr/bin/env bash
# Kelvane beside the classic Python toolkits (see side_by_side.py): installs the peers' Debian
# packages when missing (tk, PyQt6 widgets and Qt Quick, GTK 4), builds the program, and runs the
# comparison on a display of its own. Arguments go to side_by_side.py.
set -euo pipefail
cd "$(dirname "$0")/../.."
PEER_PACKAGES=(python3-tk python3-pyqt6 python3-pyqt6.qtquick python3-gi gir1.2-gtk-4.0 time xvfb xauth)
missing=()
for p in "${PEER_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
scripts/setup.sh
scripts/build.sh
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" /usr/bin/python3 bench/peers/side_by_side.py "$@"
