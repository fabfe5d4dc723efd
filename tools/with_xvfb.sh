#!/usr/bin/env bash
# Runs a command with a private X display for the render tests. When a display is already set
# (a developer's desktop) it is used as it is; otherwise an Xvfb is started on a free display
# number and stopped when the command ends.
set -uo pipefail

if [ -n "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
    display=":${n}"
    break
  fi
done
if [ -z "$display" ]; then
  echo "with_xvfb: no free display number" >&2
  exec "$@"
fi

Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/tmp/xvfb"${display#:}".log 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null' EXIT
for _ in $(seq 1 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

export DISPLAY="$display"
export LIBGL_ALWAYS_SOFTWARE=1
"$@"
