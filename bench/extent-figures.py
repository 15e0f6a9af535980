#!/usr/bin/python3
"""Figures of the data check and the candidates by extent, on data made with PROJ.

For a sample of projected systems of the catalogue, makes a shapefile header whose box is a
part of the system's area of use (a random box of a tenth to a half of its width and height,
in degrees, projected with PROJ into the system, edges densified), then runs prjimport:
  - with the system's own .prj: the share with no false warning;
  - with the .prj of a system whose area of use does not meet the data's: the share warned;
  - with no .prj: the share whose system (or one of identical definition, as the
    identification corpus lists them) is among the first ten candidates, and first, without
    and with --near (the middle of the data in degrees).
Usage: bench/extent-figures.py BUILD_DIR [SAMPLE [SEED]]"""

import json
import os
import random
import struct
import subprocess
import sys
import tempfile

from pyproj import Transformer

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUE = os.path.join(ROOT, "host", "reference", "catalogue", "catalogue.tsv")
CORPUS = os.path.join(ROOT, "tests", "fixtures", "esri-corpus.tsv")


def header(box):
    return (struct.pack(">i", 9994) + bytes(20) + struct.pack(">i", 50) +
            struct.pack("<ii", 1000, 5) + struct.pack("<4d", *box) + bytes(32))


def systems():
    """code -> (authority, authority code, (south, west, north, east)) of each projected
    system with an extent record."""
    about, extent = {}, set()
    with open(CATALOGUE, encoding="latin-1") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "about" and fields[1] == "projected" and len(fields) == 11:
                auth = fields[3].split(":")
                own = int(auth[1]) if len(auth) > 1 else int(fields[2])
                about[int(fields[2])] = (auth[0], own, tuple(map(float, fields[7:11])))
            elif fields[0] == "extent":
                extent.add(int(fields[1]))
    return {c: a for c, a in about.items() if c in extent}


def same_definitions():
    same = {}
    with open(CORPUS, encoding="latin-1") as f:
        for line in f:
            if line.startswith("#"):
                continue
            code, _, codes, _ = line.split("\t", 3)
            if codes != "-":
                same.setdefault(int(code), set()).update(int(c) for c in codes.split(","))
    return same


def data_box(rng, authority, code, area):
    south, west, north, east = area
    width = (east - west) % 360 or 360
    fx, fy = rng.uniform(0.1, 0.5), rng.uniform(0.1, 0.5)
    w0 = west + rng.uniform(0, 1 - fx) * width
    s0 = south + rng.uniform(0, 1 - fy) * (north - south)
    w1, n1 = w0 + fx * width, s0 + fy * (north - south)
    to = Transformer.from_crs("EPSG:4326", "%s:%d" % (authority, code), always_xy=True)
    box = to.transform_bounds(((w0 + 180) % 360) - 180, s0, ((w1 + 180) % 360) - 180, n1,
                              densify_pts=21)
    middle = (((w0 + w1) / 2 + 180) % 360 - 180, (s0 + n1) / 2)
    degrees = (w0, s0, w1, n1)
    return box, middle, degrees


def disjoint(a, b):
    """Whether two areas (south, west, north, east) of use do not meet."""
    if a[2] < b[0] or b[2] < a[0]:
        return True
    def spans(x):
        w, e = x[1], x[3] if x[3] >= x[1] else x[3] + 360
        return [(w, e), (w - 360, e - 360), (w + 360, e + 360)]
    return all(e1 < w2 or e2 < w1 for w1, e1 in spans(a) for w2, e2 in spans(b)[:1])


def lands_inside(box, authority, code, area):
    """Whether the data's box, read in system authority:code, lies within that system's area
    of use in degrees (its corners and middles, as PROJ puts them): data that no check of
    boxes can tell from that system's own."""
    try:
        back = Transformer.from_crs("%s:%d" % (authority, code), "EPSG:4326", always_xy=True)
        points = [back.transform(x, y) for x in (box[0], (box[0] + box[2]) / 2, box[2])
                  for y in (box[1], (box[1] + box[3]) / 2, box[3])]
    except Exception:
        return False
    south, west, north, east = area
    east = east if east >= west else east + 360
    return all(south <= lat <= north and any(west <= lon + s <= east for s in (0, 360, -360))
               for lon, lat in points)


def run(prjimport, args):
    out = subprocess.run([prjimport, "--json"] + args, capture_output=True, text=True)
    return [json.loads(line) for line in out.stdout.splitlines() if line]


def main():
    build = sys.argv[1]
    sample = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 28)
    prjimport = os.path.join(build, "prjimport")
    every = systems()
    same = same_definitions()
    codes = sorted(every)
    chosen = rng.sample(codes, min(sample, len(codes)))
    made = []
    with tempfile.TemporaryDirectory() as folder:
        for code in chosen:
            authority, own, area = every[code]
            try:
                box, middle, degrees = data_box(rng, authority, own, area)
            except Exception:
                continue
            if not all(abs(v) < 1e15 for v in box) or box[0] >= box[2] or box[1] >= box[3]:
                continue
            others = [c for c in rng.sample(codes, 50) if disjoint(every[c][2], area)]
            if not others:
                continue
            made.append((code, box, middle, others[0]))
        wkt = {}
        for code, _, _, other in made:
            for c in (code, other):
                if c not in wkt:
                    wkt[c] = subprocess.run([prjimport, "--esri-wkt", str(c)], capture_output=True,
                                            text=True).stdout
        for kind in ("own", "other", "none"):
            os.mkdir(os.path.join(folder, kind))
        for i, (code, box, _, other) in enumerate(made):
            for kind, prj in (("own", code), ("other", other), ("none", None)):
                stem = os.path.join(folder, kind, "d%04d" % i)
                open(stem + ".shp", "wb").write(header(box))
                if prj is not None:
                    open(stem + ".prj", "w", encoding="latin-1").write(wkt[prj])
        own = run(prjimport, [os.path.join(folder, "own")])
        other = run(prjimport, [os.path.join(folder, "other")])
        fine = sum(1 for r in own if r.get("data", {}).get("fits") is True)
        checked = [r for r in own if r.get("data", {}).get("fits") is not None]
        warned = sum(1 for r in other if r.get("data", {}).get("fits") is False)
        other_checked = [r for r in other if r.get("data", {}).get("fits") is not None]
        print("systems sampled: %d (of %d with a box)" % (len(made), len(codes)))
        print("own .prj: %d of %d checked without a false warning (%.1f%%)"
              % (fine, len(checked), 100.0 * fine / max(1, len(checked))))
        for r in own:
            if r.get("data", {}).get("fits") is False:
                print("  false warning: %s %s" % (r["crs"]["code"], r["warnings"][-1][:150]))
        print("another area's .prj: %d of %d warned (%.1f%%)"
              % (warned, len(other_checked), 100.0 * warned / max(1, len(other_checked))))
        by_file = {os.path.basename(r["file"]): r for r in other_checked}
        tellable = tellable_warned = 0
        for i, (_, box, _, prj) in enumerate(made):
            r = by_file.get("d%04d.prj" % i)
            if r is None or lands_inside(box, every[prj][0], every[prj][1], every[prj][2]):
                continue
            tellable += 1
            tellable_warned += r["data"]["fits"] is False
        print("  of those whose data, read in that system, lies outside its area of use: "
              "%d of %d warned (%.1f%%)"
              % (tellable_warned, tellable, 100.0 * tellable_warned / max(1, tellable)))
        for near in (False, True):
            ten = first = 0
            for i, (code, _, middle, _) in enumerate(made):
                args = [os.path.join(folder, "none", "d%04d.shp" % i)]
                if near:
                    args = ["--near", "%.6f,%.6f" % (middle[1], middle[0])] + args
                records = run(prjimport, args)
                found = [c["code"] for c in records[0]["data"].get("candidates", [])]
                right = {every[code][1]} | {every[c][1] for c in same.get(code, ()) if c in every}
                ten += any(c in right for c in found[:10])
                first += bool(found) and found[0] in right
            print("no .prj%s: true system among the first ten %d of %d (%.1f%%), first %d (%.1f%%)"
                  % (" with --near" if near else "", ten, len(made), 100.0 * ten / len(made),
                     first, 100.0 * first / len(made)))


if __name__ == "__main__":
    main()
