#!/usr/bin/env bash
# Runs a command on a display of its own (Xvfb) with openbox managing its windows, through Qt's
# X11 platform and Mesa's GL rather than the offscreen platform the other tests use.
set -euo pipefail
if [ -z "${KELVANE_ON_OWN_DISPLAY:-}" ]; then
  export KELVANE_ON_OWN_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
for _ in $(seq 200); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.05
done
wmctrl -m >/dev/null 2>&1 || { echo "with_window_manager: openbox did not start" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
unset QT_QUICK_BACKEND
"$@"
