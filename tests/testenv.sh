#!/bin/sh
# The one environment every test runs in, whatever the machine and the user who starts the
# suite: a fixed locale, no desktop settings, a private home and a private copy of the
# program folder, so that nothing a test does reaches the user's own files.
#
# Usage: testenv.sh DIR COMMAND [ARGUMENT...]
#   DIR is the test's own folder, made afresh: DIR/home is the home folder, DIR/bin the copy
#   of the program folder (the program, its library and its files; the copy's program is
#   what the command-line tests run), DIR/work free for the test.
#
# Chosen when the suite is run (see the README), each with a test's own value first:
#   KALVEX_TEST_LOCALE    the locale (C.UTF-8); a locale the machine lacks skips the test
#   KALVEX_TEST_SCALE     the screen's scale factor (none)
#   KALVEX_TEST_FONT_DPI  the screen's font resolution (none)
# KALVEX_TEST_BIN names the program folder to copy; the test's properties set it.
set -eu

dir=$1
shift
case $dir in
/*) ;;
*) dir=$PWD/$dir ;;
esac

locale=${KALVEX_TEST_LOCALE:-C.UTF-8}
if [ "$locale" != C.UTF-8 ] && [ "$locale" != C ] && [ "$locale" != POSIX ]; then
  # locale -a spells the encoding its own way (de_DE.utf8).
  want=$(printf '%s' "$locale" | tr 'A-Z' 'a-z' | sed 's/utf-8$/utf8/')
  if ! locale -a 2>/dev/null | tr 'A-Z' 'a-z' | grep -qx "$want"; then
    echo "SKIP: the locale $locale is not installed (see the README)"
    exit 77
  fi
fi

rm -rf "$dir"
mkdir -p "$dir/home/.config" "$dir/home/.local/share" "$dir/home/.cache" "$dir/runtime" \
  "$dir/bin" "$dir/work"
chmod 700 "$dir/runtime"

if [ -n "${KALVEX_TEST_BIN:-}" ] && [ -d "$KALVEX_TEST_BIN" ]; then
  for f in "$KALVEX_TEST_BIN"/*; do
    [ -f "$f" ] || continue
    name=${f##*/}
    case $name in
    # What the program writes there belongs to whoever ran it.
    Fehlerp.txt | Zuletzt.txt) ;;
    kalvex | *.so)
      # Linked, not copied: the program never writes to itself, and it is large.
      ln "$f" "$dir/bin/$name" 2>/dev/null || cp -p "$f" "$dir/bin/$name"
      ;;
    *.txt | *.hlp | *.bmp) cp -p "$f" "$dir/bin/$name" ;;
    esac
  done
fi

# Whatever the desktop, the user or a developer's shell has set for Qt and the locale.
for v in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p; s/^\(LC_[A-Z]*\)=.*/\1/p'); do
  unset "$v"
done
unset LANGUAGE DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP \
  DESKTOP_SESSION XDG_CONFIG_DIRS XDG_DATA_DIRS 2>/dev/null || true

export HOME="$dir/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$dir/runtime"
export LANG="$locale" LC_ALL="$locale"
export QT_QPA_PLATFORM=offscreen
[ -z "${KALVEX_TEST_SCALE:-}" ] || export QT_SCALE_FACTOR="$KALVEX_TEST_SCALE"
[ -z "${KALVEX_TEST_FONT_DPI:-}" ] || export QT_FONT_DPI="$KALVEX_TEST_FONT_DPI"
export KALVEX_TEST_PROGRAM_DIR="$dir/bin"

exec "$@"
