"""Which catalogue systems a string identifies as under the host's rules: its own code, or any
system of identical definition."""

import collections

from .parameters import value_of


def projected_keys(cat):
    """Code -> every definition of it as (geographic class, type, unit, values)."""
    keys = collections.defaultdict(list)
    for code, (_, base, ptype, _, unit, values) in cat.projected.items():
        keys[code].append((cat.geographic_class(base), ptype, unit, values))
        for b, _, u, v in cat.definitions.get(code, []):
            keys[code].append((cat.geographic_class(b), ptype, u, v))
    return keys


def base_of_string(cat, tree, code):
    """The catalogue geographic system a string of system code is on: the one of its GEOGCS
    name, else the system's own (or its projected record's)."""
    geogcs = tree if tree.keyword == "GEOGCS" else tree.child("GEOGCS")
    base = cat.geographic_by_esri_name.get(geogcs.name)
    if base is None:
        base = code if tree.keyword == "GEOGCS" else cat.projected[code][1]
    return base


def equivalents_of(cat, rules, parameters, keys, tree, base):
    """The catalogue codes that a string of this definition on geographic system base
    identifies as."""
    if tree.keyword == "GEOGCS":
        wanted = cat.geographic_class(base)
        return sorted(c for c in cat.geographic if cat.geographic_class(c) == wanted)
    ptype = rules.type_of(tree.child("PROJECTION").name)
    unit = tree.child("UNIT").numbers()[0]
    candidate = (cat.geographic_class(base), ptype, unit,
                 [value_of(tree, n) for n in parameters[ptype]])
    return sorted(c for c, ks in keys.items()
                  if any(rules.definitions_agree(ptype, parameters[ptype], candidate, k)
                         for k in ks))
