#!/bin/bash
# Times prjimport --write-esri over growing sets of files (5000, 10000, 20000 and 30000 unless
# told) and prints the time per file of each: a cost per file that grows with the set's size
# is a step done once per file over every file. The files are copies of examples/, 500 a
# folder, each written into a fresh folder.
#
#   bench/write-esri-bench.sh [BUILD_DIR [COUNT...]]
set -eu
build=$(cd "${1:-build}" && pwd)
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(5000 10000 20000 30000)
here=$(cd "$(dirname "$0")" && pwd)
prjimport="$build/prjimport"
[ -x "$prjimport" ] || { echo "write-esri-bench: no $prjimport; build first" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
examples=("$here"/../examples/*.prj)
largest=0
for count in "${counts[@]}"; do [ "$count" -gt "$largest" ] && largest=$count; done
# The largest set; each smaller one is its first files.
for ((i = 0; i < largest; i++)); do
  folder="$dir/in/$((i / 500))"
  [ $((i % 500)) -eq 0 ] && mkdir -p "$folder"
  cp "${examples[i % ${#examples[@]}]}" "$folder/$i.prj"
done
mapfile -t files < <(find "$dir/in" -name '*.prj' | sort -V)

printf '%8s %10s %10s\n' files seconds us/file
for count in "${counts[@]}"; do
  rm -rf "$dir/out"
  start=${EPOCHREALTIME/[.,]/}
  "$prjimport" --format tsv --write-esri "$dir/out" "${files[@]:0:count}" >/dev/null 2>&1 || true
  took=$((${EPOCHREALTIME/[.,]/} - start))
  written=$(find "$dir/out" -name '*.prj' | wc -l)
  [ "$written" -eq "$count" ] || echo "write-esri-bench: $written files written of $count" >&2
  awk -v n="$count" -v us="$took" 'BEGIN { printf "%8d %10.2f %10.2f\n", n, us / 1e6, us / n }'
done
