"""What prjimport writes as ESRI WKT, read back by PROJ, is the system it names.

For every system of the catalogue files given, the text `prjimport --esri-wkt AUTHORITY:CODE`
writes is read by PROJ and compared with the definition PROJ gives that code: the ellipsoid,
the prime meridian, the angular unit and, for a projected system, the coordinates of sample
points of its area of use (in metres, within 1 cm). With --rewrites, each line CODE<TAB>TEXT
of that file is checked the same way. The systems where PROJ and Esri define a code otherwise
are listed, each with its reason, in the known-cases file; one listed that reads back right
is an error too, so the list stays true.

Usage: esri_wkt_readback_test.py PRJIMPORT KNOWN_CASES CATALOGUE... [--rewrites FILE]
Exits 77 (skipped) when pyproj is not installed.
"""

import argparse
import math
import subprocess
import sys
from functools import partial
from multiprocessing import Pool

try:
    import pyproj
    from pyproj.exceptions import CRSError, ProjError
except ImportError:
    print("skipped: PROJ's Python bindings (pyproj) are not installed")
    sys.exit(77)

AXIS_METRES = 1e-3        # ellipsoid axes
ANGLE_DEGREES = 1e-7      # prime meridians
RELATIVE = 1e-9           # angular and linear units
POINT_METRES = 0.01       # projected sample points
GRID = [0.05, 0.275, 0.5, 0.725, 0.95]  # where the sample points lie across the area of use


def catalogue_systems(paths):
    """(kind, "AUTHORITY:N", box) of every geographic and projected system of the catalogue
    files, in file order; box is (south, west, north, east) in degrees, or None."""
    records, abouts = [], {}
    for path in paths:
        # Names are bytes of the host's code page, not always UTF-8.
        with open(path, encoding="latin-1") as f:
            for line in f:
                fields = line.rstrip("\n").split("\t")
                if fields[0] in ("geographic", "projected"):
                    records.append((fields[0], fields[1]))
                elif fields[0] == "about":
                    authority = fields[3] if ":" in fields[3] else fields[3] + ":" + fields[2]
                    box = tuple(float(v) for v in fields[7:11]) if len(fields) >= 11 else None
                    abouts[(fields[1], fields[2])] = (authority, box)
    return [(kind,) + abouts.get((kind, code), ("EPSG:" + code, None)) for kind, code in records]


def read_known(path):
    """The known cases: "AUTHORITY:N" -> reason; a line may give a run of codes,
    "ESRI:102470..102489"."""
    known = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                codes, reason = line.rstrip("\n").split("\t", 1)
                authority, numbers = codes.split(":")
                first, _, last = numbers.partition("..")
                for n in range(int(first), int(last or first) + 1):
                    known["%s:%d" % (authority, n)] = reason
    return known


def esri_wkt(prjimport, code):
    run = subprocess.run([prjimport, "--esri-wkt", code], capture_output=True, text=True)
    return run.stdout.strip() if run.returncode == 0 else None


def degrees_per_unit(geodetic):
    return math.degrees(geodetic.axis_info[0].unit_conversion_factor)


def prime_meridian_degrees(geodetic):
    pm = geodetic.prime_meridian
    return math.degrees(pm.longitude * pm.unit_conversion_factor)


def geodetic_difference(ref, got):
    """What differs between two geodetic systems, or None."""
    a, b = ref.ellipsoid, got.ellipsoid
    if abs(a.semi_major_metre - b.semi_major_metre) > AXIS_METRES:
        return "semi-major axis %r, PROJ %r" % (b.semi_major_metre, a.semi_major_metre)
    if abs(a.semi_minor_metre - b.semi_minor_metre) > AXIS_METRES:
        return "semi-minor axis %r, PROJ %r" % (b.semi_minor_metre, a.semi_minor_metre)
    if abs(prime_meridian_degrees(ref) - prime_meridian_degrees(got)) > ANGLE_DEGREES:
        return "prime meridian %r, PROJ %r" % (prime_meridian_degrees(got),
                                              prime_meridian_degrees(ref))
    x, y = ref.axis_info[0].unit_conversion_factor, got.axis_info[0].unit_conversion_factor
    if abs(x - y) > RELATIVE * max(1.0, x, y):
        return "angular unit %r, PROJ %r" % (y, x)
    return None


def sample_points(crs, box):
    """Longitudes and latitudes in degrees from Greenwich across the area of use."""
    area = crs.area_of_use
    if area is not None:
        south, west, north, east = area.south, area.west, area.north, area.east
    elif box is not None:
        south, west, north, east = box
    else:
        return [(0.0, 0.0)]
    if east < west:
        east += 360.0
    return [(((west + (east - west) * u + 180.0) % 360.0) - 180.0, south + (north - south) * v)
            for u in GRID for v in GRID]


def projected_metres(crs, points):
    """The easting and northing in metres of each point, or None where the projection gives
    none."""
    geodetic = crs.geodetic_crs
    unit, pm = degrees_per_unit(geodetic), prime_meridian_degrees(geodetic)
    forward = pyproj.Transformer.from_crs(geodetic, crs, always_xy=True)
    lons = [(lon - pm) / unit for lon, _ in points]
    lats = [lat / unit for _, lat in points]
    xs, ys = forward.transform(lons, lats, errcheck=False)
    metres = crs.axis_info[0].unit_conversion_factor
    out = []
    for x, y in zip(xs, ys):
        out.append((x * metres, y * metres) if math.isfinite(x) and math.isfinite(y) else None)
    return out


def difference(ref, text, box):
    """What differs between PROJ's definition ref and PROJ's reading of text, or None."""
    try:
        got = pyproj.CRS.from_wkt(text)
    except CRSError as e:
        return "PROJ cannot read the text: %s" % e
    # A system PROJ gives with a transformation to WGS 84 is compared as the system alone.
    ref = ref.source_crs if ref.is_bound else ref
    got = got.source_crs if got.is_bound else got
    if got.is_projected != ref.is_projected:
        return "read as %s" % ("projected" if got.is_projected else "geographic")
    found = geodetic_difference(ref.geodetic_crs, got.geodetic_crs)
    if found or not ref.is_projected:
        return found
    x, y = ref.axis_info[0].unit_conversion_factor, got.axis_info[0].unit_conversion_factor
    if abs(x - y) > RELATIVE * max(1.0, x, y):
        return "linear unit %r, PROJ %r" % (y, x)
    points = sample_points(ref, box)
    try:
        want = projected_metres(ref, points)
    except ProjError as e:
        return "skip: PROJ cannot project its own definition: %s" % e
    try:
        have = projected_metres(got, points)
    except ProjError as e:
        return "PROJ cannot project the text: %s" % e
    worst, at = 0.0, None
    for point, w, h in zip(points, want, have):
        if w is None and h is None:
            continue
        apart = math.inf if w is None or h is None else math.hypot(w[0] - h[0], w[1] - h[1])
        if apart > worst:
            worst, at = apart, point
    if worst > POINT_METRES:
        return "%.4g m apart at %.6g, %.6g" % (worst, at[0], at[1])
    return None


def check(prjimport, item):
    """(code, what differs or None, or "skip: why")."""
    kind, code, box = item
    authority, number = code.split(":")
    try:
        ref = pyproj.CRS.from_authority(authority, number)
    except CRSError:
        return code, "skip: PROJ has no %s" % code
    text = esri_wkt(prjimport, code) if kind != "rewrite" else box
    if text is None:
        return code, "prjimport --esri-wkt %s fails" % code
    return code, difference(ref, text, None if kind == "rewrite" else box)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("prjimport")
    parser.add_argument("known")
    parser.add_argument("catalogues", nargs="*")
    parser.add_argument("--rewrites")
    args = parser.parse_args()
    known = read_known(args.known)
    items = catalogue_systems(args.catalogues)
    if args.rewrites:
        with open(args.rewrites, encoding="utf-8") as f:
            items += [("rewrite",) + tuple(line.rstrip("\n").split("\t", 1)) for line in f]
    if not items:
        # An empty list reads back without an error, and would pass whatever the tool writes.
        print("no texts to check: no catalogue systems and no rewrites were given")
        return 1
    with Pool(4) as pool:
        results = pool.map(partial(check, args.prjimport), items, chunksize=64)
    right = skipped = 0
    errors = []
    differing = set()
    for code, found in results:
        if found is None:
            right += 1
        elif found.startswith("skip: "):
            skipped += 1
        else:
            differing.add(code)
            if code not in known:
                errors.append("%s: %s" % (code, found))
    checked = {c for c, _ in results}
    for code in sorted((set(known) & checked) - differing):
        errors.append("%s: listed as a known case (%s) but reads back right" % (code, known[code]))
    print("%d texts: %d read back as their system, %d known cases, "
          "%d PROJ has no definition it can use for, %d errors" %
          (len(results), right, len(differing & set(known)), skipped, len(errors)))
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
