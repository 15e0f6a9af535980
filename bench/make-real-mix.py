#!/usr/bin/python3
"""Writes a mix of .prj strings as users meet them, for the batch bench and the tests that
compare answers across versions: systems picked at random (with a fixed seed) from PROJ's
database, written in ESRI's WKT as ArcGIS and PROJ write it and in GDAL's WKT1 as GDAL writes
it; and some of those with a parameter, a unit or an ellipsoid nudged, as files that were
edited by hand or written by software with its own constants.

    bench/make-real-mix.py > tests/fixtures/real-mix.tsv
    bench/make-real-mix.py --every-system > large.tsv

With --every-system it writes instead every EPSG and ESRI geographic 2D and projected system,
deprecated ones included,
that PROJ writes in ESRI's WKT, once each: the large corpus of the batch bench. Needs pyproj
(python3-pyproj). Each line: a label of what the string is, a TAB, the string.
"""
import random
import re
import sys

from pyproj import CRS
from pyproj.database import query_crs_info
from pyproj.enums import PJType, WktVersion

# How many strings of each kind: most files name a system that the catalogue knows in the
# form ESRI software writes; a share is written by GDAL (with AUTHORITY and AXIS elements);
# a share was edited, and matches no system.
ESRI_PROJECTED = 420
ESRI_GEOGRAPHIC = 60
ESRI_OWN = 60
GDAL_WKT1 = 60
EDITED = 50


def esri(crs):
    return crs.to_wkt(WktVersion.WKT1_ESRI)


def codes(authority, kind, deprecated=False):
    return sorted(
        (info.code for info in query_crs_info(auth_name=authority, pj_types=[kind],
                                               allow_deprecated=deprecated)
         if deprecated or not info.deprecated), key=int)


def edited(wkt, rng):
    """The string with one value changed the way hand edits and other software change it."""
    choice = rng.randrange(3)
    if choice == 0 and "False_Easting" in wkt:
        return re.sub(r'(PARAMETER\["False_Easting",)([-0-9.eE+]+)',
                      lambda m: m.group(1) + repr(float(m.group(2)) + rng.choice([1.5, 100.0, 1e4])),
                      wkt, count=1)
    if choice == 1 and "Central_Meridian" in wkt:
        return re.sub(r'(PARAMETER\["Central_Meridian",)([-0-9.eE+]+)',
                      lambda m: m.group(1) + repr(float(m.group(2)) + rng.choice([0.001, 0.5, 1.0])),
                      wkt, count=1)
    # Another flattening for the same ellipsoid name.
    return re.sub(r'(SPHEROID\["[^"]*",[-0-9.eE+]+,)([-0-9.eE+]+)',
                  lambda m: m.group(1) + repr(float(m.group(2)) + 0.01), wkt, count=1)


def every_system(out):
    for authority in ("EPSG", "ESRI"):
        for kind in (PJType.GEOGRAPHIC_2D_CRS, PJType.PROJECTED_CRS):
            for code in codes(authority, kind, deprecated=True):
                try:
                    wkt = esri(CRS.from_authority(authority, code))
                except Exception:  # a system PROJ cannot write in ESRI's form
                    continue
                if wkt:
                    out.write(f"esri {authority}:{code}\t{wkt}\n")


def main():
    if sys.argv[1:] == ["--every-system"]:
        return every_system(sys.stdout)
    rng = random.Random(18)
    rows = []
    projected = codes("EPSG", PJType.PROJECTED_CRS)
    geographic = codes("EPSG", PJType.GEOGRAPHIC_2D_CRS)
    esri_projected = codes("ESRI", PJType.PROJECTED_CRS)

    def pick(authority, pool, count, label, write):
        made = 0
        for code in rng.sample(pool, len(pool)):
            if made == count:
                break
            try:
                wkt = write(CRS.from_authority(authority, code))
            except Exception:  # a system PROJ cannot write in that form
                continue
            if not wkt:
                continue
            rows.append((f"{label} {authority}:{code}", wkt))
            made += 1

    pick("EPSG", projected, ESRI_PROJECTED, "esri", esri)
    pick("EPSG", geographic, ESRI_GEOGRAPHIC, "esri", esri)
    pick("ESRI", esri_projected, ESRI_OWN, "esri", esri)
    pick("EPSG", projected, GDAL_WKT1, "gdal", lambda crs: crs.to_wkt(WktVersion.WKT1_GDAL))
    for label, wkt in rng.sample(rows[:ESRI_PROJECTED + ESRI_GEOGRAPHIC], EDITED):
        rows.append(("edited " + label.split(" ", 1)[1], edited(wkt, rng)))
    rng.shuffle(rows)
    out = sys.stdout
    out.write("# A mix of .prj strings as users meet them; written by bench/make-real-mix.py "
              "from PROJ's database (pyproj " + __import__("pyproj").__version__ + ").\n")
    for label, wkt in rows:
        out.write(f"{label}\t{wkt}\n")


if __name__ == "__main__":
    main()
