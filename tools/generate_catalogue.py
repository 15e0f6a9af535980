#!/usr/bin/env python3
"""Generates the reference host's catalogue and the identification corpus from PROJ's data.

The catalogue holds every non-deprecated EPSG geographic 2D system that has an ESRI name,
with its datum and ellipsoid, and every non-deprecated EPSG projected system on one of
those whose ESRI projection name is in the converter's name table. Names are written in
the forms the converter compares: "GCS WGS 1984", "D WGS 1984", "S WGS1984".

The ESRI names and values are those PROJ writes in ESRI's WKT (projinfo -o WKT1_ESRI); the
codes and the links between records come from PROJ's SQLite database.

Needs Debian's proj-bin and proj-data, and a built prjimport for the name table:
    python3 tools/generate_catalogue.py --prjimport build/prjimport
"""

import argparse
import collections
import concurrent.futures
import os
import re
import sqlite3
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUE = os.path.join(ROOT, "host", "reference", "catalogue", "catalogue.tsv")
CORPUS = os.path.join(ROOT, "tests", "fixtures", "esri-corpus.tsv")
MAX_PARAMETERS = 8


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
            else:
                root = node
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
        i += 1
    return root


def esri_wkt(code):
    out = subprocess.run(["projinfo", "-o", "WKT1_ESRI", "-q", "--single-line", code],
                         capture_output=True, text=True)
    text = out.stdout.strip()
    return text if out.returncode == 0 and text.startswith(("GEOGCS[", "PROJCS[")) else None


def esri_wkts(codes, jobs):
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return dict(zip(codes, pool.map(esri_wkt, codes)))


# --- The database ---------------------------------------------------------------------------

def query(db, sql, *args):
    return db.execute(sql, args).fetchall()


def epsg_geographic(db):
    """Codes of non-deprecated EPSG geographic 2D systems with an ESRI name, with datum codes."""
    return query(db, """
        SELECT CAST(g.code AS INTEGER), CAST(g.datum_code AS INTEGER) FROM geodetic_crs g
        WHERE g.auth_name = 'EPSG' AND g.type = 'geographic 2D' AND g.deprecated = 0
          AND g.datum_auth_name = 'EPSG'
          AND EXISTS (SELECT 1 FROM alias_name a WHERE a.table_name = 'geodetic_crs'
                      AND a.auth_name = 'EPSG' AND a.code = g.code AND a.source = 'ESRI')
        ORDER BY CAST(g.code AS INTEGER)""")


def datum_ellipsoids(db):
    return dict(query(db, """
        SELECT CAST(code AS INTEGER), CAST(ellipsoid_code AS INTEGER) FROM geodetic_datum
        WHERE auth_name = 'EPSG' AND ellipsoid_auth_name = 'EPSG'"""))


def epsg_projected(db, geographic_codes):
    rows = query(db, """
        SELECT CAST(code AS INTEGER), CAST(geodetic_crs_code AS INTEGER) FROM projected_crs
        WHERE auth_name = 'EPSG' AND deprecated = 0 AND geodetic_crs_auth_name = 'EPSG'
        ORDER BY CAST(code AS INTEGER)""")
    return [(code, base) for code, base in rows if base in geographic_codes]


def esri_projected_codes(db):
    """ESRI's own projected systems: only read for the parameter names each projection takes."""
    return [c for (c,) in query(db, """
        SELECT code FROM projected_crs WHERE auth_name = 'ESRI' AND deprecated = 0
        ORDER BY CAST(code AS INTEGER)""")]


# --- Building the records -------------------------------------------------------------------

def spaced(esri_name):
    return esri_name.replace("_", " ")


def geographic_name(esri_name):
    """The catalogue name of a geographic system. The converter drops the first word of both
    the file's name and the catalogue's before comparing; an ESRI name that does not start
    with GCS_ gets the word GCS in front, so that no file name can match it by its tail alone
    ("RGF93_(lon-lat)" would otherwise match every "... (lon-lat)" system)."""
    name = spaced(esri_name)
    return name if esri_name.startswith("GCS_") else "GCS " + name


def spheroid_name(esri_name):
    return "S " + esri_name.replace("_", "")


def number(value):
    return repr(float(value))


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
        if p.name.lower() == name.lower():
            return p.numbers()[0]
    return 1.0 if name.lower() == "scale_factor" else 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--prjimport", required=True, help="a built prjimport, for the name table")
    parser.add_argument("--db", default="/usr/share/proj/proj.db", help="PROJ's database")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    db = sqlite3.connect(args.db)
    meta = dict(query(db, "SELECT key, value FROM metadata"))
    name_table = projection_table(args.prjimport)
    ellipsoid_of_datum = datum_ellipsoids(db)

    geographic = [(c, d) for c, d in epsg_geographic(db) if c <= 65535 and d <= 65535]
    geographic_codes = {c for c, _ in geographic}
    projected = epsg_projected(db, geographic_codes)
    esri_own = esri_projected_codes(db)

    wkt = esri_wkts(["EPSG:%d" % c for c, _ in geographic + projected] +
                    ["ESRI:%s" % c for c in esri_own], args.jobs)
    trees = {code: parse_wkt(text) for code, text in wkt.items() if text}

    spheroids, datums, systems = {}, {}, []
    for code, datum in geographic:
        tree = trees.get("EPSG:%d" % code)
        if tree is None or tree.keyword != "GEOGCS":
            print("skipped EPSG:%d: no ESRI GEOGCS" % code, file=sys.stderr)
            continue
        d = tree.child("DATUM")
        s = d.child("SPHEROID")
        ellipsoid = ellipsoid_of_datum[datum]
        axis, inverse_flattening = s.numbers()[:2]
        spheroids.setdefault(ellipsoid, (spheroid_name(s.name), axis, inverse_flattening))
        datums.setdefault(datum, (spaced(d.name), ellipsoid))
        pm, unit = tree.child("PRIMEM"), tree.child("UNIT")
        systems.append((code, geographic_name(tree.name), datum, pm.name, pm.numbers()[0], unit.name,
                        unit.numbers()[0]))

    known_systems = {s[0] for s in systems}
    type_trees = [t for k, t in trees.items() if t.keyword == "PROJCS"]
    parameters = parameter_lists(name_table, type_trees)

    projected_rows, outside_table = [], []
    for code, base in projected:
        tree = trees.get("EPSG:%d" % code)
        if tree is None or tree.keyword != "PROJCS" or base not in known_systems:
            continue
        projection = tree.child("PROJECTION").name
        ptype = type_of(name_table, projection)
        if ptype is None:
            outside_table.append((code, projection))
            continue
        unit = tree.child("UNIT")
        values = [value_of(tree, n) for n in parameters[ptype]]
        projected_rows.append((code, spaced(tree.name), base, ptype, unit.name, unit.numbers()[0],
                               values, projection))

    with open(CATALOGUE, "w", newline="\n") as out:
        out.write("# The reference host's catalogue. Generated by tools/generate_catalogue.py; do not edit;\n")
        out.write("# records of your own go in custom.tsv beside it, which is embedded after this file.\n")
        out.write("# Source: PROJ %s database, EPSG %s (%s), ESRI names as PROJ writes them (ESRI data of %s).\n"
                  % (meta.get("PROJ.VERSION"), meta.get("EPSG.VERSION"), meta.get("EPSG.DATE"),
                     meta.get("ESRI.DATE")))
        out.write("# %d spheroids, %d datums, %d geographic systems, %d projection types, "
                  "%d projected systems.\n" % (len(spheroids), len(datums), len(systems),
                                               len(parameters), len(projected_rows)))
        for code in sorted(spheroids):
            name, a, rf = spheroids[code]
            out.write("spheroid\t%d\t%s\t%s\t%s\n" % (code, name, number(a), number(rf)))
        for code in sorted(datums):
            name, ellipsoid = datums[code]
            out.write("datum\t%d\t%s\t%d\n" % (code, name, ellipsoid))
        for code, name, datum, pm, pmv, unit, unitv in systems:
            out.write("geographic\t%d\t%s\t%d\t%s\t%s\t%s\t%s\n"
                      % (code, name, datum, pm, number(pmv), unit, number(unitv)))
        for ptype in sorted(parameters):
            out.write("\t".join(["projection", str(ptype)] + parameters[ptype]) + "\n")
        for code, name, base, ptype, unit, unitv, values, _ in projected_rows:
            out.write("\t".join(["projected", str(code), name, str(base), str(ptype), unit,
                                 number(unitv)] + [number(v) for v in values]) + "\n")

    write_corpus(wkt, systems, projected_rows, outside_table)
    print("catalogue: %d geographic, %d projected; %d projected outside the name table"
          % (len(systems), len(projected_rows), len(outside_table)), file=sys.stderr)


def spread(items, count):
    """At most count items, evenly spread over the list."""
    if len(items) <= count:
        return list(items)
    step = len(items) / count
    return [items[int(i * step)] for i in range(count)]


def equivalent_codes(systems, projected_rows):
    """For each code, the other catalogue codes whose records define the same system: the
    same datum, prime meridian and unit for a geographic system; the same geographic
    definition, projection type, unit and parameter values for a projected one. A lookup
    may answer any of them."""
    geographic_key = {code: (datum, number(pmv), number(unitv))
                      for code, _, datum, _, pmv, _, unitv in systems}
    projected_key = {code: (geographic_key[base], ptype, number(unitv),
                            tuple(number(v) for v in values))
                     for code, _, base, ptype, _, unitv, values, _ in projected_rows}
    equivalents = {}
    for keys in (geographic_key, projected_key):
        by_key = collections.defaultdict(list)
        for code, key in keys.items():
            by_key[key].append(code)
        for code, key in keys.items():
            equivalents[code] = sorted(c for c in by_key[key] if c != code)
    return equivalents


def write_corpus(wkt, systems, projected_rows, outside_table):
    """A sample of ESRI strings with the EPSG code each came from, the expected result and
    the codes of identical definition that identify it as well."""
    equivalents = equivalent_codes(systems, projected_rows)
    by_projection = collections.defaultdict(list)
    for row in projected_rows:
        by_projection[row[7]].append(row[0])
    outside = collections.defaultdict(list)
    for code, projection in outside_table:
        outside[projection].append(code)

    lines = [("ok", c) for c in spread([s[0] for s in systems], 60)]
    for projection in sorted(by_projection):
        lines += [("ok", c) for c in spread(by_projection[projection], 40)]
    for projection in sorted(outside):
        lines += [("false", c) for c in spread(outside[projection], 2)]
    with open(CORPUS, "w", newline="\n") as out:
        out.write("# EPSG code, expected result, codes of identical definition (\"-\" for none), "
                  "ESRI WKT as PROJ writes it. Generated by tools/generate_catalogue.py.\n")
        for expected, code in lines:
            same = ",".join(str(c) for c in equivalents.get(code, [])) or "-"
            out.write("%d\t%s\t%s\t%s\n" % (code, expected, same, wkt["EPSG:%d" % code]))


if __name__ == "__main__":
    main()
