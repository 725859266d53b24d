#!/bin/sh
# Frames per second of a real drive in a 1280×720 window, with draw calls and CPU submit time per
# frame, as the game itself logs them when the window closes. By default the autopilot drives the
# whole route (the program ends when the drive does); a number of seconds stops it earlier. Runs
# under xvfb-run when there is no display. Uses a throw-away home with vsync and the frame cap
# off, so the figure is what the machine can do.
#
#   bench/render/drive-fps.sh [path/to/minibus] [route] [seconds]
#
# Build a release binary first (make bench, or any RelWithDebInfo/Release build).
set -eu
MINIBUS=${1:-build-bench/src/app/minibus}
ROUTE=${2:-1}
SECONDS_TO_RUN=${3:-}
[ -x "$MINIBUS" ] || { echo "drive-fps: no minibus at $MINIBUS" >&2; exit 2; }
HOME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/minibus-drive-fps-XXXXXX")
trap 'rm -rf "$HOME_DIR"' EXIT
mkdir -p "$HOME_DIR/config"
printf '{"Window.VSync": 0, "Window.FpsCap": 0}\n' > "$HOME_DIR/config/prefs.json"
if [ -n "$SECONDS_TO_RUN" ]; then LIMIT="--seconds $SECONDS_TO_RUN"; else LIMIT="--quit-after-drives 1"; fi
RUN=""
if [ -z "${DISPLAY:-}" ]; then RUN='xvfb-run -a -s "-screen 0 1920x1080x24"'; fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# A drive that misses its income target still drew every frame: its exit status 3 is no failure here.
eval $RUN "\"$MINIBUS\"" --home "\"$HOME_DIR\"" --windowed --width 1280 --height 720 \
  --scene Gameplay --route "$ROUTE" --autopilot $LIMIT 2>&1 |
  grep -E "render: [0-9]+ frames|render: .*(Profile|OpenGL)|drive 1 " || { echo "drive-fps: the run logged no frame summary" >&2; exit 1; }
