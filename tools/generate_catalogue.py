#!/usr/bin/env python3
"""Generates the reference host's catalogue and the identification corpus.

Pinned inputs:
  - PROJ's database (Debian's proj-data) and the WKT that PROJ writes in ESRI's form for
    every EPSG system (projinfo -o WKT1_ESRI, Debian's proj-bin);
  - every release of Esri's lists of the WKT its software writes, the npm package
    @esri/proj-codes at the versions in ESRI_RELEASES (fetched with npm pack into a cache
    folder, --esri-cache);
  - Esri's synonym tables, vendored in tools/data/esri-projection-engine.

The catalogue holds every EPSG geographic 2D system (code within 16 bits) and every EPSG
projected system on one of them whose projection is in the converter's name table, live
ones first and deprecated ones after; the EPSG systems that Esri's lists know and PROJ's
database does not yet; and Esri's own systems: every projected one whose geographic system
the catalogue holds, and every geographic one whose code fits 16 bits. Each system has its
authority, status, official name and area of use; every name a .prj file may carry for a
system, datum or spheroid (Esri's names of every release, PROJ's ESRI aliases, EPSG's names
and their spellings in the synonym tables) is an alias; a projected system that a source
writes with another definition than the catalogue's has that definition too.

Names are written in the forms the converter compares: "GCS WGS 1984", "D WGS 1984",
"S WGS1984".

    python3 tools/generate_catalogue.py --prjimport build/prjimport [--self-check]
"""

import argparse
import collections
import concurrent.futures
import json
import math
import os
import re
import sqlite3
import subprocess
import sys
import tarfile
import tempfile
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUE = os.path.join(ROOT, "host", "reference", "catalogue", "catalogue.tsv")
CORPUS = os.path.join(ROOT, "tests", "fixtures", "esri-corpus.tsv")
SYNONYMS = os.path.join(ROOT, "tools", "data", "esri-projection-engine")
MAX_PARAMETERS = 8
MAX_LOADABLE = 65535  # geographic and datum codes load as 16 bits

ESRI_RELEASES = ["1.0.4", "2.2.0", "2.3.0", "2.5.0", "2.6.0", "2.7.0", "2.8.0", "2.9.0", "3.0.0",
                 "3.1.0", "3.2.0", "3.3.0", "3.4.0", "3.5.0", "3.6.0", "3.7.0"]

# Datums and spheroids that only Esri defines get codes of their own: datums in a range of
# 16-bit codes that EPSG leaves free, spheroids above every code EPSG and Esri use.
PRIVATE_DATUM_CODES = range(50000, 60000)
PRIVATE_SPHEROID_CODES = range(90000000, 91000000)
# Geographic systems whose authority's code does not fit the converter's 16 bits (Esri's
# 104000 and above) get catalogue codes of their own in a range no authority uses; their
# about records give the authority's code.
PRIVATE_GEOGRAPHIC_CODES = range(40000, 50000)

# The host's agreement rule for identification (host/reference/src/Agreement.h).
LINEAR_TOLERANCE_M = 0.005
ANGLE_TOLERANCE_DEG = 1e-7
SCALE_TOLERANCE = 7.5e-8
UNIT_RELATIVE_TOLERANCE = 1e-9
CONIC_TYPES = {1, 6, 15}  # Albers, Equidistant_Conic, Lambert_Conformal_Conic


# --- ESRI WKT ------------------------------------------------------------------------------

class Node:
    """One WKT element: its keyword, its quoted name and its children (Nodes or numbers)."""

    def __init__(self, keyword):
        self.keyword = keyword
        self.name = None
        self.children = []

    def child(self, keyword):
        for c in self.children:
            if isinstance(c, Node) and c.keyword == keyword:
                return c
        return None

    def all(self, keyword):
        return [c for c in self.children if isinstance(c, Node) and c.keyword == keyword]

    def numbers(self):
        return [c for c in self.children if isinstance(c, float)]


TOKEN = re.compile(r'\s*(?:(?P<word>[A-Za-z_][A-Za-z0-9_]*)|(?P<text>"[^"]*")|'
                   r'(?P<number>[-+]?[0-9.]+(?:[eE][-+]?[0-9]+)?)|(?P<punct>[\[\],]))')


def parse_wkt(text):
    tokens = []
    pos = 0
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            if text[pos:].strip() == "":
                break
            raise ValueError("cannot read WKT at: " + text[pos:pos + 40])
        tokens.append((m.lastgroup, m.group(m.lastgroup)))
        pos = m.end()
    stack, root = [], None
    i = 0
    while i < len(tokens):
        kind, value = tokens[i]
        if kind == "word" and i + 1 < len(tokens) and tokens[i + 1][1] == "[":
            node = Node(value.upper())
            if stack:
                stack[-1].children.append(node)
            elif root is None:
                root = node
            else:
                break  # a second root (a VERTCS after the PROJCS): not part of this system
            stack.append(node)
            i += 2
            continue
        if kind == "text":
            if stack[-1].name is None and not stack[-1].children:
                stack[-1].name = value[1:-1]
            else:
                stack[-1].children.append(value[1:-1])
        elif kind == "number":
            stack[-1].children.append(float(value))
        elif value == "]":
            stack.pop()
            if not stack:
                break
        i += 1
    return root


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


# --- Esri's lists ----------------------------------------------------------------------------

class Entry:
    """One system of one release of Esri's lists."""

    def __init__(self, release, wkid, name, wkt, authority, deprecated, latest, gcs, extent):
        self.release, self.wkid, self.name, self.wkt = release, wkid, name, wkt
        self.authority, self.deprecated, self.latest, self.gcs = authority, deprecated, latest, gcs
        self.extent = extent
        self.tree = None


def authority_of(entry):
    """Whose code an entry of Esri's lists is, "EPSG" or "ESRI"; the oldest releases do not
    say, and Esri's own codes lie above EPSG's there."""
    if entry.authority is not None:
        return "ESRI" if entry.authority == "Esri" else "EPSG"
    return "ESRI" if entry.wkid > 32767 else "EPSG"


def fetch_release(version, cache):
    """The unpacked package of one release, fetched with npm pack when the cache lacks it."""
    folder = os.path.join(cache, version)
    if not os.path.isdir(folder):
        os.makedirs(cache, exist_ok=True)
        with tempfile.TemporaryDirectory() as scratch:
            out = subprocess.run(["npm", "pack", "--silent", "@esri/proj-codes@" + version],
                                 cwd=scratch, capture_output=True, text=True, check=True)
            archive = os.path.join(scratch, out.stdout.strip().splitlines()[-1])
            with tarfile.open(archive) as tar:
                tar.extractall(folder)
    return os.path.join(folder, "package")


def release_entries(version, cache):
    """(geographic entries, projected entries) of one release."""
    package = fetch_release(version, cache)
    if os.path.exists(os.path.join(package, "pe_list_geogcs.json")):
        def read(name, key, kind):
            with open(os.path.join(package, name)) as f:
                items = json.load(f)[key]
            return [Entry(version, e["wkid"], e["name"], e["wkt"], e.get("authority"),
                          e.get("deprecated", "no"), e.get("latestWkid", e["wkid"]),
                          e.get("gcsWkid"), e.get("extent") or []) for e in items
                    if e.get("wkt", "").startswith(kind)]
        return (read("pe_list_geogcs.json", "GeographicCoordinateSystems", "GEOGCS"),
                read("pe_list_projcs.json", "ProjectedCoordinateSystems", "PROJCS"))

    def read_old(name, kind):
        with open(os.path.join(package, name)) as f:
            items = json.load(f)
        return [Entry(version, int(code), e["name"], e["wkt"], None, "no", int(code), None, [])
                for code, e in items.items() if e.get("wkt", "").startswith(kind)]
    return read_old("geographic.json", "GEOGCS"), read_old("projected.json", "PROJCS")


def read_synonyms(kind):
    """(synonym, ESRI name) pairs of one synonym table, known misspellings included."""
    with open(os.path.join(SYNONYMS, kind + "_syn.txt"), encoding="latin-1") as f:
        text = f.read()
    pairs = re.findall(r'"([^"]*)",\s*\\\s*"([^"]*)",\s*\\\s*(?:TRUE|FALSE),\s*\\\s*"[^"]*"', text)
    return [(synonym, actual) for synonym, actual in pairs if synonym and actual]


# --- The database ---------------------------------------------------------------------------

def query(db, sql, *args):
    return db.execute(sql, args).fetchall()


def epsg_geographic(db):
    """(code, datum code, name, deprecated) of every EPSG geographic 2D system."""
    return [(int(c), int(d), n, bool(dep)) for c, d, n, dep in query(db, """
        SELECT code, datum_code, name, deprecated FROM geodetic_crs
        WHERE auth_name = 'EPSG' AND type = 'geographic 2D' AND datum_auth_name = 'EPSG'""")
        if int(c) <= MAX_LOADABLE and int(d) <= MAX_LOADABLE]


def epsg_projected(db):
    """(code, base code, name, deprecated) of every EPSG projected system on an EPSG base."""
    return [(int(c), int(b), n, bool(dep)) for c, b, n, dep in query(db, """
        SELECT code, geodetic_crs_code, name, deprecated FROM projected_crs
        WHERE auth_name = 'EPSG' AND geodetic_crs_auth_name = 'EPSG'""")]


def epsg_names(db, table):
    return {int(c): n for c, n in query(db, "SELECT code, name FROM %s WHERE auth_name = 'EPSG'"
                                        % table)}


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


# --- Names and numbers ----------------------------------------------------------------------

def plain(name):
    """A name with case, "_", spaces and other punctuation set aside."""
    return re.sub(r"[^a-z0-9]+", " ", name.lower()).strip()


def spaced(esri_name):
    return esri_name.replace("_", " ")


def geographic_name(esri_name):
    """The catalogue name of a geographic system. The converter drops the first word of both
    the file's name and the catalogue's before comparing; a name that does not start with
    GCS_ gets the word GCS in front, so that no file name can match it by its tail alone
    ("RGF93_(lon-lat)" would otherwise match every "... (lon-lat)" system)."""
    name = spaced(esri_name)
    return name if esri_name.startswith("GCS_") else "GCS " + name


def geographic_key(catalogue_name):
    """What the converter compares of a catalogue geographic name: all after its first space,
    ignoring case."""
    return catalogue_name.split(" ", 1)[1].lower() if " " in catalogue_name else \
        catalogue_name.lower()


def datum_name(file_name):
    """The catalogue name under which the converter finds a datum written as file_name; None
    when no catalogue name can match it (the converter keeps a file's spaces)."""
    return None if " " in file_name or "\t" in file_name else spaced(file_name)


def spheroid_name(file_name):
    return "S " + file_name.replace("_", "")


def number(value):
    return repr(float(value))


def clean(text):
    """A name as a catalogue field may hold it: no TABs or line ends, and Latin-1 (the
    catalogue's and the files' code page), letters outside it without their accents."""
    text = re.sub(r"[\t\r\n]+", " ", text).strip()
    try:
        text.encode("latin-1")
        return text
    except UnicodeEncodeError:
        pass
    out = []
    for ch in text:
        try:
            ch.encode("latin-1")
            out.append(ch)
        except UnicodeEncodeError:
            plain = "".join(c for c in unicodedata.normalize("NFKD", ch)
                            if not unicodedata.combining(c))
            out.append(plain if plain.isascii() and plain else "?")
    return "".join(out)


def projection_table(prjimport):
    out = subprocess.run([prjimport, "--projections"], capture_output=True, text=True, check=True)
    rows = [line.split("\t") for line in out.stdout.splitlines()]
    return [(name, int(code)) for code, name in rows]


def type_of(name_table, projection):
    for name, code in name_table:
        if name.lower() == projection.lower():
            return code
    return None


# Parameters in the order a reader of a .prj file expects them; others follow as first seen.
PREFERRED_ORDER = ["false_easting", "false_northing", "central_meridian", "longitude_of_center",
                   "standard_parallel_1", "standard_parallel_2", "scale_factor",
                   "latitude_of_origin", "latitude_of_center"]


def parameter_lists(name_table, trees):
    """For each type code, the parameter names ESRI files write (names differing only in case
    count once, spelt as first seen), the most common eight at most, in a sensible order."""
    seen = collections.defaultdict(collections.Counter)
    spelling = collections.defaultdict(dict)
    for tree in trees:
        projection = tree.child("PROJECTION")
        code = type_of(name_table, projection.name) if projection else None
        if code is None:
            continue
        for p in tree.all("PARAMETER"):
            spelling[code].setdefault(p.name.lower(), p.name)
            seen[code][p.name.lower()] += 1
    lists = {}
    for _, code in name_table:
        names = list(spelling[code])
        if len(names) > MAX_PARAMETERS:
            common = {n for n, _ in seen[code].most_common(MAX_PARAMETERS)}
            names = [n for n in names if n in common]
        rank = {n: (PREFERRED_ORDER.index(n) if n in PREFERRED_ORDER else len(PREFERRED_ORDER), i)
                for i, n in enumerate(names)}
        lists[code] = [spelling[code][n] for n in sorted(names, key=rank.get)]
    return lists


def value_of(tree, name):
    for p in tree.all("PARAMETER"):
        if p.name.lower() == name.lower() and p.numbers():
            return p.numbers()[0]
    return 1.0 if name.lower() == "scale_factor" else 0.0


# --- Agreement, as the host's lookup sees it --------------------------------------------------

def parameter_kind(name):
    lowered = name.lower()
    if "easting" in lowered or "northing" in lowered:
        return "linear"
    if "scale" in lowered:
        return "scale"
    return "angle"


def values_agree(names, unit, a, b):
    for name, x, y in zip(names, a, b):
        kind = parameter_kind(name)
        if kind == "linear" and abs(x - y) * unit > LINEAR_TOLERANCE_M:
            return False
        if kind == "scale" and abs(x - y) > SCALE_TOLERANCE:
            return False
        if kind == "angle" and abs(x - y) > ANGLE_TOLERANCE_DEG:
            return False
    return True


def unit_agrees(a, b):
    return abs(a - b) <= UNIT_RELATIVE_TOLERANCE * max(1.0, abs(a), abs(b))


def swapped_parallels(names, values):
    lowered = [n.lower() for n in names]
    if "standard_parallel_1" not in lowered or "standard_parallel_2" not in lowered:
        return None
    i, j = lowered.index("standard_parallel_1"), lowered.index("standard_parallel_2")
    swapped = list(values)
    swapped[i], swapped[j] = swapped[j], swapped[i]
    return swapped


def definitions_agree(ptype, names, a, b):
    """Two projected definitions (geographic class, type, unit, values) identify alike."""
    if a[0] != b[0] or a[1] != b[1] or not unit_agrees(a[2], b[2]):
        return False
    if values_agree(names, a[2], a[3], b[3]):
        return True
    swapped = swapped_parallels(names, b[3]) if ptype in CONIC_TYPES else None
    return swapped is not None and values_agree(names, a[2], a[3], swapped)


# --- The catalogue ---------------------------------------------------------------------------

class Catalogue:
    """The records being built, and the maps from the names files carry to their codes."""

    def __init__(self):
        self.spheroids = {}    # code -> (name, a, rf)
        self.datums = {}       # code -> (name, spheroid code)
        self.geographic = {}   # code -> (name, datum, pm name, pm, unit name, unit)
        self.geographic_order = []  # codes, live first
        self.projected = {}    # code -> (name, base, type, unit name, unit, values)
        self.projected_order = []
        self.definitions = collections.defaultdict(list)  # code -> [(base, unit n, unit, values)]
        self.aliases = collections.defaultdict(list)      # (kind, code) -> [names]
        self.about = {}        # (kind, code) -> (authority, status, name, area)
        self.spheroid_by_name = {}  # catalogue name -> code
        self.datum_by_esri_name = {}  # ESRI datum name -> code
        self.geographic_by_esri_name = {}  # ESRI GEOGCS name -> code
        self.next_datum = iter(PRIVATE_DATUM_CODES)
        self.next_spheroid = iter(PRIVATE_SPHEROID_CODES)
        self.next_geographic = iter(PRIVATE_GEOGRAPHIC_CODES)
        self.codes = {}        # (kind, authority, authority's code) -> catalogue code
        self.authority_code = {}  # (kind, code) -> the authority's code, where it differs
        self.replaced = collections.defaultdict(list)  # (kind, code) -> [(auth, code, name)]
        self.other_names = collections.defaultdict(list)  # (kind, auth, code) -> [names]
        self.refused = []      # (source, code, name): a release's definition of another system
        self.unlike = []       # the same, of a definition taken on its authority alone

    def add_alias(self, kind, code, name):
        primary = {"spheroid": self.spheroids, "datum": self.datums,
                   "geographic": self.geographic, "projected": self.projected}[kind][code][0]
        name = clean(name)
        if name and name.lower() != primary.lower() and \
                name.lower() not in (n.lower() for n in self.aliases[(kind, code)]):
            self.aliases[(kind, code)].append(name)

    def spheroid_for(self, tree, codes_by_name):
        """The code of a SPHEROID element: a catalogue spheroid of the same name and numbers,
        else one PROJ knows by the name, else a private one."""
        name = spheroid_name(tree.name)
        axis, inverse_flattening = tree.numbers()[:2]
        code = self.spheroid_by_name.get(name)
        if code is not None:
            return code
        code = codes_by_name.get(tree.name) or codes_by_name.get(spaced(tree.name))
        if code is None or code in self.spheroids:
            code = next(self.next_spheroid)
        self.spheroids[code] = (name, axis, inverse_flattening)
        self.spheroid_by_name[name] = code
        return code

    def datum_for(self, tree, codes_by_name):
        """The code of a DATUM element: the catalogue datum of that ESRI name, else a private
        one."""
        code = self.datum_by_esri_name.get(tree.name)
        if code is not None:
            return code
        code = next(self.next_datum)
        self.datums[code] = (spaced(tree.name), self.spheroid_for(tree.child("SPHEROID"),
                                                                  codes_by_name))
        self.datum_by_esri_name[tree.name] = code
        return code

    def add_geographic(self, code, tree, datum, about, authority_code=None):
        pm, unit = tree.child("PRIMEM"), tree.child("UNIT")
        self.geographic[code] = (geographic_name(tree.name), datum, pm.name, pm.numbers()[0],
                                 unit.name, unit.numbers()[0])
        self.geographic_order.append(code)
        self.geographic_by_esri_name.setdefault(tree.name, code)
        self.about[("geographic", code)] = about
        self.codes[("geographic", about[0], authority_code or code)] = code
        if authority_code not in (None, code):
            self.authority_code[("geographic", code)] = authority_code

    def geographic_of_wkid(self, wkid):
        """The catalogue code of the geographic system an Esri list calls wkid (its gcsWkid
        names no authority: EPSG's codes first)."""
        return self.codes.get(("geographic", "EPSG", wkid), self.codes.get(("geographic", "ESRI",
                                                                             wkid)))

    def names_of(self, kind, code):
        """Every name the catalogue knows a system by, in plain form."""
        table = self.geographic if kind == "geographic" else self.projected
        names = [table[code][0], self.about[(kind, code)][2]] + self.aliases.get((kind, code), [])
        return {plain(n) for n in names}

    def code_of_entry(self, entry):
        """The catalogue code of the system an entry of Esri's lists writes, or None. Esri and
        EPSG have given one number to two systems (Esri's Pulkovo_1995_GK_Zone_2 was 20002
        before EPSG's MWC18 Grid), so a projected entry speaks of a system when it lists the
        code under the system's authority; when the release does not say whose code it is,
        when it also gives one of the system's names or its datum; when it says another
        authority (Esri lists some EPSG systems as its own until EPSG publishes them), when it
        gives both."""
        kind = "geographic" if entry.tree.keyword == "GEOGCS" else "projected"
        authority = authority_of(entry)
        code = self.codes.get((kind, authority, entry.wkid))
        if kind == "geographic":
            return code
        if code is not None:
            if entry.authority is not None:
                return code
            return code if self.named_by(entry, code) or self.on_datum_of(entry, code) else None
        code = self.codes.get((kind, "EPSG" if authority == "ESRI" else "ESRI", entry.wkid))
        if code is not None and self.named_by(entry, code) and self.on_datum_of(entry, code):
            return code
        return None

    def named_by(self, entry, code):
        """Whether a projected entry gives system code one of its names."""
        names = self.names_of("projected", code)
        return plain(entry.tree.name) in names or plain(entry.name) in names

    def on_datum_of(self, entry, code):
        """Whether a projected entry's geographic system is on a datum of system code."""
        base = base_of(self, entry)
        bases = [self.projected[code][1]] + [b for b, _, _, _ in self.definitions.get(code, [])]
        return base is not None and \
            self.geographic[base][1] in {self.geographic[b][1] for b in bases}

    def geographic_class(self, code):
        _, datum, _, pm, _, unit = self.geographic[code]
        return (datum, round(pm, 9), float("%.12g" % unit))


def area_of_entry(entry):
    if not entry.extent:
        return None
    e = entry.extent[0]
    return (e.get("areaname", ""), e["slat"], e["llon"], e["nlat"], e["rlon"])


def build(args):
    db = sqlite3.connect(args.db)
    meta = dict(query(db, "SELECT key, value FROM metadata"))
    name_table = projection_table(args.prjimport)
    ellipsoid_of_datum = datum_ellipsoids(db)
    codes_by_name = ellipsoid_codes_by_name(db)
    geographic_names = epsg_names(db, "geodetic_crs")
    projected_names = epsg_names(db, "projected_crs")
    datum_names = epsg_names(db, "geodetic_datum")
    ellipsoid_names = epsg_names(db, "ellipsoid")
    geographic_areas = areas(db, "geodetic_crs")
    projected_areas = areas(db, "projected_crs")

    geographic = epsg_geographic(db)
    projected = epsg_projected(db)
    # Geocentric and 3D systems, which no .prj file of the converter's form describes.
    other_geodetic = {int(c) for (c,) in query(db, """SELECT code FROM geodetic_crs WHERE
                      auth_name = 'EPSG' AND type != 'geographic 2D'""")}
    print("projinfo: %d systems" % (len(geographic) + len(projected)), file=sys.stderr)
    codes = ["EPSG:%d" % c for c, _, _, _ in geographic + projected]
    wkt = projinfo_wkts(codes, "WKT1_ESRI", args.jobs)
    trees = {code: parse_wkt(text) for code, text in wkt.items() if text}
    gdal_trees = {code: parse_wkt(text)
                  for code, text in projinfo_wkts(codes, "WKT1_GDAL", args.jobs).items() if text}

    releases = {v: release_entries(v, args.esri_cache) for v in ESRI_RELEASES}
    for geo_entries, prj_entries in releases.values():
        for e in geo_entries + prj_entries:
            try:
                e.tree = parse_wkt(e.wkt)
            except (ValueError, IndexError, AttributeError):
                e.tree = None
    newest = ESRI_RELEASES[-1]

    cat = Catalogue()

    # EPSG geographic systems as PROJ writes them, live ones first.
    for deprecated_pass in (False, True):
        for code, datum, name, deprecated in sorted(geographic):
            if deprecated != deprecated_pass:
                continue
            tree = trees.get("EPSG:%d" % code)
            # PROJ writes a few systems that EPSG lists as 2D with a LINUNIT, as 3D ones.
            if tree is None or tree.keyword != "GEOGCS" or tree.child("LINUNIT") is not None:
                continue
            d = tree.child("DATUM")
            s = d.child("SPHEROID")
            ellipsoid = ellipsoid_of_datum.get(datum)
            if ellipsoid is None:
                continue
            if ellipsoid not in cat.spheroids:
                axis, inverse_flattening = s.numbers()[:2]
                cat.spheroids[ellipsoid] = (spheroid_name(s.name), axis, inverse_flattening)
                cat.spheroid_by_name.setdefault(spheroid_name(s.name), ellipsoid)
            if datum not in cat.datums:
                cat.datums[datum] = (spaced(d.name), ellipsoid)
                cat.datum_by_esri_name.setdefault(d.name, datum)
            cat.add_geographic(code, tree, datum,
                               ("EPSG", "deprecated" if deprecated else "live", name,
                                geographic_areas.get(code)))

    # Names of geographic systems, datums and spheroids.
    for code, names in esri_aliases(db, "geodetic_crs").items():
        if code in cat.geographic:
            for n in names:
                cat.add_alias("geographic", code, geographic_name(n))
    # The names of every release, and those PROJ writes for GDAL, where the definition is
    # the catalogue's.
    written = [(cat.code_of_entry(e), e.tree) for _, (geo_list, _) in sorted(releases.items())
               for e in geo_list if e.tree is not None and cat.code_of_entry(e) is not None]
    written += [(int(k.split(":")[1]), t) for k, t in gdal_trees.items()
                if t.keyword == "GEOGCS"]
    written += [(int(k.split(":")[1]), t.child("GEOGCS")) for k, t in gdal_trees.items()
                if t.keyword == "PROJCS" and t.child("GEOGCS") is not None]
    projected_base = {c: b for c, b, _, _ in projected}
    for code, tree in written:
        code = projected_base.get(code, code) if tree.keyword == "GEOGCS" and \
            code not in cat.geographic else code
        if code in cat.geographic and same_geographic_definition(cat, code, tree):
            cat.add_alias("geographic", code, geographic_name(tree.name))
            cat.geographic_by_esri_name.setdefault(tree.name, code)
            d = tree.child("DATUM")
            datum = cat.geographic[code][1]
            if datum_name(d.name):
                cat.add_alias("datum", datum, datum_name(d.name))
                cat.datum_by_esri_name.setdefault(d.name, datum)
            cat.add_alias("spheroid", cat.datums[datum][1], spheroid_name(d.child("SPHEROID").name))
    # Geographic systems of Esri's newest list that the catalogue lacks: EPSG's newer ones
    # and Esri's own, when their codes fit 16 bits.
    geo_entries, prj_entries = releases[newest]
    for deprecated_pass in (False, True):
        for e in sorted(geo_entries, key=lambda e: e.wkid):
            if e.tree is None or cat.code_of_entry(e) is not None or \
                    e.tree.child("LINUNIT") is not None or \
                    (e.deprecated != "no") != deprecated_pass:
                continue
            authority = authority_of(e)
            if authority == "EPSG" and (e.wkid in other_geodetic or e.wkid in cat.geographic):
                continue
            fits = e.wkid <= MAX_LOADABLE and e.wkid not in cat.geographic
            code = e.wkid if fits else next(cat.next_geographic)
            datum = cat.datum_for(e.tree.child("DATUM"), codes_by_name)
            cat.add_geographic(code, e.tree, datum,
                               (authority, "live" if e.deprecated == "no" else "deprecated",
                                clean(e.name), area_of_entry(e)), e.wkid)

    for code, names in esri_aliases(db, "geodetic_datum").items():
        if code in cat.datums:
            for n in names:
                if datum_name(n):
                    cat.add_alias("datum", code, datum_name(n))
    for code, (name, _) in list(cat.datums.items()):
        if code in datum_names:
            epsg = datum_names[code]
            for spelling in (epsg, re.sub(r"[^A-Za-z0-9]+", "_", epsg).strip("_")):
                if datum_name(spelling):
                    cat.add_alias("datum", code, datum_name(spelling))
    for code, (name, _, _) in list(cat.spheroids.items()):
        if code in ellipsoid_names:
            cat.add_alias("spheroid", code, spheroid_name(ellipsoid_names[code]))
    for synonym, actual in read_synonyms("datum"):
        for esri in (actual, "D_" + actual):
            code = cat.datum_by_esri_name.get(esri)
            if code is not None and datum_name(synonym):
                cat.add_alias("datum", code, datum_name(synonym))
                break
    by_spheroid_name = {name: code for code, (name, _, _) in cat.spheroids.items()}
    for synonym, actual in read_synonyms("spheroid"):
        code = by_spheroid_name.get(spheroid_name(actual))
        if code is not None:
            cat.add_alias("spheroid", code, spheroid_name(synonym))
    for synonym, actual in read_synonyms("geogcs"):
        code = cat.geographic_by_esri_name.get(actual)
        if code is not None:
            cat.add_alias("geographic", code, geographic_name(synonym))
    # The GEOGCS names files carry for each system, as the converter keys them.
    file_keys = collections.defaultdict(set)
    for code, tree in written:
        code = projected_base.get(code, code) if code not in cat.geographic else code
        file_keys[code].add(geographic_key(spaced(tree.name)))
    for code in cat.geographic:
        tree = trees.get("EPSG:%d" % code)
        if tree is not None:
            file_keys[code].add(geographic_key(spaced(tree.name)))
    drop_ambiguous_geographic_aliases(cat, file_keys)

    # Projected systems: EPSG's as PROJ writes them, then those Esri's newest list adds.
    in_scope = []
    for code, base, name, deprecated in projected:
        tree = trees.get("EPSG:%d" % code)
        if tree is None or tree.keyword != "PROJCS" or base not in cat.geographic:
            continue
        projection = tree.child("PROJECTION")
        if projection is None or type_of(name_table, projection.name) is None:
            continue
        in_scope.append((code, base, tree, ("EPSG", "deprecated" if deprecated else "live", name,
                                            projected_areas.get(code))))
    # Esri's own systems of the newest list; and EPSG's systems that PROJ writes with a
    # projection outside the name table while a release writes one of it (Esri writes UPS
    # North as a Stereographic of latitude of origin 90), as the newest such release does.
    scoped = {code for code, _, _, _ in in_scope}
    epsg_projected_about = {c: (n, dep) for c, _, n, dep in projected}
    for version in reversed(ESRI_RELEASES):
        for e in releases[version][1]:
            authority = authority_of(e)
            if e.tree is None or e.wkid in scoped or (version != newest and authority != "EPSG") \
                    or (authority == "ESRI" and e.wkid in projected_names) or \
                    type_of(name_table, (e.tree.child("PROJECTION") or Node("")).name or "") is None:
                continue
            base = cat.geographic_of_wkid(e.gcs) if e.gcs is not None else None
            if base is None and e.tree.child("GEOGCS") is not None:
                base = cat.geographic_by_esri_name.get(e.tree.child("GEOGCS").name)
            if base is None:
                continue
            if authority == "EPSG" and e.wkid in epsg_projected_about:
                name, deprecated = epsg_projected_about[e.wkid]
                about = ("EPSG", "deprecated" if deprecated else "live", name,
                         projected_areas.get(e.wkid))
            else:
                about = (authority, "live" if e.deprecated == "no" else "deprecated",
                         clean(e.name), area_of_entry(e))
            in_scope.append((e.wkid, base, e.tree, about))
            scoped.add(e.wkid)
    parameters = parameter_lists(name_table, [t for _, _, t, _ in in_scope])
    for deprecated_pass in (False, True):
        for code, base, tree, about in sorted(in_scope, key=lambda r: (r[3][0] != "EPSG", r[0])):
            if (about[1] == "deprecated") != deprecated_pass or code in cat.projected:
                continue
            ptype = type_of(name_table, tree.child("PROJECTION").name)
            unit = tree.child("UNIT")
            cat.projected[code] = (spaced(tree.name), base, ptype, unit.name, unit.numbers()[0],
                                   [value_of(tree, n) for n in parameters[ptype]])
            cat.projected_order.append(code)
            cat.about[("projected", code)] = about
            cat.codes[("projected", about[0], code)] = code

    # Every other definition and name that a source gives a projected system.
    for key, tree in gdal_trees.items():
        code = int(key.split(":")[1])
        if tree.keyword == "PROJCS" and code in cat.projected:
            cat.add_alias("projected", code, tree.name)
    for code, names in esri_aliases(db, "projected_crs").items():
        if code in cat.projected:
            for n in names:
                cat.add_alias("projected", code, spaced(n))
    for code in cat.projected:
        if code in projected_names:
            cat.add_alias("projected", code, projected_names[code])
    # Newest first: a release's names of a system help to know it in the older ones.
    for version in reversed(ESRI_RELEASES):
        for e in releases[version][1]:
            if e.tree is None:
                continue
            code = cat.code_of_entry(e)
            if code is not None:
                if not cat.named_by(e, code) and not cat.on_datum_of(e, code):
                    cat.unlike.append(("Esri " + version, code, e.name))
                cat.add_alias("projected", code, spaced(e.tree.name))
                add_definition(cat, e, code, name_table, parameters)
            elif e.wkid in cat.projected:
                cat.refused.append(("Esri " + version, e.wkid, e.name))
    esri_projected_names = {}
    for code in cat.projected_order:
        esri_projected_names.setdefault(cat.projected[code][0], code)
    for synonym, actual in read_synonyms("projcs"):
        code = esri_projected_names.get(spaced(actual))
        if code is not None:
            cat.add_alias("projected", code, synonym)

    datum_rank = datum_preference(db)
    add_datum_spellings(cat, db, datum_rank)
    order_shared_names(cat, db, releases[newest][0], datum_rank)
    add_replacements(cat, db, releases[newest])
    add_other_names(cat, db, releases, trees, gdal_trees, other_geodetic)
    return cat, parameters, meta, releases, wkt, trees, name_table


def converter_datum_key(catalogue_name):
    """What the converter compares of a catalogue datum name: spaces read as "_", any case."""
    return catalogue_name.replace(" ", "_").lower()


def area_size(box):
    """The size of an area of use's box in square degrees (0 without one); a box whose west
    lies east of its east crosses the antimeridian."""
    return 0.0 if box is None else (box[3] - box[1]) * ((box[4] - box[2]) % 360 or 360)


def datum_preference(db):
    """A key under which, of several datums, the one a name they share means is the
    greatest: live, then of the widest area of use, then of the lowest code."""
    boxes = areas(db, "geodetic_datum")
    deprecated = {int(c) for (c,) in query(db, """SELECT code FROM geodetic_datum
                  WHERE auth_name = 'EPSG' AND deprecated""")}
    return lambda code: (code not in deprecated, area_size(boxes.get(code)), -code)


def add_datum_spellings(cat, db, datum_rank):
    """The short names EPSG's alias table gives datums ("WGS84", "NAD83", "ETRS89"), as
    written and with "_" for punctuation, bare and after "D_", become aliases of their datum
    where no other datum can be read by them already. PROJ's own spellings come first: EPSG
    gives "NAD83" to NAD83(HARN) too, PROJ only to NAD83."""
    claims = collections.defaultdict(set)

    def claim(code, name):
        claims[converter_datum_key(name)].add(code)
        claims[plain(name)].add(code)
    for code, (name, _) in cat.datums.items():
        for n in [name] + cat.aliases.get(("datum", code), []):
            claim(code, n)
    for sources in ("source = 'PROJ'", "source IS NULL OR source NOT IN ('PROJ', 'ESRI')"):
        wanted = collections.defaultdict(set)
        for code, alt in query(db, """SELECT code, alt_name FROM alias_name WHERE table_name =
                                      'geodetic_datum' AND auth_name = 'EPSG' AND (%s)"""
                               % sources):
            code = int(code)
            if code not in cat.datums:
                continue
            underscored = re.sub(r"[^A-Za-z0-9]+", "_", alt).strip("_")
            # Letters outside ASCII are not punctuation: such a name is kept as written only.
            spellings = (alt, underscored, "D_" + underscored) if alt.isascii() else (alt,)
            for spelling in spellings:
                name = datum_name(spelling)
                if name:
                    wanted[name].add(code)
        for name, codes in sorted(wanted.items()):
            taken = claims[converter_datum_key(name)] | claims[plain(name)]
            if len(taken) > 1 or (taken and not taken <= codes):
                continue
            # EPSG gives "ETRS89" to ETRS89 and to IRENET95, its Irish realisation: the
            # name means the live datum of the widest area of use.
            code = next(iter(taken)) if taken else max(codes, key=datum_rank)
            cat.add_alias("datum", code, name)
            claim(code, name)


def meant_records(cat, db, newest_geographic, datum_rank):
    """For each name that several datum or geographic records share as the converter
    compares it, the record the name means: the one Esri's own geographic system of that
    name uses (D_WGS_1984 is the datum of GCS_WGS_1984, 6326, not WGS 84 (G2139)),
    otherwise the live one of the widest area of use."""
    geographic_boxes = areas(db, "geodetic_crs")
    esri_geographic = {}  # ESRI GEOGCS name -> catalogue code, live systems of the newest list
    for e in newest_geographic:
        code = cat.code_of_entry(e) if e.tree is not None else None
        if code is not None and e.deprecated == "no":
            esri_geographic.setdefault(e.tree.name.lower(), code)

    datum_groups = collections.defaultdict(list)
    for code in sorted(cat.datums):
        datum_groups[converter_datum_key(cat.datums[code][0])].append(code)
    meant_datum = {}
    for key, codes in datum_groups.items():
        if len(codes) < 2:
            continue
        tail = key[2:] if key.startswith("d_") else key
        system = esri_geographic.get("gcs_" + tail)
        if system is not None and cat.geographic[system][1] in codes:
            meant_datum[key] = cat.geographic[system][1]
        else:
            meant_datum[key] = max(codes, key=datum_rank)

    geographic_groups = collections.defaultdict(list)
    for code in cat.geographic_order:
        geographic_groups[geographic_key(cat.geographic[code][0])].append(code)
    meant_geographic = {}
    for key, codes in geographic_groups.items():
        if len(codes) < 2:
            continue
        system = esri_geographic.get("gcs_" + key.replace(" ", "_"))
        if system in codes:
            meant_geographic[key] = system
        else:
            meant_geographic[key] = max(codes, key=lambda c: (
                cat.about[("geographic", c)][1] == "live", area_size(geographic_boxes.get(c)), -c))
    return meant_datum, meant_geographic


def meant_first(order, key_of, meant):
    """order with the meant record of each shared key moved to the first place the key has;
    the others keep their order."""
    order = list(order)
    places = collections.defaultdict(list)
    for i, code in enumerate(order):
        places[key_of(code)].append(i)
    for key, code in meant.items():
        at = places[key]
        members = [order[i] for i in at]
        members.remove(code)
        for i, member in zip(at, [code] + members):
            order[i] = member
    return order


def order_shared_names(cat, db, newest_geographic, datum_rank):
    """Writes first, of records that share a name, the one the name means: the converter
    takes the first equal record."""
    meant_datum, meant_geographic = meant_records(cat, db, newest_geographic, datum_rank)
    cat.datum_order = meant_first(sorted(cat.datums),
                                  lambda c: converter_datum_key(cat.datums[c][0]), meant_datum)
    cat.geographic_order = meant_first(cat.geographic_order,
                                       lambda c: geographic_key(cat.geographic[c][0]),
                                       meant_geographic)
    cat.meant = (meant_datum, meant_geographic)


def check_shared_names(cat):
    """Fails the generation when, in the catalogue as written, a name that several datum or
    geographic records share does not find the record it means first."""
    first_datum, first_geographic = {}, {}
    with open(CATALOGUE, encoding="latin-1") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "datum":
                first_datum.setdefault(converter_datum_key(fields[2]), int(fields[1]))
            elif fields[0] == "geographic":
                first_geographic.setdefault(geographic_key(fields[2]), int(fields[1]))
    meant_datum, meant_geographic = cat.meant
    wrong = ["datum %r finds %d first, not %d" % (k, first_datum[k], c)
             for k, c in sorted(meant_datum.items()) if first_datum.get(k) != c]
    wrong += ["geographic %r finds %d first, not %d" % (k, first_geographic[k], c)
              for k, c in sorted(meant_geographic.items()) if first_geographic.get(k) != c]
    if wrong:
        sys.exit("shared names in the wrong order:\n  " + "\n  ".join(wrong))
    print("shared names: %d datum and %d geographic, each meaning its first record"
          % (len(meant_datum), len(meant_geographic)), file=sys.stderr)


def add_replacements(cat, db, newest):
    """What replaces each deprecated system: EPSG's deprecation table, else the latest code
    Esri's newest list gives it."""
    names = {"geodetic_crs": epsg_names(db, "geodetic_crs"),
             "projected_crs": epsg_names(db, "projected_crs")}
    for table, kind in (("geodetic_crs", "geographic"), ("projected_crs", "projected")):
        for code, auth, replacement in query(db, """SELECT deprecated_code,
                replacement_auth_name, replacement_code FROM deprecation WHERE table_name = ?
                AND deprecated_auth_name = 'EPSG'""", table):
            code = cat.codes.get((kind, "EPSG", int(code)))
            if code is None or auth != "EPSG" or \
                    cat.about[(kind, code)][1] != "deprecated":
                continue
            replacement = int(replacement)
            cat.replaced[(kind, code)].append(("EPSG", replacement,
                                               names[table].get(replacement, "")))
    entries = {(authority_of(e), e.wkid): e for e in newest[0] + newest[1]}
    for e in newest[0] + newest[1]:
        if e.tree is None or e.deprecated == "no" or e.latest in (None, e.wkid):
            continue
        code = cat.code_of_entry(e)
        kind = "geographic" if e.tree.keyword == "GEOGCS" else "projected"
        if code is None or cat.replaced.get((kind, code)) or \
                cat.about[(kind, code)][1] != "deprecated":
            continue
        latest = entries.get(("EPSG", e.latest)) or entries.get(("ESRI", e.latest))
        if latest is not None:
            cat.replaced[(kind, code)].append((authority_of(latest), latest.wkid,
                                               clean(latest.name)))


def add_other_names(cat, db, releases, trees, gdal_trees, not_2d):
    """The names of the systems the sources list and the catalogue cannot hold (another
    projection, a 3D system), so that a file that carries one can be told what it names.
    The EPSG codes not_2d, of geocentric and 3D systems, carry the names of their 2D ones,
    which are meant instead."""
    def add(kind, authority, code, name):
        name = clean(spaced(name)) if name else ""
        names = cat.other_names[(kind, authority, code)]
        if name and plain(name) not in {plain(n) for n in names}:
            names.append(name)
    held = {(kind, authority, code) for (kind, authority, code) in cat.codes}
    for table, kind in (("geodetic_crs", "geographic"), ("projected_crs", "projected")):
        esri = esri_aliases(db, table)
        for code, name in epsg_names(db, table).items():
            if (kind, "EPSG", code) in held or (kind == "geographic" and code in not_2d):
                continue
            add(kind, "EPSG", code, name)
            for alias in esri.get(code, []):
                add(kind, "EPSG", code, alias)
            for source in (trees, gdal_trees):
                tree = source.get("EPSG:%d" % code)
                if tree is not None and tree.name:
                    add(kind, "EPSG", code, tree.name)
    for _, (geo_list, prj_list) in sorted(releases.items()):
        for e in geo_list + prj_list:
            kind = "geographic" if e.wkt.startswith("GEOGCS") else "projected"
            if (kind, authority_of(e), e.wkid) not in held and \
                    not (authority_of(e) == "EPSG" and e.wkid in not_2d):
                add(kind, authority_of(e), e.wkid, e.name)
    for key in [k for k, v in cat.other_names.items() if not v]:
        del cat.other_names[key]


def same_geographic_definition(cat, code, tree):
    """Whether a GEOGCS element defines the catalogue's geographic system code: the same
    spheroid numbers, prime meridian and unit."""
    d = tree.child("DATUM")
    s = d.child("SPHEROID") if d is not None else None
    pm, unit = tree.child("PRIMEM"), tree.child("UNIT")
    if s is None or pm is None or unit is None or len(s.numbers()) < 2 or not pm.numbers() or \
            not unit.numbers():
        return False
    _, datum, _, pmv, _, unitv = cat.geographic[code]
    _, axis, inverse_flattening = cat.spheroids[cat.datums[datum][1]]
    # GDAL writes the prime meridian in degrees whatever the unit.
    pm_degrees = pm.numbers()[0]
    return (abs(s.numbers()[0] - axis) < 1e-3 and abs(s.numbers()[1] - inverse_flattening) < 1e-6
            and unit_agrees(unit.numbers()[0], unitv)
            and (abs(pm_degrees - pmv) < 1e-7 or
                 abs(pm_degrees - pmv * unitv / (math.pi / 180)) < 1e-7))


def drop_ambiguous_geographic_aliases(cat, file_keys):
    """Keeps a geographic alias only when the converter cannot take it for another system:
    its comparison key must be neither the key of another system's name or alias nor the
    key that the converter makes of a name another system's files carry (it drops the first
    word of a file's name too, so "SRB_ETRS89" reads as "ETRS89")."""
    owners = collections.defaultdict(set)
    for code, record in cat.geographic.items():
        owners[geographic_key(record[0])].add(code)
        for alias in cat.aliases.get(("geographic", code), []):
            owners[geographic_key(alias)].add(code)
    for code, keys in file_keys.items():
        if code in cat.geographic:
            for key in keys:
                owners[key].add(code)
    same = {code: cat.geographic_class(code) for code in cat.geographic}
    for code in cat.geographic:
        kept = []
        for alias in cat.aliases.get(("geographic", code), []):
            others = {c for c in owners[geographic_key(alias)] if same[c] != same[code]}
            if not others:
                kept.append(alias)
        cat.aliases[("geographic", code)] = kept


def definition_of(tree, base, name_table, parameters):
    ptype = type_of(name_table, (tree.child("PROJECTION") or Node("")).name or "")
    unit = tree.child("UNIT")
    if ptype is None or unit is None or not unit.numbers():
        return None
    return (base, ptype, unit.name, unit.numbers()[0],
            [value_of(tree, n) for n in parameters[ptype]])


def base_of(cat, entry):
    geogcs = entry.tree.child("GEOGCS")
    by_name = cat.geographic_by_esri_name.get(geogcs.name) if geogcs is not None else None
    return by_name if by_name is not None else cat.geographic_of_wkid(entry.gcs)


def add_definition(cat, entry, code, name_table, parameters):
    """Adds entry's definition of code when the catalogue's ones would not identify it."""
    base = base_of(cat, entry)
    if base is None:
        return
    d = definition_of(entry.tree, base, name_table, parameters)
    if d is None:
        return
    _, primary_base, ptype, _, unit, values = cat.projected[code]
    if d[1] != ptype:
        return
    names = parameters[ptype]
    candidate = (cat.geographic_class(base), ptype, d[3], d[4])
    known = [(cat.geographic_class(primary_base), ptype, unit, values)] + \
        [(cat.geographic_class(b), ptype, u, v) for b, _, u, v in cat.definitions[code]]
    if any(definitions_agree(ptype, names, candidate, k) for k in known):
        return
    cat.definitions[code].append((base, d[2], d[3], d[4]))


# --- Writing ---------------------------------------------------------------------------------

def area_fields(area):
    if area is None:
        return []
    name, s, w, n, e = area
    return [clean(name) or "-", number(s), number(w), number(n), number(e)]


def write_catalogue(cat, parameters, meta):
    releases = "%s to %s" % (ESRI_RELEASES[0], ESRI_RELEASES[-1])
    aliases = sum(len(v) for v in cat.aliases.values())
    definitions = sum(len(v) for v in cat.definitions.values())
    with open(CATALOGUE, "w", newline="\n", encoding="latin-1", errors="replace") as out:
        out.write("# The reference host's catalogue. Generated by tools/generate_catalogue.py; "
                  "do not edit;\n")
        out.write("# records of your own go in custom.tsv beside it, which is embedded after "
                  "this file.\n")
        out.write("# Source: PROJ %s database, EPSG %s (%s), ESRI names as PROJ writes them "
                  "(ESRI data of %s); Esri's @esri/proj-codes %s; Esri's synonym tables of "
                  "ArcGIS Pro 3.7.\n" % (meta.get("PROJ.VERSION"), meta.get("EPSG.VERSION"),
                                         meta.get("EPSG.DATE"), meta.get("ESRI.DATE"), releases))
        out.write("# Esri's data is used under the Apache License 2.0 "
                  "(tools/data/esri-projection-engine/LICENSE.txt).\n")
        out.write("# %d spheroids, %d datums, %d geographic systems, %d projection types, "
                  "%d projected systems, %d further definitions, %d aliases, %d replacements, "
                  "%d names of systems it cannot hold.\n"
                  % (len(cat.spheroids), len(cat.datums), len(cat.geographic), len(parameters),
                     len(cat.projected), definitions, aliases,
                     sum(len(v) for v in cat.replaced.values()),
                     sum(len(v) for v in cat.other_names.values())))
        for code in sorted(cat.spheroids):
            name, a, rf = cat.spheroids[code]
            out.write("spheroid\t%d\t%s\t%s\t%s\n" % (code, clean(name), number(a), number(rf)))
        for code in cat.datum_order:
            name, ellipsoid = cat.datums[code]
            out.write("datum\t%d\t%s\t%d\n" % (code, clean(name), ellipsoid))
        for code in cat.geographic_order:
            name, datum, pm, pmv, unit, unitv = cat.geographic[code]
            out.write("geographic\t%d\t%s\t%d\t%s\t%s\t%s\t%s\n"
                      % (code, clean(name), datum, clean(pm), number(pmv), clean(unit),
                         number(unitv)))
        for ptype in sorted(parameters):
            out.write("\t".join(["projection", str(ptype)] + parameters[ptype]) + "\n")
        for code in cat.projected_order:
            name, base, ptype, unit, unitv, values = cat.projected[code]
            out.write("\t".join(["projected", str(code), clean(name), str(base), str(ptype),
                                 clean(unit), number(unitv)] + [number(v) for v in values]) + "\n")
        for code in cat.projected_order:
            for base, unit, unitv, values in cat.definitions.get(code, []):
                out.write("\t".join(["definition", str(code), str(base), clean(unit),
                                     number(unitv)] + [number(v) for v in values]) + "\n")
        for kind, codes in (("geographic", cat.geographic_order),
                            ("projected", cat.projected_order)):
            for code in codes:
                authority, status, name, area = cat.about[(kind, code)]
                if (kind, code) in cat.authority_code:
                    authority += ":%d" % cat.authority_code[(kind, code)]
                out.write("\t".join(["about", kind, str(code), authority, status, clean(name)] +
                                    area_fields(area)) + "\n")
        for kind, codes in (("geographic", cat.geographic_order),
                            ("projected", cat.projected_order)):
            for code in codes:
                for authority, replacement, name in cat.replaced.get((kind, code), []):
                    out.write("replaced\t%s\t%d\t%s:%d\t%s\n"
                              % (kind, code, authority, replacement, clean(name)))
        for (kind, authority, code), names in sorted(cat.other_names.items()):
            for name in names:
                out.write("othername\t%s\t%s:%d\t%s\n" % (kind, authority, code, name))
        for kind, codes in (("spheroid", sorted(cat.spheroids)), ("datum", cat.datum_order),
                            ("geographic", cat.geographic_order),
                            ("projected", cat.projected_order)):
            for code in codes:
                for alias in cat.aliases.get((kind, code), []):
                    out.write("alias\t%s\t%d\t%s\n" % (kind, code, alias))


def spread(items, count):
    """At most count items, evenly spread over the list."""
    if len(items) <= count:
        return list(items)
    step = len(items) / count
    return [items[int(i * step)] for i in range(count)]


def projected_keys(cat, parameters):
    """Code -> every definition of it as (geographic class, type, unit, values)."""
    keys = collections.defaultdict(list)
    for code, (_, base, ptype, _, unit, values) in cat.projected.items():
        keys[code].append((cat.geographic_class(base), ptype, unit, values))
        for b, _, u, v in cat.definitions.get(code, []):
            keys[code].append((cat.geographic_class(b), ptype, u, v))
    return keys


def equivalents_of(cat, parameters, keys, tree, base, name_table):
    """The catalogue codes that a string of this definition identifies as."""
    if tree.keyword == "GEOGCS":
        wanted = cat.geographic_class(base)
        return sorted(c for c in cat.geographic if cat.geographic_class(c) == wanted)
    ptype = type_of(name_table, tree.child("PROJECTION").name)
    unit = tree.child("UNIT").numbers()[0]
    candidate = (cat.geographic_class(base), ptype, unit,
                 [value_of(tree, n) for n in parameters[ptype]])
    return sorted(c for c, ks in keys.items()
                  if any(definitions_agree(ptype, parameters[ptype], candidate, k) for k in ks))


def write_corpus(cat, parameters, releases, wkt, trees, name_table):
    """A sample of ESRI strings, as PROJ writes them and as Esri's releases do, with the code
    each came from, the expected result and the codes it may identify as."""
    keys = projected_keys(cat, parameters)
    lines = []  # (code, expected, source, text)

    live_geographic = [c for c in cat.geographic_order if cat.about[("geographic", c)][1] ==
                       "live" and "EPSG:%d" % c in wkt and wkt["EPSG:%d" % c]]
    for c in spread(live_geographic, 60):
        lines.append((c, "ok", wkt["EPSG:%d" % c]))
    by_projection = collections.defaultdict(list)
    for code in cat.projected_order:
        tree = trees.get("EPSG:%d" % code)
        projection = tree.child("PROJECTION") if tree is not None else None
        # As PROJ writes it, when PROJ writes it with a projection of the name table.
        if cat.about[("projected", code)][0] == "EPSG" and projection is not None and \
                type_of(name_table, projection.name) is not None:
            by_projection[cat.projected[code][2]].append(code)
    for ptype in sorted(by_projection):
        lines += [(c, "ok", wkt["EPSG:%d" % c]) for c in spread(by_projection[ptype], 40)]
    outside = collections.defaultdict(list)
    for key, text in wkt.items():
        if text and text.startswith("PROJCS"):
            tree = parse_wkt(text)
            projection = tree.child("PROJECTION")
            if projection is not None and type_of(name_table, projection.name) is None:
                outside[projection.name].append(int(key.split(":")[1]))
    for projection in sorted(outside):
        lines += [(c, "false", wkt["EPSG:%d" % c]) for c in spread(sorted(outside[projection]), 2)]

    # Esri's own strings: a spread over releases, projections and authorities, and the cases
    # that need the host's rules (exchanged parallels, rounded values, renamed datums,
    # deprecated codes, Esri's systems).
    chosen = []
    newest_geo, newest_prj = releases[ESRI_RELEASES[-1]]
    esri_projected = [e for e in newest_prj if e.tree is not None and cat.code_of_entry(e)]
    chosen += spread([e for e in esri_projected if e.authority == "Esri"], 40)
    chosen += spread([e for e in esri_projected if e.authority == "EPSG"], 60)
    chosen += spread([e for e in esri_projected if cat.code_of_entry(e) in cat.definitions], 40)
    chosen += spread([e for e in esri_projected if e.deprecated != "no"], 15)
    chosen += [e for e in esri_projected if e.wkid in (102003, 54030, 54009, 3067, 2264, 32030,
                                                      2154, 2263, 3104)]
    newest_geo = [e for e in newest_geo if e.tree is not None and cat.code_of_entry(e)]
    private = [e for e in newest_geo if ("geographic", cat.code_of_entry(e)) in cat.authority_code]
    chosen += spread([e for e in newest_geo if e not in private], 40)
    chosen += spread(private, 10)
    for version in ESRI_RELEASES[:-1:3]:
        _, prj = releases[version]
        chosen += spread([e for e in prj if e.tree is not None and cat.code_of_entry(e)], 10)
    seen = set()
    for e in chosen:
        if e.wkt in seen:
            continue
        seen.add(e.wkt)
        projection = e.tree.child("PROJECTION")
        readable = projection is None or type_of(name_table, projection.name) is not None
        lines.append((cat.code_of_entry(e), "ok" if readable else "false", e.wkt))

    with open(CORPUS, "w", newline="\n") as out:
        out.write("# Code, expected result, codes of identical definition (\"-\" for none), ESRI "
                  "WKT as PROJ or one of Esri's releases writes it. Generated by "
                  "tools/generate_catalogue.py.\n")
        out.write("# Esri's strings are used under the Apache License 2.0 "
                  "(tools/data/esri-projection-engine/LICENSE.txt).\n")
        for code, expected, text in lines:
            same = "-"
            if expected == "ok":
                tree = parse_wkt(text)
                geogcs = tree if tree.keyword == "GEOGCS" else tree.child("GEOGCS")
                base = cat.geographic_by_esri_name.get(geogcs.name)
                if base is None:
                    base = code if tree.keyword == "GEOGCS" else cat.projected[code][1]
                codes = [c for c in equivalents_of(cat, parameters, keys, tree, base, name_table)
                         if c != code]
                same = ",".join(str(c) for c in codes) or "-"
            out.write("%d\t%s\t%s\t%s\n" % (code, expected, same, text))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--prjimport", required=True, help="a built prjimport, for the name table")
    parser.add_argument("--db", default="/usr/share/proj/proj.db", help="PROJ's database")
    parser.add_argument("--esri-cache", default=os.path.join(ROOT, "build", "esri-proj-codes"),
                        help="where the fetched releases of @esri/proj-codes are kept")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--self-check", action="store_true",
                        help="convert every system as PROJ and every release writes it")
    args = parser.parse_args()

    cat, parameters, meta, releases, wkt, trees, name_table = build(args)
    write_catalogue(cat, parameters, meta)
    check_shared_names(cat)
    write_corpus(cat, parameters, releases, wkt, trees, name_table)
    print("catalogue: %d geographic, %d projected, %d further definitions, %d aliases"
          % (len(cat.geographic), len(cat.projected),
             sum(len(v) for v in cat.definitions.values()),
             sum(len(v) for v in cat.aliases.values())), file=sys.stderr)
    if args.self_check:
        import self_check
        self_check.run(args, cat, parameters, releases, wkt, name_table)


if __name__ == "__main__":
    main()
