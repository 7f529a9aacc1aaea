#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to the game
# (build/cloister --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
headless=0
for a in "$@"; do
  [ "$a" = "--headless" ] && headless=1
done
# Without a display the window cannot open and the game would run unseen; say so before building.
if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game's window cannot be seen." >&2
  echo "play.sh: run it under a virtual display:  xvfb-run -a bash scripts/play.sh $*" >&2
  echo "play.sh: or without a window or sound:    bash scripts/play.sh --headless $*" >&2
  exit 1
fi
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/cloister "$@"
