#!/usr/bin/env bash
# installed-game.sh STEP BUILD PREFIX: the game as a player gets it from `cmake --install`.
#   install    install BUILD into PREFIX and check every file lands where desktops look for it
#   run        from another folder and with no content variable: --check-content passes on the
#              installed content, a headless run exits 0, and --content / MINIBUS_CONTENT still win
#   validate   the desktop entry and the AppStream file pass their validators (77: not installed)
#   icon       a window run shows the installed icon (77: no display)
set -u
step=$1 build=$2 prefix=$3
app_id=io.github.minibus.Minibus
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
unset MINIBUS_CONTENT MINIBUS_HOME
fail() { echo "installed-game: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }

case $step in
  install)
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" || { cat "$scratch/install.log"; fail "install failed"; }
    for f in bin/minibus bin/minibus-tool share/minibus/catalog.json share/minibus/i18n/id.txt \
             share/minibus/fonts/DejaVuSans.ttf share/minibus/fonts/DejaVuSans-Bold.ttf \
             share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
             share/icons/hicolor/scalable/apps/$app_id.svg share/man/man6/minibus.6 share/man/man1/minibus-tool.1; do
      [ -s "$prefix/$f" ] || fail "missing $prefix/$f"
    done
    [ -x "$prefix/bin/minibus" ] && [ -x "$prefix/bin/minibus-tool" ] || fail "the programs are not executable"
    for size in 48 128 256; do
      icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
      [ -s "$icon" ] || fail "missing $icon"
      [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
    done
    grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" || fail "the scalable icon is not SVG"
    grep -q "^Icon=$app_id$" "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry names another icon"
    version=$("$prefix/bin/minibus" --version) || fail "--version failed"
    grep -q "<release version=\"${version#minibus }\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
      fail "the release notes do not carry the version the game prints ($version)"
    grep -q "minibus ${version#minibus }" "$prefix/share/man/man6/minibus.6" || fail "the manual page has another version"
    # Every option of --help is in the manual page (which writes each "-" as "\-").
    for opt in $("$prefix/bin/minibus" --help | grep -oE '^ +--[a-z-]+'); do
      grep -qF -- "$(printf '%s' "$opt" | sed 's/-/\\-/g')" "$prefix/share/man/man6/minibus.6" ||
        fail "the manual page does not describe $opt"
    done
    ;;
  run)
    cd "$scratch" || exit 1
    out=$("$prefix/bin/minibus" --check-content 2>&1) || { echo "$out"; fail "--check-content failed on the installed content"; }
    [ "$out" = "content OK: $prefix/share/minibus" ] || fail "--check-content looked elsewhere: $out"
    timeout 300 "$prefix/bin/minibus" --headless --home "$scratch/home" --seconds 4 > "$scratch/run.log" 2>&1
    code=$?
    [ $code -eq 0 ] || { tail -20 "$scratch/run.log"; fail "the headless run exited $code"; }
    # A first start saves a new player; the installed tool reads it back.
    save=$("$prefix/bin/minibus-tool" save decode --home "$scratch/home" --parse 2>&1) || fail "no readable save: $save"
    [[ $save == *'"openLevel"'* ]] || fail "the save holds no player record: $save"
    # What the player names still wins over the installed folder.
    mkdir "$scratch/other" && printf '{' > "$scratch/other/catalog.json"
    out=$(MINIBUS_CONTENT="$scratch/other" "$prefix/bin/minibus" --check-content 2>&1) && fail "MINIBUS_CONTENT was not read"
    [[ $out == *"$scratch/other/catalog.json"* ]] || fail "MINIBUS_CONTENT did not win: $out"
    out=$(MINIBUS_CONTENT="$scratch/none" "$prefix/bin/minibus" --content "$prefix/share/minibus" --check-content 2>&1) ||
      fail "--content did not win over MINIBUS_CONTENT: $out"
    ;;
  validate)
    command -v desktop-file-validate > /dev/null && command -v appstreamcli > /dev/null || {
      echo "desktop-file-validate or appstreamcli is not installed (scripts/install-deps installs them)"; exit 77; }
    desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
    appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "the AppStream file does not validate"
    ;;
  icon)
    [ -n "${DISPLAY:-}" ] || { echo "no display (run under xvfb-run)"; exit 77; }
    cd "$scratch" || exit 1
    SDL_AUDIODRIVER=dummy timeout 300 "$prefix/bin/minibus" --home "$scratch/home" --scene Boot --after-seconds 0.5 \
      --screenshot "$scratch/shot.png" --width 320 --height 240 > "$scratch/run.log" 2>&1 || {
      tail -20 "$scratch/run.log"; fail "the window run failed"; }
    grep -q "window: icon $prefix/share/minibus/icons/minibus-128.png (128x128)" "$scratch/home/state/minibus.log" ||
      fail "the window did not get the installed icon: $(grep -i icon "$scratch/home/state/minibus.log")"
    ! grep -q "font not found" "$scratch/home/state/minibus.log" || fail "the installed game did not find its fonts"
    ;;
  *) fail "unknown step $step" ;;
esac
