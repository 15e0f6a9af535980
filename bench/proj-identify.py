#!/usr/bin/python3
"""Times PROJ's parse and identification of .prj files, as the peer the batch bench compares
with: for each file, pyproj's CRS.from_wkt (proj_create) and to_epsg (proj_identify against
EPSG). Prints the mean microseconds a file and how many got an EPSG code.

    bench/proj-identify.py [--every N] FILE...

With --every N only every Nth file is timed (PROJ takes milliseconds a file).
"""
import sys
import time
import warnings

from pyproj import CRS


def main():
    args = sys.argv[1:]
    every = 1
    if args[:1] == ["--every"]:
        every = int(args[1])
        args = args[2:]
    files = args[::every]
    texts = []
    for path in files:
        with open(path, "rb") as f:
            texts.append(f.read().decode("latin-1"))
    identified = 0
    warnings.simplefilter("ignore")
    start = time.perf_counter()
    for text in texts:
        try:
            if CRS.from_wkt(text).to_epsg(min_confidence=70) is not None:
                identified += 1
        except Exception:  # a text PROJ does not read
            pass
    took = time.perf_counter() - start
    print(f"{took / len(texts) * 1e6:.1f} us/file over {len(texts)} files, {identified} identified")


if __name__ == "__main__":
    main()
