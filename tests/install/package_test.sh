#!/usr/bin/env bash
# The Debian package end to end: built with cpack, unpacked into a temporary root, its
# kestrelle-headless plays the demo script from the read-only data folder it finds by itself and
# writes the same screenshots as the build tree's copy; without a user folder it stops and writes
# nothing; lintian finds no error.
#   package_test.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
fail() { echo "FAIL: $*"; exit 1; }
cleanup() { chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
unset KESTRELLE_DATA_DIR

(cd "$build" && cpack --config CPackConfig.cmake -B "$work/package" > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -1)
[[ -f "$deb" ]] || fail "no .deb written"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
for f in usr/games/kestrelle usr/games/kestrelle-headless usr/share/games/kestrelle/data/ini/Kestrelle.ini \
         usr/share/applications/kestrelle.desktop usr/share/icons/hicolor/scalable/apps/kestrelle.svg \
         usr/share/doc/kestrelle/copyright; do
  [[ -e "$root/$f" ]] || fail "$f is not in the package"
done
data="$root/usr/share/games/kestrelle"
chmod -R a-w "$data"
before=$(find "$data" -printf '%p %s %T@\n' | sort | md5sum)

play() {  # play RUNNER SHOTS USER
  KESTRELLE_USER_DIR="$3" "$1" --script "$build/game/demo.script" --shots "$2" --seed 7 > "$2.log" 2>&1
}
play "$root/usr/games/kestrelle-headless" "$work/shots-package" "$work/user-package" ||
  { tail -20 "$work/shots-package.log"; fail "the packaged runner did not play the demo"; }
play "$build/game/kestrelle-headless" "$work/shots-build" "$work/user-build" ||
  { tail -20 "$work/shots-build.log"; fail "the build tree's runner did not play the demo"; }

shots=$(cd "$work/shots-build" && ls *.png | wc -l)
[[ $shots -gt 0 ]] || fail "the demo wrote no screenshots"
[[ "$(cd "$work/shots-build" && ls)" == "$(cd "$work/shots-package" && ls)" ]] || fail "different screenshots were written"
for shot in "$work"/shots-build/*.png; do
  cmp -s "$shot" "$work/shots-package/$(basename "$shot")" || fail "$(basename "$shot") differs"
done
[[ -f "$work/user-package/users.dat" ]] || fail "the player file is not in the user folder"
echo "screenshots: $shots, the same from the package and from the build tree"

# No user folder (a file stands where it would be made, which stops root too): the game says so
# and stops; the data folder is untouched.
printf 'in the way' > "$work/file"
KESTRELLE_USER_DIR="$work/file/users" "$root/usr/games/kestrelle-headless" --frames 10 > "$work/nouser.log" 2>&1 &&
  fail "the runner went on without a user folder"
grep -q "cannot be made" "$work/nouser.log" || { cat "$work/nouser.log"; fail "no word about the user folder"; }
[[ "$(find "$data" -printf '%p %s %T@\n' | sort | md5sum)" == "$before" ]] || fail "the data folder was written"

if command -v lintian > /dev/null; then
  lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" > "$work/lintian.log" 2>&1
  status=$?
  cat "$work/lintian.log"
  [[ $status -eq 0 ]] || fail "lintian found errors"
else
  echo "lintian is not installed: the package's lint is not checked"
fi
echo "PASS"
