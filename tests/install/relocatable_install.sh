#!/usr/bin/env bash
# Builds the game as a user or packager would (Release, in a folder of its
# own), installs it to a prefix, moves the installed tree to another prefix
# and plays it there from an unrelated working folder. The installed program
# must find its content relative to itself and carry no path of the machine
# it was built on.
#
#   relocatable_install.sh SOURCE_DIR    (BELLHOP_BUILD_JOBS: build jobs)
set -euo pipefail
source_dir=$(cd "$1" && pwd -P)
jobs=${BELLHOP_BUILD_JOBS:-$(nproc)}
work=$(mktemp -d "${TMPDIR:-/tmp}/bellhop-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "relocatable install: $*" >&2; exit 1; }

# The game only: the tests and benchmarks are this build's concern, not the
# installation's.
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_UNITY_BUILD=ON -DBELLHOP_TESTS=OFF -DBELLHOP_BENCHMARKS=OFF -DBELLHOP_WERROR=ON \
  -DCMAKE_INSTALL_PREFIX="$work/first" >/dev/null
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the Release build failed"; }
cmake --install "$work/build" >/dev/null

for file in bin/bellhop share/bellhop/content/GameConfig.json share/applications/bellhop.desktop \
  share/icons/hicolor/64x64/apps/bellhop.png share/icons/hicolor/128x128/apps/bellhop.png \
  share/icons/hicolor/256x256/apps/bellhop.png share/metainfo/org.bellhop.bellhop.metainfo.xml \
  share/man/man6/bellhop.6.gz share/doc/bellhop/changelog.gz share/doc/bellhop/copyright; do
  [ -s "$work/first/$file" ] || fail "the installation has no $file"
done

# The manual page is made from --help: it lists every option.
manual=$(zcat "$work/first/share/man/man6/bellhop.6.gz")
for option in $("$work/first/bin/bellhop" --help | grep -oE '^  --[a-z-]+'); do
  grep -qF -- "${option//-/\\-}" <<<"$manual" || fail "the manual page lacks $option"
done

# Move the installation, and take the build tree (with its link to the
# source tree's content) out of reach.
mv "$work/first" "$work/second"
rm -rf "$work/build"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset BELLHOP_CONTENT
"$work/second/bin/bellhop" --headless --seconds 5 --report r.json --data-dir "$work/data" \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the moved installation did not play"; }
grep -Eq '"hotel": *[0-9]+' r.json || fail "the report names no hotel: $(cat r.json)"
grep -Eq '"game_seconds": *(4\.99|5,|5\.0)' r.json || fail "the report is not of 5 game seconds: $(cat r.json)"

# Without its content the program says where it looked.
mv "$work/second/share/bellhop/content" "$work/content-aside"
status=0
"$work/second/bin/bellhop" --headless --seconds 1 --data-dir "$work/data" 2>"$work/missing.log" || status=$?
[ "$status" -eq 2 ] || fail "without content the exit code is $status, not 2"
grep -q "$work/second/share/bellhop/content" "$work/missing.log" ||
  fail "the message names no place tried: $(cat "$work/missing.log")"

if strings "$work/second/bin/bellhop" | grep -F -e "$source_dir" -e "$work"; then
  fail "the installed program holds a path of the build machine (above)"
fi
echo "relocatable install: played from $work/second, no build path in the program"
