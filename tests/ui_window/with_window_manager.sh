#!/usr/bin/env bash
# Runs a command on a display of its own (Xvfb) with openbox managing its windows, through Qt's
# X11 platform and Mesa's GL rather than the offscreen platform the other tests use. Xvfb picks a
# free display number itself (-displayfd), so runs beside other X servers never race for one.
set -euo pipefail
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
openbox_pid=""
cleanup() {
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 600); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "with_window_manager: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$display_file" ] || { echo "with_window_manager: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"
openbox_log=$(mktemp)
start_openbox() {
  openbox --sm-disable >"$openbox_log" 2>&1 &
  openbox_pid=$!
}
start_openbox
# A window manager that gave up at once (a busy machine can make it miss the new server) is
# started again; its own words are shown if it never comes up.
for _ in $(seq 600); do
  wmctrl -m >/dev/null 2>&1 && break
  kill -0 "$openbox_pid" 2>/dev/null || start_openbox
  sleep 0.05
done
wmctrl -m >/dev/null 2>&1 || { echo "with_window_manager: openbox did not start:" >&2; cat "$openbox_log" >&2; exit 1; }
rm -f "$openbox_log"
export QT_QPA_PLATFORM=xcb
unset QT_QUICK_BACKEND
"$@"
