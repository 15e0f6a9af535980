#!/usr/bin/python3
"""How many files that other software writes prjimport identifies, as written and after the
second reading, and how many PROJ and GDAL identify, on the same files.

The files are generated: for a sample of EPSG systems, the WKT1 that GDAL writes
(gdalsrsinfo -o wkt1, with AUTHORITY, AXIS, TOWGS84 and OGC's names) and the .prj that
ogr2ogr writes beside a shapefile (GDAL's ESRI form); to these the script adds every file
given with --add (public shapes, one system a file, named CODE-anything.prj after the EPSG
code they describe). Needs python3-gdal and python3-pyproj (Debian's, for /usr/bin/python3).

  tools/dialect_figures.py --prjimport build/prjimport [--sample 1500] [--add DIR]
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
from collections import Counter, defaultdict

import pyproj
from osgeo import osr

osr.UseExceptions()


def epsg_codes(kind):
    """EPSG codes of PROJ's database of one type, without deprecated ones."""
    infos = pyproj.database.query_crs_info(auth_name="EPSG", pj_types=[kind])
    return sorted(int(i.code) for i in infos if not i.deprecated)


def gdal_dialects(code):
    """The texts GDAL writes for an EPSG code: its WKT1 and its shapefile .prj."""
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(code)
    wkt1 = srs.ExportToPrettyWkt()
    esri = srs.Clone()
    esri.MorphToESRI()
    return {"gdal-wkt1": wkt1, "gdal-shapefile": esri.ExportToWkt()}


def same_definition(answer, code):
    """Whether PROJ finds the two systems equal but for their names and axis order."""
    try:
        return pyproj.CRS(answer).equals(pyproj.CRS(code), ignore_axis_order=True)
    except Exception:  # noqa: BLE001
        return False


def proj_answer(text):
    try:
        crs = pyproj.CRS.from_wkt(text)
        found = crs.to_authority(min_confidence=70)
    except Exception:  # noqa: BLE001 - a text PROJ cannot read has no answer
        return None
    return f"{found[0]}:{found[1]}" if found else None


def gdal_answer(text):
    srs = osr.SpatialReference()
    try:
        srs.SetFromUserInput(text)
    except Exception:  # noqa: BLE001
        return None
    name = srs.GetAuthorityName(None)
    code = srs.GetAuthorityCode(None)
    if name and code:
        return f"{name}:{code}"
    try:
        matches = srs.FindMatches()
    except Exception:  # noqa: BLE001
        return None
    for match, confidence in matches:
        if confidence >= 70 and match.GetAuthorityName(None) and match.GetAuthorityCode(None):
            return f"{match.GetAuthorityName(None)}:{match.GetAuthorityCode(None)}"
    return None


def prjimport_answers(prjimport, folder):
    """Per file: the code as written and the code after the rewrite."""
    run = subprocess.run([prjimport, "--json", folder], capture_output=True, text=True)
    answers = {}
    for line in run.stdout.splitlines():
        record = json.loads(line)
        written = record.get("crs")
        rewrite = record.get("rewrite") or {}
        again = rewrite.get("crs")
        answers[record["file"]] = {
            "written": f"{written['authority']}:{written['code']}" if written else None,
            "rewrite": f"{again['authority']}:{again['code']}" if again else None,
        }
    return answers


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--prjimport", required=True)
    parser.add_argument("--sample", type=int, default=1500)
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--add", action="append", default=[])
    parser.add_argument("--keep", help="write the files to this folder and keep them")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    projected = epsg_codes("PROJECTED_CRS")
    geographic = epsg_codes("GEOGRAPHIC_2D_CRS")
    codes = rng.sample(projected, min(args.sample, len(projected)))
    codes += rng.sample(geographic, min(args.sample // 5, len(geographic)))

    folder = args.keep or tempfile.mkdtemp(prefix="dialects-")
    expected = {}
    for code in codes:
        try:
            texts = gdal_dialects(code)
        except Exception:  # noqa: BLE001 - a code GDAL cannot write is left out
            continue
        for dialect, text in texts.items():
            path = os.path.join(folder, dialect, f"{code}.prj")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="latin-1", errors="replace") as out:
                out.write(text)
            expected[path] = (dialect, f"EPSG:{code}")
    for added in args.add:
        for name in sorted(os.listdir(added)):
            if name.lower().endswith(".prj"):
                expected[os.path.join(added, name)] = ("public", f"EPSG:{name.split('-')[0]}")

    answers = prjimport_answers(args.prjimport, folder)
    for added in args.add:
        answers.update(prjimport_answers(args.prjimport, added))

    tally = defaultdict(Counter)
    wrong = []
    for path, (dialect, code) in sorted(expected.items()):
        with open(path, encoding="latin-1") as f:
            text = f.read()
        mine = answers.get(path, {})
        t = tally[dialect]
        t["files"] += 1
        written, rewrite = mine.get("written"), mine.get("rewrite")
        right = {}
        for answer in {written, rewrite} - {None}:
            right[answer] = answer == code or same_definition(answer, code)
        if written:
            t["written answered"] += 1
            t["written right"] += right[written]
        answer = written or rewrite
        if answer:
            t["prjimport answered"] += 1
            t["prjimport right"] += right[answer]
            if not right[answer]:
                wrong.append((path, code, answer))
        for peer, find in (("PROJ", proj_answer), ("GDAL", gdal_answer)):
            found = find(text)
            if found:
                t[f"{peer} answered"] += 1
                t[f"{peer} right"] += found == code
    dialects = sorted(tally)
    print(f"files in {folder}")
    print(f"{'':28}" + "".join(f"{d:>16}" for d in dialects))
    for key in ("files", "written answered", "written right", "prjimport answered",
                "prjimport right", "PROJ answered", "PROJ right", "GDAL answered", "GDAL right"):
        cells = []
        for d in dialects:
            t = tally[d]
            share = f" {100.0 * t[key] / t['files']:5.1f}%" if key != "files" else ""
            cells.append(f"{t[key]:>9}{share}" if share else f"{t[key]:>16}")
        print(f"{key:28}" + "".join(f"{c:>16}" for c in cells))
    print("\n'right' is the file's own code (prjimport: or one PROJ finds of the same")
    print("definition); prjimport's answer is the one as written, else the rewrite's.")
    if wrong:
        print(f"\n{len(wrong)} answers of prjimport that are another system:")
        for path, code, answer in wrong[:40]:
            print(f"  {path}: {code} answered {answer}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
