#!/bin/bash
# Times prjimport as scripts use it, over the committed corpus written out one file a
# string: the whole batch in one run (--json), and a run on one file. With PROJ compiled
# into corpus_bench, it also prints how many times faster the batch is than PROJ's parse and
# identify of the same strings. Figures are the fastest of RUNS runs.
#
#   bench/batch-bench.sh [BUILD_DIR [RUNS]]
set -eu
build=${1:-build}
runs=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
corpus="$here/../tests/fixtures/esri-corpus.tsv"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
awk -F'\t' -v dir="$dir" '!/^#/ && NF >= 4 {
  file = sprintf("%s/%05d.prj", dir, ++n); printf "%s", $4 > file; close(file) }' "$corpus"
count=$(ls "$dir" | wc -l)

# The fastest of $runs runs of the command, in microseconds.
fastest() {
  best=
  i=0
  while [ "$i" -lt "$runs" ]; do
    # The shell's own clock: reading it starts no process that the time would include.
    start=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null 2>&1 || true
    end=${EPOCHREALTIME/[.,]/}
    took=$((end - start))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    i=$((i + 1))
  done
  echo "$best"
}

one=$(fastest "$build/prjimport" "$dir/00001.prj")
batch=$(fastest "$build/prjimport" --json "$dir"/*.prj)
printf 'prjimport on one file                 %8.2f ms\n' "$(echo "$one" | awk '{print $1 / 1000}')"
printf 'prjimport --json on %d files in one run %8.2f ms\n' "$count" \
  "$(echo "$batch" | awk '{print $1 / 1000}')"

proj=$("$build/bench/corpus_bench" 2>/dev/null | awk '/^PROJ proj_create_from_wkt/ {print $(NF-1)}')
if [ -n "$proj" ]; then
  echo "$proj $count $batch" | awk '{
    printf "PROJ parse + identify of the same     %8.2f ms (%.0f us/file)\n", $1 * $2 / 1000, $1
    printf "PROJ / prjimport batch: %.0f times\n", $1 * $2 / $3 }'
fi
