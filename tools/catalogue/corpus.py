"""Chooses the identification corpus: ESRI strings as PROJ and Esri's releases write them,
with the code each came from, the expected result and the codes of identical definition."""

import collections

from . import esri
from .equivalents import base_of_string, equivalents_of, projected_keys
from .wkt import parse_wkt


def spread(items, count):
    """At most count items, evenly spread over the list."""
    if len(items) <= count:
        return list(items)
    step = len(items) / count
    return [items[int(i * step)] for i in range(count)]


def corpus_rows(cat, rules, parameters, sources):
    """(code, expected result, codes of identical definition or "-", text) of a sample of
    strings as PROJ writes them and as Esri's releases do."""
    wkt, trees, releases = sources.wkt, sources.trees, sources.releases
    lines = []  # (code, expected, text)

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
                rules.type_of(projection.name) is not None:
            by_projection[cat.projected[code][2]].append(code)
    for ptype in sorted(by_projection):
        lines += [(c, "ok", wkt["EPSG:%d" % c]) for c in spread(by_projection[ptype], 40)]
    outside = collections.defaultdict(list)
    for key, text in wkt.items():
        if text and text.startswith("PROJCS"):
            tree = parse_wkt(text)
            projection = tree.child("PROJECTION")
            if projection is not None and rules.type_of(projection.name) is None:
                outside[projection.name].append(int(key.split(":")[1]))
    for projection in sorted(outside):
        lines += [(c, "false", wkt["EPSG:%d" % c]) for c in spread(sorted(outside[projection]), 2)]

    # Esri's own strings: a spread over releases, projections and authorities, and the cases
    # that need the host's rules (exchanged parallels, rounded values, renamed datums,
    # deprecated codes, Esri's systems).
    chosen = []
    newest_geo, newest_prj = releases[esri.NEWEST]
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
    for version in esri.RELEASES[:-1:3]:
        _, prj = releases[version]
        chosen += spread([e for e in prj if e.tree is not None and cat.code_of_entry(e)], 10)
    seen = set()
    for e in chosen:
        if e.wkt in seen:
            continue
        seen.add(e.wkt)
        projection = e.tree.child("PROJECTION")
        readable = projection is None or rules.type_of(projection.name) is not None
        lines.append((cat.code_of_entry(e), "ok" if readable else "false", e.wkt))

    keys = projected_keys(cat)
    rows = []
    for code, expected, text in lines:
        same = "-"
        if expected == "ok":
            tree = parse_wkt(text)
            base = base_of_string(cat, tree, code)
            codes = [c for c in equivalents_of(cat, rules, parameters, keys, tree, base)
                     if c != code]
            same = ",".join(str(c) for c in codes) or "-"
        rows.append((code, expected, same, text))
    return rows
