#!/bin/bash
# Counts the instructions prjimport spends a file for each kind of file, under callgrind,
# which counts the same on every run where a clock cannot, and fails when a refused file
# costs more than twice a found one.
#
#   bench/kind-counts.sh [BUILD_DIR [SET...]]
#
# A set is a folder of .prj files, or a TSV of strings (label, TAB, string) as
# tests/fixtures/real-mix.tsv holds them; without one, the mix and the wild folder of
# ../shared/real-prj (beside the project) where it is present. Every file of a set is sorted
# by its JSON record into one kind:
#   found      converted as written, with a code;
#   nocode     converted as written, without a code;
#   rewritten  not converted as written, converted once rewritten (with a code or without);
#   refused    converted neither as written nor rewritten.
# Each kind's files are then run through one `prjimport --json`, and a run on one empty file
# (the program's start-up, and nothing a file needs) is taken off its count. The count of a
# kind is its instructions a file; beside it, that count over the found files'.
set -eu
build=$(cd "${1:-build}" && pwd)
shift || true
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
prjimport="$build/prjimport"
[ -x "$prjimport" ] || { echo "kind-counts: no $prjimport; build first" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "kind-counts: needs valgrind" >&2; exit 2; }
python=/usr/bin/python3

sets=("$@")
if [ "${#sets[@]}" -eq 0 ]; then
  sets=("$root/tests/fixtures/real-mix.tsv")
  wild="$root/../shared/real-prj/wild"
  if [ -d "$wild" ]; then
    sets+=("$wild")
  else
    echo "kind-counts: no real-prj/wild folder beside the project; counting the mix alone"
  fi
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
: >"$dir/empty.prj"

# The instructions of one run of prjimport --json on the files listed in $1.
instructions() {
  local out="$dir/callgrind.out"
  xargs -d '\n' -a "$1" valgrind --tool=callgrind --callgrind-out-file="$out" \
    "$prjimport" --json >/dev/null 2>&1 || true
  awk '/^totals:/ { print $2 }' "$out"
}

echo "$dir/empty.prj" >"$dir/empty.list"
startup=$(instructions "$dir/empty.list")
echo "start-up (one empty file): $startup instructions"
status=0
for set in "${sets[@]}"; do
  name=$(basename "$set")
  folder="$set"
  if [ -f "$set" ]; then
    folder="$dir/set-$name"
    mkdir -p "$folder"
    awk -F'\t' -v dir="$folder" '!/^#/ && NF >= 2 {
      file = sprintf("%s/%05d.prj", dir, ++n); printf "%s", $2 > file; close(file) }' "$set"
  fi
  find "$folder" -maxdepth 1 -type f | sort >"$dir/all.list"
  xargs -d '\n' -a "$dir/all.list" "$prjimport" --json 2>/dev/null | "$python" -c '
import json, sys
for line in sys.stdin:
    r = json.loads(line)
    rewritten = r.get("rewrite") or {}
    if r["ok"]:
        kind = "found" if r.get("crs") else "nocode"
    else:
        kind = "rewritten" if rewritten.get("ok") else "refused"
    with open(sys.argv[1] + "/" + kind + ".list", "a") as out:
        out.write(r["file"] + "\n")' "$dir"
  printf '%s (%d files)\n' "$name" "$(wc -l <"$dir/all.list")"
  printf '  %-10s %6s %14s %8s\n' kind files "instr/file" "x found"
  found_cost=
  for kind in found nocode rewritten refused; do
    list="$dir/$kind.list"
    if [ ! -s "$list" ]; then
      printf '  %-10s %6d %14s %8s\n' "$kind" 0 - -
      continue
    fi
    count=$(wc -l <"$list")
    total=$(instructions "$list")
    cost=$(((total - startup) / count))
    [ "$kind" = found ] && found_cost=$cost
    times=-
    [ -n "$found_cost" ] && times=$(awk -v a="$cost" -v b="$found_cost" 'BEGIN { printf "%.1f", a / b }')
    printf '  %-10s %6d %14d %8s\n' "$kind" "$count" "$cost" "$times"
    if [ "$kind" = refused ] && [ -n "$found_cost" ] && [ "$cost" -gt $((2 * found_cost)) ]; then
      echo "kind-counts: $name: a refused file costs more than twice a found one" >&2
      status=1
    fi
  done
  rm -f "$dir"/{found,nocode,rewritten,refused}.list
done
exit "$status"
