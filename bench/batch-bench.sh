#!/bin/bash
# Times prjimport as scripts use it, against the floor of reading the same bytes and against
# PROJ, in one run, and prints the ratios:
#   - the real-file mix (tests/fixtures/real-mix.tsv: files as users meet them, found, no
#     code, rewritten and refused in the shares bench/make-real-mix.py gives), the large
#     corpus (every EPSG and ESRI system PROJ writes in ESRI's WKT, made here by the same
#     script) and, where it is present, the wild folder of real files in ../shared/real-prj
#     beside the project;
#   - per set: prjimport --json over the whole set in one run, read_limit (open, read and
#     scan every byte, nothing else) over the same files, and PROJ's parse and identify;
#   - per kind of file: those converted as written with a code (found) and without one (no
#     code), those converted once rewritten, and those converted neither way (refused);
#   - one file: prjimport and read_limit on one file, start-up included;
#   - memory: the peak resident size of prjimport on one file and on each whole set.
# Every time is the fastest of its runs, and the runs are spread over the whole bench in
# ROUNDS rounds: each round times one file, then each set with prjimport and read_limit in
# turns and PROJ once. A load that comes and goes then weighs on every figure alike, and the
# ratios compare runs taken under the same load. prjimport and read_limit get RUNS runs a set
# (4 x RUNS on one file), PROJ one a round. A set's time per file for one kind of answer is
# taken over its files repeated to at least 2000, less the time of a run on one file.
#
#   bench/batch-bench.sh [BUILD_DIR [RUNS [ROUNDS]]]
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
rounds=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
"$here/../tools/install-deps" bench
prjimport="$build/prjimport"
limit="$build/bench/read_limit"
for program in "$prjimport" "$limit"; do
  [ -x "$program" ] || { echo "batch-bench: no $program; build first" >&2; exit 2; }
done
python=/usr/bin/python3  # the interpreter Debian's pyproj is installed for

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
# Writes the strings of a TSV (label, string) as one file each into folder $2.
write_files() {
  mkdir -p "$2"
  awk -F'\t' -v dir="$2" '!/^#/ && NF >= 2 {
    file = sprintf("%s/%05d.prj", dir, ++n); printf "%s", $2 > file; close(file) }' "$1"
}
write_files "$here/../tests/fixtures/real-mix.tsv" "$dir/mix"
"$python" "$here/make-real-mix.py" --every-system 2>/dev/null >"$dir/large.tsv"
write_files "$dir/large.tsv" "$dir/large"
sets=(mix large)
wild="$here/../../shared/real-prj/wild"
if compgen -G "$wild/*.prj" >/dev/null; then
  ln -s "$(cd "$wild" && pwd)" "$dir/wild"
  sets+=(wild)
else
  echo "batch-bench: no real-prj/wild folder beside the project; timing the mix and the large corpus alone"
fi

# Runs the command once, its output dropped, and leaves its time in microseconds in $took.
# The shell's own clock: reading it starts no process that the time would include.
time_once() {
  local start=${EPOCHREALTIME/[.,]/}
  "$@" >/dev/null 2>&1 || true
  took=$((${EPOCHREALTIME/[.,]/} - start))
}
# The smaller of two times, either of which may be unset.
least() { if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi; }
# The fastest of $runs runs of the command, in microseconds.
fastest() {
  local best= i=0 took
  while [ "$i" -lt "$runs" ]; do
    time_once "$@"
    best=$(least "$best" "$took")
    i=$((i + 1))
  done
  echo "$best"
}
# The fastest of $runs runs of prjimport --json and of read_limit over the files of the array
# named by $1, taken in turns so that the machine's changing load weighs on both alike: "A B"
# in microseconds.
fastest_in_turns() {
  local -n of_set=$1
  local best_a= best_b= i=0 took
  while [ "$i" -lt "$runs" ]; do
    time_once "$prjimport" --json "${of_set[@]}"
    best_a=$(least "$best_a" "$took")
    time_once "$limit" "${of_set[@]}"
    best_b=$(least "$best_b" "$took")
    i=$((i + 1))
  done
  echo "$best_a $best_b"
}
# The peak resident size of the command, in KiB, as GNU time reports it.
peak() {
  /usr/bin/time -q -f %M -o "$dir/peak" "$@" >/dev/null 2>&1 || true
  cat "$dir/peak"
}
us() { awk -v t="$1" -v n="$2" 'BEGIN { printf "%.2f", t / n }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

# The kind of each file of a set, one a line: converted as written with a code ("found") or
# without ("nocode"), converted once rewritten ("rewritten"), or neither ("refused").
classify() {
  "$prjimport" --json "$1"/*.prj 2>/dev/null | "$python" -c '
import json, sys
for line in sys.stdin:
    r = json.loads(line)
    if r.get("ok"):
        kind = "found" if r.get("crs") else "nocode"
    else:
        kind = "rewritten" if (r.get("rewrite") or {}).get("ok") else "refused"
    print(kind, r["file"])' >"$dir/kinds-$(basename "$1")"
}

# Microseconds a file of one kind, over that kind's files repeated to at least 2000, less
# the start-up.
per_file_of_kind() {
  local set=$1 kind=$2 files=() repeated=() count
  mapfile -t files < <(awk -v k="$kind" '$1 == k { print $2 }' "$dir/kinds-$set")
  count=${#files[@]}
  [ "$count" -gt 0 ] || { echo "-"; return; }
  while [ "${#repeated[@]}" -lt 2000 ]; do repeated+=("${files[@]}"); done
  local took
  took=$(fastest "$prjimport" --json "${repeated[@]}")
  us $((took - startup)) "${#repeated[@]}"
}

# PROJ takes milliseconds a file: every file of the mix and of the wild folder, every 20th
# of the large corpus.
declare -A every=([mix]=1 [large]=20 [wild]=1) batch_took floor_took proj
one_file="$dir/mix/00001.prj"
one=("$one_file")
startup= startup_limit=
runs_of_sets=$runs
round=0
while [ "$round" -lt "$rounds" ]; do
  # A run on one file lasts about a millisecond, where the machine's noise weighs most: four
  # times as many runs.
  runs=$((runs_of_sets * 4 / rounds))
  read -r a b < <(fastest_in_turns one)
  startup=$(least "$startup" "$a")
  startup_limit=$(least "$startup_limit" "$b")
  runs=$(((runs_of_sets + rounds - 1) / rounds))
  for set in "${sets[@]}"; do
    files=("$dir/$set"/*.prj)
    read -r a b < <(fastest_in_turns files)
    batch_took[$set]=$(least "${batch_took[$set]:-}" "$a")
    floor_took[$set]=$(least "${floor_took[$set]:-}" "$b")
    # Microseconds a file, to two places, as a whole number of hundredths for the comparison.
    p=$("$python" "$here/proj-identify.py" --every "${every[$set]}" "${files[@]}" |
      awk '{ printf "%d", $1 * 100 }')
    proj[$set]=$(least "${proj[$set]:-}" "$p")
  done
  round=$((round + 1))
done
runs=$runs_of_sets

kinds=(found nocode rewritten refused)
printf '%-8s %6s %6s %6s %9s %7s %10s %10s %8s %10s %10s\n' set files found nocode \
  rewritten refused prjimport limit "x limit" PROJ PROJ/prj
printf '%-8s %6s %6s %6s %9s %7s %10s %10s %8s %10s %10s\n' "" "" "" "" "" "" \
  us/file us/file "" us/file ""
declare -A count_of cost_of
for set in "${sets[@]}"; do
  files=("$dir/$set"/*.prj)
  count=${#files[@]}
  classify "$dir/$set"
  for kind in "${kinds[@]}"; do
    count_of[$set.$kind]=$(grep -c "^$kind " "$dir/kinds-$set" || true)
  done
  batch=$(us "${batch_took[$set]}" "$count")
  floor=$(us "${floor_took[$set]}" "$count")
  of_proj=$(us "${proj[$set]}" 100)
  printf '%-8s %6d %6d %6d %9d %7d %10s %10s %8s %10s %10.0f\n' "$set" "$count" \
    "${count_of[$set.found]}" "${count_of[$set.nocode]}" "${count_of[$set.rewritten]}" \
    "${count_of[$set.refused]}" "$batch" "$floor" "$(ratio "$batch" "$floor")" "$of_proj" \
    "$(ratio "$of_proj" "$batch")"
done
# A file of each kind, in microseconds and over a found file of the same set.
printf '%-8s' "us/file"
for kind in "${kinds[@]}"; do printf ' %10s %6s' "$kind" "x"; done
printf '\n'
for set in "${sets[@]}"; do
  for kind in "${kinds[@]}"; do cost_of[$set.$kind]=$(per_file_of_kind "$set" "$kind"); done
  printf '%-8s' "$set"
  for kind in "${kinds[@]}"; do
    cost=${cost_of[$set.$kind]} times=-
    [ "$cost" != - ] && [ "${cost_of[$set.found]}" != - ] &&
      times=$(ratio "$cost" "${cost_of[$set.found]}")
    printf ' %10s %6s' "$cost" "$times"
  done
  printf '\n'
done
printf 'one file: prjimport %.2f ms, read_limit %.2f ms, %s x\n' \
  "$(us "$startup" 1000)" "$(us "$startup_limit" 1000)" "$(ratio "$startup" "$startup_limit")"
printf 'peak resident size: prjimport on one file %d KiB (read_limit %d KiB)' \
  "$(peak "$prjimport" --json "$one_file")" "$(peak "$limit" "$one_file")"
for set in "${sets[@]}"; do
  printf ', on the %s set %d KiB' "$set" "$(peak "$prjimport" --json "$dir/$set"/*.prj)"
done
printf '\n'
