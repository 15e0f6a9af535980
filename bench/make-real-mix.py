#!/usr/bin/python3
"""Writes a mix of .prj strings as users meet them, for the batch bench and the tests that
compare answers across versions: systems picked at random (with a fixed seed) from PROJ's
database, written in ESRI's WKT as ArcGIS and PROJ write it and in GDAL's WKT1 as GDAL writes
it; and some of those with a parameter, a unit or an ellipsoid nudged, as files that were
edited by hand or written by software with its own constants. A second part, after the
first, brings the shares of the kinds of files up to those of real folders: more of GDAL's
WKT1, ESRI's WKT with a byte-order mark and with a geographic system named after its
ellipsoid as older GDAL writes it, the oblique and national grids real folders often hold and
Web Mercator, in both forms, and more edited files.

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

# The second part, picked with a seed of its own after the first, which stays as it was.
MORE_GDAL_PROJECTED = 100
GDAL_GEOGRAPHIC = 20
BYTE_ORDER_MARK = 10
ELLIPSOID_NAMED = 20
OTHER_GRIDS_ESRI = 12
OTHER_GRIDS_GDAL = 15
MORE_EDITED = 60

# The methods of the oblique and national grids and of Web Mercator that real folders hold
# (EPSG method codes): Hotine Oblique Mercator (variant B), Oblique Stereographic, Krovak and
# its north-orientated form, New Zealand Map Grid, Popular Visualisation Pseudo Mercator.
OTHER_GRID_METHODS = ("9815", "9809", "9819", "1041", "9811", "1024")

# The name older GDAL gives the geographic system of a file on GRS 1980 with no datum of its
# own, in ESRI's form: its ellipsoid's name as EPSG once gave it, a comma inside.
ELLIPSOID_GEOGCS = 'GEOGCS["GCS_GRS 1980(IUGG, 1980)",DATUM["D_unknown",'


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


def gdal(crs):
    return crs.to_wkt(WktVersion.WKT1_GDAL)


def projected_of_methods(methods):
    """The EPSG projected systems, not deprecated, whose conversion uses one of the methods."""
    import sqlite3

    from pyproj.datadir import get_data_dir

    with sqlite3.connect(get_data_dir() + "/proj.db") as db:
        found = db.execute(
            "SELECT p.code FROM projected_crs p JOIN conversion c"
            " ON p.conversion_auth_name = c.auth_name AND p.conversion_code = c.code"
            " WHERE p.auth_name = 'EPSG' AND p.deprecated = 0 AND c.method_auth_name = 'EPSG'"
            " AND c.method_code IN (" + ",".join("?" * len(methods)) + ")", methods)
        return sorted((code for (code,) in found), key=int)


def named_after_ellipsoid(wkt):
    """ESRI's WKT of a system on GRS 1980 with its GEOGCS and DATUM named as older GDAL names
    those of a file with no datum of its own; None for a system on another ellipsoid."""
    match = re.search(r'GEOGCS\["[^"]*",DATUM\["[^"]*",(?=SPHEROID\["GRS_1980",)', wkt)
    if not match:
        return None
    return wkt[:match.start()] + ELLIPSOID_GEOGCS + wkt[match.end():]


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

    def pick(authority, pool, count, label, write, rows=rows, rng=rng):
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
    pick("EPSG", projected, GDAL_WKT1, "gdal", gdal)
    for label, wkt in rng.sample(rows[:ESRI_PROJECTED + ESRI_GEOGRAPHIC], EDITED):
        rows.append(("edited " + label.split(" ", 1)[1], edited(wkt, rng)))
    rng.shuffle(rows)

    more_rng = random.Random(29)
    more = []

    def pick_more(authority, pool, count, label, write):
        pick(authority, pool, count, label, write, rows=more, rng=more_rng)

    pick_more("EPSG", projected, MORE_GDAL_PROJECTED, "gdal", gdal)
    pick_more("EPSG", geographic, GDAL_GEOGRAPHIC, "gdal", gdal)
    pick_more("EPSG", projected, BYTE_ORDER_MARK, "bom", lambda crs: "\ufeff" + esri(crs))
    pick_more("EPSG", projected, ELLIPSOID_NAMED, "ellipsoid-named",
              lambda crs: named_after_ellipsoid(esri(crs)))
    grids = projected_of_methods(OTHER_GRID_METHODS)
    pick_more("EPSG", grids, OTHER_GRIDS_ESRI, "esri", esri)
    pick_more("EPSG", grids, OTHER_GRIDS_GDAL, "gdal", gdal)
    esri_rows = [row for row in rows if row[0].startswith("esri EPSG:")]
    for label, wkt in more_rng.sample(esri_rows, MORE_EDITED):
        more.append(("edited " + label.split(" ", 1)[1], edited(wkt, more_rng)))
    more_rng.shuffle(more)
    rows += more
    out = sys.stdout
    out.write("# A mix of .prj strings as users meet them; written by bench/make-real-mix.py "
              "from PROJ's database (pyproj " + __import__("pyproj").__version__ + ").\n")
    for label, wkt in rows:
        out.write(f"{label}\t{wkt}\n")


if __name__ == "__main__":
    main()
