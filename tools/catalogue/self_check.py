"""The generator's self-check: every catalogue system, as PROJ writes it and as every release
of Esri's lists writes it, must convert and identify as itself or as a system of identical
definition, but for the known cases; and the figures behind the host's agreement bounds."""

import collections
import json
import os
import subprocess
import sys
import tempfile

from . import esri
from .extents import missing_lines
from .equivalents import base_of_string, equivalents_of, projected_keys
from .known_cases import KNOWN_CASES
from .parameters import value_of
from .wkt import parse_wkt

OUTCOMES = ["own code", "same definition", "another system", "no code", "not converted",
            "outside the name table", "not in the catalogue"]
WRONG = ("another system", "no code", "not converted")


def sources_of(cat, sources):
    """(catalogue code or None, source, authority, WKT) for every catalogue system as PROJ
    writes it and for every system each release of Esri's lists writes, whether or not the
    catalogue holds it."""
    found = []
    for codes in (cat.geographic, cat.projected):
        for code in codes:
            text = sources.wkt.get("EPSG:%d" % code)
            if text:
                found.append((code, "PROJ", "EPSG", text))
    for version, (geo_list, prj_list) in sorted(sources.releases.items(),
                                                key=lambda r: esri.RELEASES.index(r[0])):
        for e in geo_list + prj_list:
            if e.tree is None:
                continue
            found.append((cat.code_of_entry(e), "Esri " + version, esri.authority_of(e), e.wkt))
    return found


def convert_all(prjimport, catalogue, texts):
    """The JSON record prjimport gives each text with the catalogue file catalogue,
    converting them all in one run."""
    with tempfile.TemporaryDirectory() as folder:
        names = []
        for i, text in enumerate(texts):
            name = os.path.join(folder, "%07d.prj" % i)
            with open(name, "w", encoding="latin-1", errors="replace") as f:
                f.write(text)
            names.append(name)
        # The catalogue just written, not the one built into the prjimport at hand.
        out = subprocess.run([prjimport, "--json", "--catalogue", catalogue, folder],
                             capture_output=True, text=True)
        records = {}
        for line in out.stdout.splitlines():
            record = json.loads(line)
            records[record["file"]] = record
        return [records.get(name) for name in names]


def bounds(cat, rules, parameters):
    """For each kind, the smallest difference above its bound between two catalogue systems
    that agree in everything else, and how many such pairs lie within it (systems of the
    same definition, whose ties the host settles)."""
    closest = {kind: float("inf") for kind in ("linear", "angle", "scale")}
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
                sizes = [rules.apart(names[k], unit, a[k], b[k]) for k in range(len(names))]
                beyond = [k for k in range(len(names))
                          if sizes[k] > rules.bounds[rules.kind(names[k])]]
                if not beyond:
                    within += 1
                    continue
                if len(beyond) == 1:
                    kind = rules.kind(names[beyond[0]])
                    closest[kind] = min(closest[kind], sizes[beyond[0]])
    return closest, within


def note_deviation(cat, rules, parameters, tree, code, deviation):
    """Keeps the largest difference of each kind between a source's values and the
    catalogue's record of the code, among the sources the record itself identifies."""
    if tree.keyword != "PROJCS" or code not in cat.projected:
        return
    _, _, ptype, _, unit, values = cat.projected[code]
    names = parameters[ptype]
    written = [value_of(tree, n) for n in names]
    if not rules.values_agree(names, unit, values, written):
        swapped = rules.swapped_parallels(ptype, names, written)
        if swapped is None or not rules.values_agree(names, unit, values, swapped):
            return
        written = swapped
    for name, a, b in zip(names, values, written):
        kind = rules.kind(name)
        deviation[kind] = max(deviation[kind], rules.apart(name, unit, a, b))


def outcome_of(cat, rules, parameters, keys, code, tree, record):
    """How prjimport's record answers a source's string of the system code (None when the
    catalogue does not hold it)."""
    if tree.keyword == "PROJCS":
        projection = tree.child("PROJECTION")
        if projection is None or rules.type_of(projection.name) is None:
            return "outside the name table"
    if record is None or not record["ok"]:
        return "not converted"
    found = record["projected"]["tavrix_code"]
    if code is None:
        return "not in the catalogue"
    if found == code:
        return "own code"
    if found == -1:
        return "no code"
    base = base_of_string(cat, tree, code)
    same = equivalents_of(cat, rules, parameters, keys, tree, base)
    return "same definition" if found in same else "another system"


def print_table(title, tallies):
    print(title, file=sys.stderr)
    print("  %-12s %7s" % ("source", "strings") + "".join(" %9s" % o[:9] for o in OUTCOMES),
          file=sys.stderr)
    for source, tally in tallies:
        print("  %-12s %7d" % (source, sum(tally.values())) +
              "".join(" %9d" % tally[o] for o in OUTCOMES), file=sys.stderr)


def judge(wrong):
    """Prints the wrong answers, the known ones with why; returns how many are not known or
    known and no longer seen."""
    seen = set()
    failures = 0
    for code, source, found, failure, outcome in wrong:
        key = (code, outcome, found if isinstance(found, int) else None)
        why = KNOWN_CASES.get(key)
        seen.add(key)
        if why is None:
            failures += 1
        print("  %s %s of %d: %s %s" % ("known:" if why else "WRONG:", source, code, found,
                                        why or failure or ""), file=sys.stderr)
    for key in sorted(set(KNOWN_CASES) - seen):
        failures += 1
        print("  known case no longer seen, remove it from known_cases.py: %d %s %s" % key,
              file=sys.stderr)
    return failures


def run(prjimport, catalogue, cat, rules, parameters, sources):
    """Converts every string with prjimport and the catalogue file catalogue, prints the
    tallies and the bounds' figures; returns how many answers are wrong beyond the known
    cases (0 when the check passes)."""
    for line in missing_lines(cat):
        print(line, file=sys.stderr)
    found_sources = sources_of(cat, sources)
    unique = {}
    for code, source, authority, text in found_sources:
        unique.setdefault((code, text), (source, authority))
    items = sorted(unique.items(), key=lambda i: (i[0][0] or -1, i[0][1]))
    print("self-check: converting %d strings (%d codes, %d sources)"
          % (len(items), len({c for (c, _), _ in items}), len(found_sources)), file=sys.stderr)
    records = convert_all(prjimport, catalogue, [text for (_, text), _ in items])
    record_of = {key: record for (key, _), record in zip(items, records)}
    keys = projected_keys(cat)

    tally = collections.Counter()
    by_source = collections.defaultdict(collections.Counter)
    esri_only = collections.defaultdict(collections.Counter)
    wrong = []
    deviation = {"linear": 0.0, "angle": 0.0, "scale": 0.0}
    outcome_cache = {}
    for code, source, authority, text in found_sources:
        key = (code, text)
        if key not in outcome_cache:
            tree = parse_wkt(text)
            outcome_cache[key] = outcome_of(cat, rules, parameters, keys, code, tree,
                                            record_of[key])
            if code is not None and outcome_cache[key] in ("own code", "same definition"):
                note_deviation(cat, rules, parameters, tree, code, deviation)
        outcome = outcome_cache[key]
        by_source[source][outcome] += 1
        if authority == "ESRI":
            esri_only[source][outcome] += 1
    for ((code, text), (source, _)), record in zip(items, records):
        outcome = outcome_cache[(code, text)]
        if code is None:
            continue
        tally[outcome] += 1
        if outcome in WRONG:
            wrong.append((code, source, record["projected"]["tavrix_code"]
                          if record and record["ok"] else "not converted",
                          record and record.get("failure"), outcome))
    for key, count in sorted(tally.items()):
        print("  %-50s %6d" % (key, count), file=sys.stderr)
    failures = judge(wrong)
    print("definitions of another system that a release gives a catalogue code, refused: %d"
          % len(cat.refused), file=sys.stderr)
    for source, code, name in cat.refused[:20]:
        print("  %s gives %d to %s" % (source, code, name), file=sys.stderr)
    print("definitions of another name and datum, taken on the release's authority: %d"
          % len(cat.unlike), file=sys.stderr)
    for source, code, name in cat.unlike[:20]:
        print("  %s gives %d to %s" % (source, code, name), file=sys.stderr)
    order = ["PROJ"] + ["Esri " + v for v in esri.RELEASES]
    print_table("by source, every system it writes:",
                [(s, by_source[s]) for s in order if s in by_source])
    print_table("by source, ESRI's own systems:",
                [(s, esri_only[s]) for s in order if s in esri_only])
    closest, within = bounds(cat, rules, parameters)
    print("bounds: linear %.3g m, angle %.3g deg, scale %.3g"
          % (rules.bounds["linear"], rules.bounds["angle"], rules.bounds["scale"]),
          file=sys.stderr)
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
    if failures:
        print("self-check failed: %d answers wrong beyond the known cases" % failures,
              file=sys.stderr)
    return failures
