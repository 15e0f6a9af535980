"""The generator's self-check: every catalogue system, as PROJ writes it and as every release
of Esri's lists writes it, must convert and identify to itself or to a system of identical
definition; and the figures behind the host's agreement bounds.

Run through tools/generate_catalogue.py --self-check, where the generator's inputs are.
"""

import collections
import json
import os
import subprocess
import sys
import tempfile

import generate_catalogue as g


def sources_of(cat, releases, wkt):
    """(code, source, WKT) for every catalogue system as each source writes it."""
    found = []
    for kind, codes in (("geographic", cat.geographic), ("projected", cat.projected)):
        for code in codes:
            text = wkt.get("EPSG:%d" % code)
            if text:
                found.append((code, "PROJ", text))
    for version, (geo_list, prj_list) in sorted(releases.items()):
        for e in geo_list:
            if e.wkid in cat.geographic and e.tree is not None:
                found.append((e.wkid, "Esri " + version, e.wkt))
        for e in prj_list:
            if e.wkid in cat.projected and e.tree is not None:
                found.append((e.wkid, "Esri " + version, e.wkt))
    return found


def convert_all(prjimport, texts):
    """The JSON record prjimport gives each text, converting them all in one run."""
    with tempfile.TemporaryDirectory() as folder:
        names = []
        for i, text in enumerate(texts):
            name = os.path.join(folder, "%07d.prj" % i)
            with open(name, "w", encoding="latin-1", errors="replace") as f:
                f.write(text)
            names.append(name)
        # The catalogue just written, not the one built into the prjimport at hand.
        out = subprocess.run([prjimport, "--json", "--catalogue", g.CATALOGUE, folder],
                             capture_output=True, text=True)
        records = {}
        for line in out.stdout.splitlines():
            record = json.loads(line)
            records[record["file"]] = record
        return [records.get(name) for name in names]


def bounds(cat, parameters):
    """For each kind, the smallest difference above its bound between two catalogue systems
    that agree in everything else, and how many such pairs lie within it (systems of the
    same definition, whose ties the host settles)."""
    bound = {"linear": g.LINEAR_TOLERANCE_M, "angle": g.ANGLE_TOLERANCE_DEG,
             "scale": g.SCALE_TOLERANCE}
    closest = {kind: float("inf") for kind in bound}
    within = 0
    buckets = collections.defaultdict(list)
    for code, (_, base, ptype, _, unit, values) in cat.projected.items():
        buckets[(cat.geographic_class(base), ptype, float("%.12g" % unit))].append(values)
    for (_, ptype, unit), lists in buckets.items():
        names = parameters[ptype]
        unique = sorted({tuple(v) for v in lists})
        for i in range(len(unique)):
            for j in range(i + 1, len(unique)):
                a, b = unique[i], unique[j]
                sizes = [abs(a[k] - b[k]) * (unit if g.parameter_kind(names[k]) == "linear"
                                             else 1.0) for k in range(len(names))]
                beyond = [k for k in range(len(names))
                          if sizes[k] > bound[g.parameter_kind(names[k])]]
                if not beyond:
                    within += 1
                    continue
                if len(beyond) == 1:
                    kind = g.parameter_kind(names[beyond[0]])
                    closest[kind] = min(closest[kind], sizes[beyond[0]])
    return closest, within


def note_deviation(cat, parameters, tree, code, deviation):
    """Keeps the largest difference of each kind between a source's values and the
    catalogue's record of the code, among the sources the record itself identifies."""
    if tree.keyword != "PROJCS" or code not in cat.projected:
        return
    _, _, ptype, _, unit, values = cat.projected[code]
    names = parameters[ptype]
    written = [g.value_of(tree, n) for n in names]
    if not g.values_agree(names, unit, values, written):
        swapped = g.swapped_parallels(names, written) if ptype in g.CONIC_TYPES else None
        if swapped is None or not g.values_agree(names, unit, values, swapped):
            return
        written = swapped
    for name, a, b in zip(names, values, written):
        kind = g.parameter_kind(name)
        deviation[kind] = max(deviation[kind], abs(a - b) * (unit if kind == "linear" else 1.0))


def run(args, cat, parameters, releases, wkt, name_table):
    sources = sources_of(cat, releases, wkt)
    unique = {}
    for code, source, text in sources:
        unique.setdefault((code, text), source)
    items = sorted(unique.items())
    print("self-check: converting %d strings (%d codes, %d sources)"
          % (len(items), len({c for (c, _), _ in items}), len(sources)), file=sys.stderr)
    records = convert_all(args.prjimport, [text for (_, text), _ in items])
    keys = g.projected_keys(cat, parameters)

    tally = collections.Counter()
    wrong = []
    deviation = {"linear": 0.0, "angle": 0.0, "scale": 0.0}
    for ((code, text), source), record in zip(items, records):
        tree = g.parse_wkt(text)
        if tree.keyword == "PROJCS":
            projection = tree.child("PROJECTION")
            if projection is None or g.type_of(name_table, projection.name) is None:
                tally["outside the name table"] += 1
                continue
        if record is None or not record["ok"]:
            tally["not converted"] += 1
            wrong.append((code, source, "not converted", record and record.get("failure")))
            continue
        found = record["projected"]["tavrix_code"]
        note_deviation(cat, parameters, tree, code, deviation)
        if found == code:
            tally["identified as itself"] += 1
            continue
        geogcs = tree if tree.keyword == "GEOGCS" else tree.child("GEOGCS")
        base = cat.geographic_by_esri_name.get(geogcs.name)
        if base is None:
            base = code if tree.keyword == "GEOGCS" else cat.projected[code][1]
        same = g.equivalents_of(cat, parameters, keys, tree, base, name_table)
        if found in same:
            tally["identified as a system of the same definition"] += 1
        else:
            tally["identified wrongly or not at all"] += 1
            wrong.append((code, source, found, None))
    for key, count in sorted(tally.items()):
        print("  %-50s %6d" % (key, count), file=sys.stderr)
    for code, source, found, failure in wrong[:40]:
        print("  %s of %d: %s %s" % (source, code, found, failure or ""), file=sys.stderr)
    closest, within = bounds(cat, parameters)
    print("bounds: linear %.3g m, angle %.3g deg, scale %.3g"
          % (g.LINEAR_TOLERANCE_M, g.ANGLE_TOLERANCE_DEG, g.SCALE_TOLERANCE), file=sys.stderr)
    print("  closest distinct systems (one value apart, beyond its bound): linear %.3g m, "
          "angle %.3g deg, scale %.3g" % (closest["linear"], closest["angle"], closest["scale"]),
          file=sys.stderr)
    print("  pairs of catalogue systems of different values within every bound: %d" % within,
          file=sys.stderr)
    print("  largest difference of a source from the catalogue's record within the bounds: "
          "linear %.3g m, angle %.3g deg, scale %.3g"
          % (deviation["linear"], deviation["angle"], deviation["scale"]), file=sys.stderr)
    print("  codes that need a further definition (a source beyond the bounds): %d"
          % sum(1 for v in cat.definitions.values() if v), file=sys.stderr)
