#!/bin/sh
# How soon a windowed start shows its first frame and its first frame with the map, and what the
# first frame cost to submit, as the game logs them: min/median/max over RUNS starts of a drive in
# a 1280×720 window. Given a second binary (an older build, say) the two are started in turn, so
# both see the same machine. Runs under xvfb-run when there is no display.
#
#   bench/render/first-frame.sh [path/to/minibus] [runs] [other/minibus]
set -eu
MINIBUS=${1:-build-bench/src/app/minibus}
RUNS=${2:-9}
OTHER=${3:-}
[ -x "$MINIBUS" ] || { echo "first-frame: no minibus at $MINIBUS" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$MINIBUS" "$RUNS" "$OTHER"; fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
OUT=$(mktemp -d "${TMPDIR:-/tmp}/minibus-first-frame-XXXXXX")
trap 'rm -rf "$OUT"' EXIT
one() {  # binary, label
  home="$OUT/home"
  rm -rf "$home"
  mkdir -p "$home/config"
  printf '{"Window.VSync": 0, "Window.FpsCap": 0}\n' > "$home/config/prefs.json"
  "$1" --home "$home" --windowed --width 1280 --height 720 --scene Gameplay --route 5 --frames 12 2>&1 |
    sed -n 's/.*first frame shown \([0-9.]*\) s after start (submit \([0-9]*\) ms).*/first \1 submit \2/p;
            s/.*first frame with the map shown \([0-9.]*\) s.*/map \1/p' | tr '\n' ' ' >> "$OUT/$2"
  echo >> "$OUT/$2"
}
i=0
while [ "$i" -lt "$RUNS" ]; do
  one "$MINIBUS" this
  [ -z "$OTHER" ] || one "$OTHER" other
  i=$((i + 1))
done
for label in this other; do
  [ -f "$OUT/$label" ] || continue
  awk -v label="$label" '
    function stats(name, a, n,   i, j, t) {
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      printf "  %-22s min %s  median %s  max %s\n", name, a[1], a[int((n + 1) / 2)], a[n]
    }
    { f[NR] = $2; s[NR] = $4; m[NR] = $6 }
    END { print label " (" NR " starts):"; stats("first frame (s)", f, NR); stats("first submit (ms)", s, NR); stats("map shown (s)", m, NR) }' "$OUT/$label"
done
