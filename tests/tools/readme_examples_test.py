#!/usr/bin/env python3
"""Runs every README command whose output the README shows, and compares the output exactly.

    readme_examples_test.py BUILD_DIR SOURCE_DIR

How the README marks what is checked:
  - a ```sh block followed, with only blank lines between, by a plain ``` block is a command
    and its output: the command is run and its standard output must be the block, byte for
    byte;
  - a line `<!-- file: NAME -->` right before a fenced block says that the reader saves the
    block as NAME beside the checkout: the test writes it there before any command runs.
Other blocks (a ```sh block without an output block, an output block without a command, which
shows an excerpt) are not run.

The commands run as the reader runs them after the Quick start, in a folder that stands for
the checkout: `examples/` is a copy of the source tree's (a copy: the tool
opens a named file without following a link), and `build/prjimport` is the tool installed
from BUILD_DIR (`cmake --install`), so the installed tool is the one checked. The one rewrite:
steps that install or build (`tools/install-deps ...`, `cmake ...`) at the head of a `&&`
chain are left out, since the build the test runs in has been made.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

FILE_MARK = re.compile(r"^<!-- file: (\S+) -->$")
SETUP_STEP = re.compile(r"^(tools/install-deps|cmake)(\s|$)")


def blocks(lines):
    """Yields (info, body, file_name, line_number) for each fenced block."""
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            info = line[3:].strip()
            mark = FILE_MARK.match(lines[i - 1]) if i > 0 else None
            start = i + 1
            j = start
            while j < len(lines) and lines[j] != "```":
                j += 1
            if j == len(lines):
                raise SystemExit(f"README.md:{i + 1}: a code block is not closed")
            yield info, lines[start:j], (mark.group(1) if mark else None), i + 1
            i = j + 1
        else:
            i += 1


def examples(text):
    """Returns the files to save and the (line, command, expected output) examples."""
    lines = text.split("\n")
    found = list(blocks(lines))
    files, checked = {}, []
    for n, (info, body, name, line) in enumerate(found):
        if name:
            files[name] = "\n".join(body) + "\n"
        if info != "sh" or n + 1 == len(found):
            continue
        next_info, next_body, _, next_line = found[n + 1]
        between = lines[line + len(body) + 1 : next_line - 1]
        if next_info == "" and all(not part.strip() for part in between):
            checked.append((line, body, "\n".join(next_body) + "\n"))
    return files, checked


def runnable(command_lines):
    """The command without the install and build steps that head its `&&` chains."""
    kept = []
    for line in command_lines:
        steps = line.split(" && ")
        while steps and SETUP_STEP.match(steps[0]):
            steps.pop(0)
        if steps:
            kept.append(" && ".join(steps))
    return "\n".join(kept) + "\n"


def main():
    build, source = sys.argv[1], sys.argv[2]
    with open(os.path.join(source, "README.md"), encoding="utf-8") as readme:
        files, checked = examples(readme.read())
    if len(checked) < 2:
        print(f"the README marks {len(checked)} commands with their output; expected the Quick "
              "start's and the catalogue entry's at least", file=sys.stderr)
        return 1
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        prefix = os.path.join(scratch, "prefix")
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        checkout = os.path.join(scratch, "checkout")
        os.makedirs(os.path.join(checkout, "build"))
        shutil.copytree(os.path.join(source, "examples"), os.path.join(checkout, "examples"))
        os.symlink(os.path.join(prefix, "bin", "prjimport"),
                   os.path.join(checkout, "build", "prjimport"))
        for name, body in files.items():
            with open(os.path.join(checkout, name), "w", encoding="utf-8") as saved:
                saved.write(body)
        for line, command, expected in checked:
            script = runnable(command)
            ran = subprocess.run(["sh", "-c", script], cwd=checkout, capture_output=True,
                                 text=True, encoding="utf-8", check=False)
            if ran.stdout != expected:
                failures += 1
                print(f"README.md:{line}: the output of\n{script}is not what the README shows:",
                      file=sys.stderr)
                print("--- README\n" + expected + "--- output\n" + ran.stdout + ran.stderr,
                      file=sys.stderr)
    if failures:
        return 1
    print(f"the README's {len(checked)} commands with output run as written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
