"""PROJ's sources: its database (Debian's proj-data) and the WKT that projinfo (Debian's
proj-bin) writes for each EPSG system."""

import collections
import concurrent.futures
import sqlite3
import subprocess

from .wkt import parse_wkt

DEFAULT_DATABASE = "/usr/share/proj/proj.db"
MAX_LOADABLE = 65535  # geographic and datum codes load as 16 bits


def connect(path):
    return sqlite3.connect(path)


def query(db, sql, *args):
    return db.execute(sql, args).fetchall()


def metadata(db):
    """The database's metadata: PROJ.VERSION, EPSG.VERSION, EPSG.DATE, ESRI.DATE, ..."""
    return dict(query(db, "SELECT key, value FROM metadata"))


def epsg_geographic(db):
    """(code, datum code, name, deprecated) of every EPSG geographic 2D system whose codes fit
    16 bits."""
    return [(int(c), int(d), n, bool(dep)) for c, d, n, dep in query(db, """
        SELECT code, datum_code, name, deprecated FROM geodetic_crs
        WHERE auth_name = 'EPSG' AND type = 'geographic 2D' AND datum_auth_name = 'EPSG'""")
        if int(c) <= MAX_LOADABLE and int(d) <= MAX_LOADABLE]


def epsg_not_2d(db):
    """The codes of EPSG's geocentric and 3D systems, which no .prj file of the converter's
    form describes."""
    return {int(c) for (c,) in query(db, """SELECT code FROM geodetic_crs WHERE
            auth_name = 'EPSG' AND type != 'geographic 2D'""")}


def epsg_projected(db):
    """(code, base code, name, deprecated) of every EPSG projected system on an EPSG base."""
    return [(int(c), int(b), n, bool(dep)) for c, b, n, dep in query(db, """
        SELECT code, geodetic_crs_code, name, deprecated FROM projected_crs
        WHERE auth_name = 'EPSG' AND geodetic_crs_auth_name = 'EPSG'""")]


def epsg_names(db, table):
    return {int(c): n for c, n in query(db, "SELECT code, name FROM %s WHERE auth_name = 'EPSG'"
                                        % table)}


def esri_live_codes(db, table):
    """The codes of Esri's own live systems that PROJ's database lists."""
    return {int(c) for (c,) in query(db, "SELECT code FROM %s WHERE auth_name = 'ESRI' AND "
                                     "NOT deprecated" % table)}


def deprecated_datums(db):
    return {int(c) for (c,) in query(db, """SELECT code FROM geodetic_datum
            WHERE auth_name = 'EPSG' AND deprecated""")}


def datum_ellipsoids(db):
    return dict((int(d), int(e)) for d, e in query(db, """
        SELECT code, ellipsoid_code FROM geodetic_datum
        WHERE auth_name = 'EPSG' AND ellipsoid_auth_name = 'EPSG'"""))


def esri_aliases(db, table):
    """EPSG code -> the ESRI names PROJ's database gives the object."""
    names = collections.defaultdict(list)
    for code, alt in query(db, """SELECT code, alt_name FROM alias_name WHERE table_name = ?
                                  AND auth_name = 'EPSG' AND source = 'ESRI'""", table):
        names[int(code)].append(alt)
    return names


def datum_aliases(db, proj_own):
    """(EPSG code, alias) of the datum aliases PROJ gives itself (proj_own) or that come from
    EPSG and other sources than PROJ and ESRI (not proj_own)."""
    sources = "source = 'PROJ'" if proj_own else \
        "source IS NULL OR source NOT IN ('PROJ', 'ESRI')"
    return [(int(code), alt) for code, alt in query(db, """SELECT code, alt_name FROM alias_name
            WHERE table_name = 'geodetic_datum' AND auth_name = 'EPSG' AND (%s)""" % sources)]


def ellipsoid_codes_by_name(db):
    """Ellipsoid name or ESRI alias -> (code, auth) for every ellipsoid PROJ knows."""
    codes = {}
    for auth, code, name in query(db, "SELECT auth_name, code, name FROM ellipsoid"):
        if auth in ("EPSG", "ESRI") and str(code).isdigit():
            codes.setdefault(name, int(code))
    for code, alt in query(db, """SELECT code, alt_name FROM alias_name WHERE table_name =
                                  'ellipsoid' AND auth_name = 'EPSG'"""):
        codes.setdefault(alt, int(code))
    return codes


def areas(db, table):
    """Code -> (area name, south, west, north, east) of the first usage of each system."""
    found = {}
    for code, name, s, w, n, e in query(db, """
            SELECT u.object_code, x.name, x.south_lat, x.west_lon, x.north_lat, x.east_lon
            FROM usage u JOIN extent x ON x.auth_name = u.extent_auth_name
                                       AND x.code = u.extent_code
            WHERE u.object_table_name = ? AND u.object_auth_name = 'EPSG'
            ORDER BY u.auth_name, u.code""", table):
        if str(code).isdigit() and None not in (s, w, n, e):
            found.setdefault(int(code), (name, s, w, n, e))
    return found


def deprecations(db, table):
    """(deprecated code, replacement's authority, replacement's code) of EPSG's deprecation
    table for table's systems."""
    return query(db, """SELECT deprecated_code, replacement_auth_name, replacement_code
                        FROM deprecation WHERE table_name = ? AND deprecated_auth_name = 'EPSG'""",
                 table)


def projinfo_wkt(code, form):
    out = subprocess.run(["projinfo", "-o", form, "-q", "--single-line", code],
                         capture_output=True, text=True)
    text = out.stdout.strip()
    return text if out.returncode == 0 and text.startswith(("GEOGCS[", "PROJCS[")) else None


def projinfo_wkts(codes, form, jobs):
    """Code -> the WKT PROJ writes for it in form: WKT1_ESRI as ESRI writes it, WKT1_GDAL as
    GDAL and the tools built on it (QGIS, ...) write .prj files."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return dict(zip(codes, pool.map(lambda c: projinfo_wkt(c, form), codes)))


def parsed(wkts):
    """The trees of the WKT texts that PROJ wrote."""
    return {code: parse_wkt(text) for code, text in wkts.items() if text}
