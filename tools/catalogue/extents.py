"""The box that each projected system's area of use covers in the system's own coordinates:
the area's box in degrees (the catalogue's about record) projected with PROJ, its edges
densified as proj_trans_bounds densifies them, in the catalogue's linear unit of the system.
The host compares a shapefile's box with it and needs no projection library to do so."""

import math
import subprocess

# Points added along each edge of the area's box before it is projected.
DENSIFY_POINTS = 21
# Digits kept after the point: a hundredth of the unit, far below the box's accuracy.
DIGITS = 2
# No projection of the Earth spans more than this (a world Mercator to 85 degrees spans 4e7 m);
# a box beyond it is PROJ's answer for a point it cannot project, not an area.
MOST_METRES = 1e8


def _crs_of(cat, code, prjimport):
    """The PROJ system of a catalogue projected system: its authority's code where PROJ's
    database holds it, else the ESRI WKT that prjimport writes from the catalogue record."""
    import pyproj
    authority = cat.about[("projected", code)][0]
    own = cat.authority_code.get(("projected", code), code)
    try:
        return pyproj.CRS.from_authority(authority, str(own))
    except pyproj.exceptions.CRSError:
        pass
    out = subprocess.run([prjimport, "--esri-wkt", str(code)], capture_output=True, text=True)
    if out.returncode != 0:
        return None
    try:
        return pyproj.CRS.from_wkt(out.stdout.strip())
    except pyproj.exceptions.CRSError:
        return None


def _metres_per_unit(crs):
    factors = [a.unit_conversion_factor for a in crs.axis_info[:2]]
    return factors[0] if factors and factors[0] > 0 and len(set(factors)) == 1 else None


def _box_of(crs, area, unit):
    """(xmin, ymin, xmax, ymax) of area (name, south, west, north, east in degrees) in crs,
    in a linear unit of unit metres, or the reason PROJ gives none."""
    import pyproj
    if area is None:
        return None, "no area of use"
    _, south, west, north, east = area
    if crs is None:
        return None, "PROJ cannot read the system"
    metres = _metres_per_unit(crs)
    if metres is None:
        return None, "the system's axes have no common linear unit"
    try:
        transformer = pyproj.Transformer.from_crs("EPSG:4326", crs, always_xy=True)
        box = transformer.transform_bounds(west, south, east, north,
                                           densify_pts=DENSIFY_POINTS)
    except pyproj.exceptions.ProjError as error:
        return None, "PROJ cannot project the area: %s" % str(error).splitlines()[0]
    # The catalogue's unit is the one its files write; PROJ's may be a copy's.
    scale = metres / unit
    box = tuple(round(v * scale, DIGITS) for v in box) if all(map(math.isfinite, box)) else None
    if box is None or box[0] >= box[2] or box[1] >= box[3]:
        return None, "PROJ projects the area to no box"
    if max(box[2] - box[0], box[3] - box[1]) * unit > MOST_METRES:
        return None, "PROJ projects the area to a box wider than the Earth's projections reach"
    return box, None


def extent_of(cat, code, prjimport):
    """(xmin, ymin, xmax, ymax) of the system's area of use in its own unit, or the reason
    PROJ gives none."""
    area = cat.about[("projected", code)][3]
    if area is None:
        return None, "no area of use"
    return _box_of(_crs_of(cat, code, prjimport), area, cat.projected[code][4])


def _unheld_crs(u):
    """The PROJ system of a system the host cannot hold: its authority's code where PROJ's
    database holds it, else the ESRI WKT its record is written from."""
    import pyproj
    try:
        return pyproj.CRS.from_authority(u.authority, str(u.code))
    except pyproj.exceptions.CRSError:
        pass
    try:
        return pyproj.CRS.from_wkt(u.text) if u.text else None
    except pyproj.exceptions.CRSError:
        return None


def unheld_extents(cat):
    """((authority, code) -> box, (authority, code) -> why it has none) for every system of
    the catalogue that the host cannot hold, in the unit ESRI writes for it."""
    boxes, missing = {}, {}
    for u in cat.unheld:
        if u.area is None:
            box, why = None, "no area of use"
        else:
            box, why = _box_of(_unheld_crs(u), u.area, u.unit)
        if box is None:
            missing[(u.authority, u.code)] = why
        else:
            boxes[(u.authority, u.code)] = box
    return boxes, missing


def projected_extents(cat, prjimport):
    """(code -> box, code -> why it has none) for every projected system of the catalogue."""
    boxes, missing = {}, {}
    for code in cat.projected_order:
        box, why = extent_of(cat, code, prjimport)
        if box is None:
            missing[code] = why
        else:
            boxes[code] = box
    return boxes, missing


def missing_lines(cat):
    """What the self-check says of the systems without a box: a count, then one line each."""
    lines = ["extents: %d of %d projected systems have a box in their own coordinates; "
             "%d have none" % (len(cat.extents), len(cat.projected), len(cat.no_extent))]
    for code, why in sorted(cat.no_extent.items()):
        lines.append("  no extent for %d (%s): %s" % (code, cat.projected[code][0], why))
    lines.append("extents: %d of %d systems the host cannot hold have a box in their own "
                 "coordinates; %d have none"
                 % (len(cat.unheld_extents), len(cat.unheld), len(cat.unheld_no_extent)))
    names = {(u.authority, u.code): u.name for u in cat.unheld}
    for key, why in sorted(cat.unheld_no_extent.items()):
        lines.append("  no extent for %s:%d (%s): %s" % (key + (names[key], why)))
    return lines
