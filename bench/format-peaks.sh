#!/bin/bash
# The peak resident size prjimport reaches on one hostile file in each output format, above
# what it reaches on an empty file (start-up and the catalogue image), as a multiple of the
# file's size: a format that copies a long name or the file's text more often shows as a
# larger multiple.
#
#   bench/format-peaks.sh [BUILD_DIR [MIB]]
#
# The shapes are those of the hostile-input bench, made MIB mebibytes long (16 unless told):
# one long GEOGCS name, one long spheroid name, one long PROJCS name and a PROJCS with many
# PARAMETER children. Peaks are read from GNU time's maximum resident size.
set -eu
build=$(cd "${1:-build}" && pwd)
mib=${2:-16}
prjimport="$build/prjimport"
[ -x "$prjimport" ] || { echo "format-peaks: no $prjimport; build first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "format-peaks: needs GNU time (/usr/bin/time)" >&2; exit 2; }
python=/usr/bin/python3
formats=(summary json tsv csv)

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
: >"$dir/empty.prj"

"$python" - "$dir" "$((mib * 1024 * 1024))" <<'EOF'
import sys
folder, size = sys.argv[1], int(sys.argv[2])
geogcs = ('GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,'
          '298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]]')
def fill(head, piece, tail):
    count = max(0, (size - len(head) - len(tail)) // len(piece))
    return head + piece * count + tail
shapes = {
    "long-geogcs-name": fill('GEOGCS["GCS', '_a', '",DATUM["D_WGS_1984",SPHEROID["WGS_1984",'
                             '6378137.0,298.257223563]],UNIT["Degree",0.0174532925199433]]'),
    "long-spheroid-name": fill('GEOGCS["GCS_x",DATUM["D_x",SPHEROID["', 'a_',
                               '",6378137.0,298.257223563]],UNIT["Degree",0.0174532925199433]]'),
    "long-projcs-name": fill('PROJCS["x', '_a', '",' + geogcs +
                             ',PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",'
                             '500000.0],PARAMETER["False_Northing",0.0],PARAMETER['
                             '"Central_Meridian",9.0],PARAMETER["Scale_Factor",0.9996],'
                             'PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]]'),
    "many-parameters": fill('PROJCS["x",' + geogcs + ',PROJECTION["Transverse_Mercator"]',
                            ',PARAMETER["False_Easting",500000.0]', ',UNIT["Meter",1.0]]'),
}
for name, text in shapes.items():
    with open(f"{folder}/{name}.prj", "w") as out:
        out.write(text)
EOF

# The maximum resident size, in KiB, of prjimport on one file in one format.
peak() {
  /usr/bin/time -f '%M' -o "$dir/time.out" "$prjimport" --max-size $((2 * mib * 1024 * 1024)) \
    --format "$2" "$1" >/dev/null 2>&1 || true
  tail -n 1 "$dir/time.out"
}

printf '%-20s %9s' shape "MiB"
for format in "${formats[@]}"; do printf ' %9s' "$format"; done
printf '   (peak above an empty file, over the file size)\n'
declare -A start=()
for format in "${formats[@]}"; do start[$format]=$(peak "$dir/empty.prj" "$format"); done
printf '%-20s %9s' "empty file (KiB)" -
for format in "${formats[@]}"; do printf ' %9d' "${start[$format]}"; done
printf '\n'
for file in "$dir"/*.prj; do
  name=$(basename "$file" .prj)
  [ "$name" = empty ] && continue
  bytes=$(stat -c %s "$file")
  printf '%-20s %9.1f' "$name" "$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')"
  for format in "${formats[@]}"; do
    kib=$(peak "$file" "$format")
    printf ' %9.2f' "$(awk -v k="$kib" -v s="${start[$format]}" -v b="$bytes" \
      'BEGIN { print (k - s) * 1024 / b }')"
  done
  printf '\n'
done
