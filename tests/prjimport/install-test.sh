#!/bin/sh
# Installs the build into a scratch prefix, moves the prefix, and runs the installed
# prjimport from there on a shipped example: it must need nothing of the build folder.
#   install-test.sh BUILD_DIR EXAMPLE_FILE
set -eu
build=$1
example=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
prjimport="$scratch/moved/bin/prjimport"

for file in "$scratch"/moved/bin/* "$scratch"/moved/lib*/*.so; do
  if readelf -d "$file" | grep -E 'R(UN)?PATH' | grep -v '\$ORIGIN' | grep -q .; then
    echo "run path of $file is not relative:" >&2
    readelf -d "$file" | grep -E 'R(UN)?PATH' >&2
    exit 1
  fi
done

output=$(cd / && env -u LD_LIBRARY_PATH "$prjimport" "$example")
case $output in
  *"catalogue code  EPSG:2154  "*) ;;
  *) echo "unexpected output of the installed prjimport:" >&2; echo "$output" >&2; exit 1 ;;
esac
"$prjimport" --version >/dev/null
echo "installed prjimport runs from a moved prefix"
