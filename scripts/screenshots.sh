#!/usr/bin/env bash
# Pictures of the program on the sample heating project, made under a virtual screen so they
# can be made again whenever a window changes.
#
#   scripts/screenshots.sh                 the README's pictures into docs/screenshots/
#   scripts/screenshots.sh --every DIR     every window and dialog into DIR, as the desktop
#                                          set in the environment shows them, for example
#                                          GTK_THEME=Adwaita:dark QT_QPA_PLATFORMTHEME=gtk3
#                                          (package qt6-gtk-platformtheme) or QT_SCALE_FACTOR=1.5
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh imagemagick poppler-utils pngquant qt6-gtk-platformtheme
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kalvex kalvex_windows kalvex-windowshots >/dev/null

project="$PWD/examples/Heizung.kx"
shots() { # OUTDIR NAME... : the windows' pictures, on a screen of their own
  xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/kalvex-windowshots "$@"
}

if [ "${1:-}" = "--every" ]; then
  out="${2:?scripts/screenshots.sh --every DIR}"
  mkdir -p "$out"
  shots "$out" "$project"
  echo "$out"
  exit 0
fi

out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The program's own look, whatever desktop the script runs on. The section editor on the
# section with a control valve.
unset QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR GTK_THEME
shots "$work" "$project" frmSelect frmStraenge frmStrang frmGrafik
KALVEX_SHOT_SECTION=3 shots "$work" "$project" frmTeilstr

# The report's page of the main strang as printed, with a fixed print time so that it only
# changes with the report.
build/bin/kalvex report "$project" -o "$work/report.pdf" --time "01.03.2026 08:00"
pdftoppm -png -r 80 -f 2 -l 2 -singlefile "$work/report.pdf" "$work/report"

# Small files: few colours suffice for windows and a page of text.
save() { # FROM TO
  pngquant --force --strip --speed 1 --output "$out/$2.png" 64 "$work/$1.png"
}
save frmSelect main-window
save frmStraenge strang-overview
save frmStrang strang-editor
save frmTeilstr section-editor
save frmGrafik pressure-graphic
save report report-page
du -ch "$out"/*.png | tail -1
