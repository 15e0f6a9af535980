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
# Two counts a file of each kind, each also over the found files' count:
#   alone   the kind's files in one `prjimport --json` of their own, less a run on one empty
#           file (the program's start-up, and nothing a file needs): the kind pays all the
#           catalogue's set-up on first use, which weighs most on the kinds of fewest files;
#   in set  what the kind's files add to a run over their whole set: the run over every file
#           less the run over the others. The catalogue's set-up is shared as a folder's run
#           shares it. The check reads these.
set -eu
build=$(cd "${1:-build}" && pwd)
shift || true
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
prjimport="$build/prjimport"
[ -x "$prjimport" ] || { echo "kind-counts: no $prjimport; build first" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "kind-counts: needs valgrind" >&2; exit 2; }
python=/usr/bin/python3
kinds=(found nocode rewritten refused)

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
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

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
  for kind in "${kinds[@]}"; do : >"$dir/$kind.list"; done
  xargs -d '\n' -a "$dir/all.list" "$prjimport" --json 2>/dev/null | "$python" -c '
import json, sys
for line in sys.stdin:
    r = json.loads(line)
    if r["ok"]:
        kind = "found" if r.get("crs") else "nocode"
    else:
        kind = "rewritten" if (r.get("rewrite") or {}).get("ok") else "refused"
    with open(sys.argv[1] + "/" + kind + ".list", "a") as out:
        out.write(r["file"] + "\n")' "$dir"
  # Every run over a set's files holds the empty file too, so that none is a run on nothing.
  cat "$dir/empty.list" "$dir/all.list" >"$dir/every.list"
  every=$(instructions "$dir/every.list")
  printf '%s (%d files)\n' "$name" "$(wc -l <"$dir/all.list")"
  printf '  %-10s %6s %12s %8s %12s %8s\n' kind files "alone" "x found" "in set" "x found"
  declare -A alone=() in_set=()
  for kind in "${kinds[@]}"; do
    list="$dir/$kind.list"
    count=$(wc -l <"$list")
    if [ "$count" -eq 0 ]; then
      printf '  %-10s %6d %12s %8s %12s %8s\n' "$kind" 0 - - - -
      continue
    fi
    alone[$kind]=$((($(instructions "$list") - startup) / count))
    grep -vxF -f "$list" "$dir/every.list" >"$dir/others.list"
    in_set[$kind]=$(((every - $(instructions "$dir/others.list")) / count))
    x_alone=- x_in_set=-
    if [ -n "${alone[found]:-}" ]; then
      x_alone=$(ratio "${alone[$kind]}" "${alone[found]}")
      x_in_set=$(ratio "${in_set[$kind]}" "${in_set[found]}")
    fi
    printf '  %-10s %6d %12d %8s %12d %8s\n' "$kind" "$count" "${alone[$kind]}" "$x_alone" \
      "${in_set[$kind]}" "$x_in_set"
  done
  if [ -n "${in_set[refused]:-}" ] && [ -n "${in_set[found]:-}" ] &&
    [ "${in_set[refused]}" -gt $((2 * in_set[found])) ]; then
    echo "kind-counts: $name: a refused file costs more than twice a found one" >&2
    status=1
  fi
done
exit "$status"
