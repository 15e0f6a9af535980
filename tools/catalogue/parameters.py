"""The parameters of each projection type: the names the catalogue's projection records give,
and a system's value of each."""

import collections

MAX_PARAMETERS = 8  # the host's projection records hold up to eight

# Parameters in the order a reader of a .prj file expects them; others follow as first seen.
PREFERRED_ORDER = ["false_easting", "false_northing", "central_meridian", "longitude_of_center",
                   "standard_parallel_1", "standard_parallel_2", "scale_factor",
                   "latitude_of_origin", "latitude_of_center"]


def parameter_lists(rules, trees):
    """For each type code, the parameter names ESRI files write (names differing only in case
    count once, spelt as first seen), the most common eight at most, in a sensible order."""
    seen = collections.defaultdict(collections.Counter)
    spelling = collections.defaultdict(dict)
    for tree in trees:
        projection = tree.child("PROJECTION")
        code = rules.type_of(projection.name) if projection else None
        if code is None:
            continue
        for p in tree.all("PARAMETER"):
            spelling[code].setdefault(p.name.lower(), p.name)
            seen[code][p.name.lower()] += 1
    lists = {}
    for _, code in rules.name_table:
        names = list(spelling[code])
        if len(names) > MAX_PARAMETERS:
            common = {n for n, _ in seen[code].most_common(MAX_PARAMETERS)}
            names = [n for n in names if n in common]
        rank = {n: (PREFERRED_ORDER.index(n) if n in PREFERRED_ORDER else len(PREFERRED_ORDER), i)
                for i, n in enumerate(names)}
        lists[code] = [spelling[code][n] for n in sorted(names, key=rank.get)]
    return lists


def value_of(tree, name):
    """A PROJCS tree's value of a parameter; 1 for a missing scale factor, else 0."""
    for p in tree.all("PARAMETER"):
        if p.name.lower() == name.lower() and p.numbers():
            return p.numbers()[0]
    return 1.0 if name.lower() == "scale_factor" else 0.0
