#!/bin/sh
# Runs the README's "Adding a catalogue entry" example as written, with the installed
# prjimport: its records and its .prj file, the command, and the output it shows.
#   readme-catalogue-test.sh BUILD_DIR README
set -eu
build=$1
readme=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The fenced blocks of the section, one file each: block1 (the records), block2 (the .prj
# file), block3 (the command), block4 (its output).
awk -v dir="$scratch" '
  /^### / { inSection = ($0 == "### Adding a catalogue entry") }
  inSection && /^```/ {
    if (open) { open = 0; close(file) } else { open = 1; file = dir "/block" ++n }
    next
  }
  inSection && open { print > file }
' "$readme"
for n in 1 2 3 4; do
  if [ ! -s "$scratch/block$n" ]; then
    echo "the README's catalogue entry section has no code block $n" >&2
    exit 1
  fi
done

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mkdir "$scratch/work"
cp "$scratch/block1" "$scratch/work/my-systems.tsv"
cp "$scratch/block2" "$scratch/work/my-local.prj"
cd "$scratch/work"
PATH="$scratch/prefix/bin:$PATH" sh "$scratch/block3" >"$scratch/output"
if ! cmp -s "$scratch/output" "$scratch/block4"; then
  echo "the example's output is not what the README shows:" >&2
  diff "$scratch/block4" "$scratch/output" >&2 || true
  exit 1
fi
echo "the README's catalogue entry example runs as written"
