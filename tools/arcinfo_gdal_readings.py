#!/usr/bin/python3
"""GDAL's reading of the ArcInfo keyword files in tests/fixtures/arcinfo/peers/, written to
gdal-readings.tsv beside them, which tests/rewrite/ArcInfoKeywordsTest.cpp compares with the
tool's own reading without needing GDAL.

A row a file: its name; the EPSG code GDAL identifies the reading as (FindMatches, the best
candidate of EPSG at confidence 70 or more), or - for none; and GDAL's reading written as ESRI
WKT. Needs python3-gdal (Debian's, for /usr/bin/python3).

  tools/arcinfo_gdal_readings.py
"""

import os
import sys

from osgeo import gdal, osr

osr.UseExceptions()

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures",
                      "arcinfo", "peers")


def reading(path):
    """GDAL's EPSG code for the file, or "-", and its reading as ESRI WKT."""
    with open(path, encoding="ascii") as f:
        lines = f.read().splitlines()
    srs = osr.SpatialReference()
    srs.ImportFromESRI(lines)
    code = "-"
    for match, confidence in srs.FindMatches():
        if confidence >= 70 and match.GetAuthorityName(None) == "EPSG":
            code = "EPSG:" + match.GetAuthorityCode(None)
            break
    return code, srs.ExportToWkt(["FORMAT=WKT1_ESRI"])


def main():
    rows = ["# file\tGDAL's EPSG code of its reading (- for none)\tGDAL's reading as ESRI WKT",
            "# written by tools/arcinfo_gdal_readings.py with GDAL " + gdal.__version__]
    for name in sorted(os.listdir(FOLDER)):
        if name.endswith(".prj"):
            code, wkt = reading(os.path.join(FOLDER, name))
            rows.append("\t".join((name, code, wkt)))
    with open(os.path.join(FOLDER, "gdal-readings.tsv"), "w", encoding="ascii") as out:
        out.write("\n".join(rows) + "\n")
    print(len(rows) - 2, "files read", file=sys.stderr)


if __name__ == "__main__":
    main()
