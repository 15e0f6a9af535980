"""Names that several datum or geographic records share as the converter compares them. The
converter takes the first equal record, so the record a shared name means is written first;
and the catalogue as written is checked to read that way."""

import collections

from . import proj
from .names import converter_datum_key, geographic_key, plain


def area_size(box):
    """The size of an area of use's box in square degrees (0 without one); a box whose west
    lies east of its east crosses the antimeridian."""
    return 0.0 if box is None else (box[3] - box[1]) * ((box[4] - box[2]) % 360 or 360)


def datum_preference(db):
    """A key under which, of several datums, the one a name they share means is the
    greatest: live, then of the widest area of use, then of the lowest code."""
    boxes = proj.areas(db, "geodetic_datum")
    deprecated = proj.deprecated_datums(db)
    return lambda code: (code not in deprecated, area_size(boxes.get(code)), -code)


def meant_records(cat, db, newest_geographic, datum_rank):
    """For each name that several datum or geographic records share as the converter
    compares it, the record the name means: the one Esri's own geographic system of that
    name uses (D_WGS_1984 is the datum of GCS_WGS_1984, 6326, not WGS 84 (G2139)),
    otherwise the live one of the widest area of use."""
    geographic_boxes = proj.areas(db, "geodetic_crs")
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
    """Sets the order in which datum and geographic records are written: of records that
    share a name, the one the name means first."""
    meant_datum, meant_geographic = meant_records(cat, db, newest_geographic, datum_rank)
    cat.datum_order = meant_first(sorted(cat.datums),
                                  lambda c: converter_datum_key(cat.datums[c][0]), meant_datum)
    cat.geographic_order = meant_first(cat.geographic_order,
                                       lambda c: geographic_key(cat.geographic[c][0]),
                                       meant_geographic)
    cat.meant = (meant_datum, meant_geographic)


def name_live_systems(cat, trees):
    """Gives a live geographic system the name PROJ writes for it, as written, where that
    name names (in the host's plain reading of record names, aliases and authorities' names)
    a deprecated system of the same definition and not the live one: the host takes a system
    a file's name names before any other, and of several, a live one before a deprecated one,
    so a file of the live system is found as itself (PROJ writes EPSG:9053 as
    "WGS_1984_(G730)", Esri's name of its deprecated ESRI:104011 too). The name holds "_"
    and no space, so the converter, which reads a file's "_" as spaces, never takes it for a
    file's name. Returns how many names were given."""
    named = collections.defaultdict(set)  # plain name -> deprecated geographic codes
    for code in cat.geographic_order:
        if cat.about[("geographic", code)][1] == "deprecated":
            for name in cat.names_of("geographic", code):
                named[name].add(code)
    given = 0
    for code in cat.geographic_order:
        tree = trees.get("EPSG:%d" % code)
        if cat.about[("geographic", code)][1] != "live" or tree is None or \
                tree.keyword != "GEOGCS" or " " in tree.name or "_" not in tree.name:
            continue
        name = plain(tree.name)
        if name in cat.names_of("geographic", code):
            continue
        if any(cat.geographic_class(c) == cat.geographic_class(code) for c in named[name]):
            cat.add_alias("geographic", code, tree.name)
            given += 1
    return given


def misordered_shared_names(cat, path):
    """The shared names that, in the catalogue file written at path, do not find the record
    they mean first (empty when every one does)."""
    first_datum, first_geographic = {}, {}
    with open(path, encoding="latin-1") as f:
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
    return wrong
