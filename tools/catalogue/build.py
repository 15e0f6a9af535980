"""Builds the catalogue from the sources, under the host's rules: the geographic systems with
their datums and spheroids, the projected systems with every definition a source writes, and
every name a .prj file may carry for each."""

import collections
import math
import sys

from . import esri, proj
from .names import (clean, datum_name, geographic_key, geographic_name, spaced, spheroid_name,
                    underscored)
from .datum_spellings import add_datum_spellings
from .other_names import add_other_names
from .parameters import parameter_lists, value_of
from .records import Catalogue
from .replacements import add_replacements
from .shared_names import datum_preference, name_live_systems, order_shared_names
from .unheld import add_unheld
from .wkt import projection_name


def build(sources, rules):
    """(the catalogue, type code -> the parameter names of its projection record)."""
    cat = Catalogue()
    projected_base = {c: b for c, b, _, _ in sources.projected}
    add_epsg_geographic(cat, sources)
    written = add_geographic_names(cat, sources, rules, projected_base)
    add_esri_geographic(cat, sources)
    add_datum_and_spheroid_names(cat, sources)
    add_esri_spheroid_spellings(cat, sources)
    # The GEOGCS names files carry for each system, as the converter keys them.
    file_keys = collections.defaultdict(set)
    for code, tree in written:
        code = projected_base.get(code, code) if code not in cat.geographic else code
        file_keys[code].add(geographic_key(spaced(tree.name)))
    for code in cat.geographic:
        tree = sources.trees.get("EPSG:%d" % code)
        if tree is not None:
            file_keys[code].add(geographic_key(spaced(tree.name)))
    drop_ambiguous_geographic_aliases(cat, file_keys)

    in_scope = projected_in_scope(cat, sources, rules)
    parameters = parameter_lists(rules, [t for _, _, t, _ in in_scope])
    add_projected(cat, rules, in_scope, parameters)
    add_projected_names(cat, sources, rules, parameters)

    datum_rank = datum_preference(sources.db)
    add_datum_spellings(cat, sources.db, datum_rank)
    order_shared_names(cat, sources.db, sources.releases[esri.NEWEST][0], datum_rank)
    print("live geographic systems given the name PROJ writes, which named only a deprecated "
          "one of their definition: %d" % name_live_systems(cat, sources.trees), file=sys.stderr)
    add_replacements(cat, sources.db, sources.releases[esri.NEWEST])
    add_other_names(cat, sources)
    add_unheld(cat, sources, rules)
    return cat, parameters


def add_epsg_geographic(cat, sources):
    """EPSG's geographic systems as PROJ writes them, live ones first."""
    ellipsoid_of_datum = proj.datum_ellipsoids(sources.db)
    geographic_areas = proj.areas(sources.db, "geodetic_crs")
    for deprecated_pass in (False, True):
        for code, datum, name, deprecated in sorted(sources.geographic):
            if deprecated != deprecated_pass:
                continue
            tree = sources.trees.get("EPSG:%d" % code)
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


def add_geographic_names(cat, sources, rules, projected_base):
    """The names of geographic systems, datums and spheroids that PROJ's ESRI aliases, every
    release and the WKT PROJ writes for GDAL give, where the definition is the catalogue's.
    Returns the (code, GEOGCS tree) of every such string."""
    for code, names in proj.esri_aliases(sources.db, "geodetic_crs").items():
        if code in cat.geographic:
            for n in names:
                cat.add_alias("geographic", code, geographic_name(n))
    written = [(cat.code_of_entry(e), e.tree)
               for _, (geo_list, _) in sorted(sources.releases.items())
               for e in geo_list if e.tree is not None and cat.code_of_entry(e) is not None]
    gdal_trees = sources.gdal_trees
    written += [(int(k.split(":")[1]), t) for k, t in gdal_trees.items()
                if t.keyword == "GEOGCS"]
    written += [(int(k.split(":")[1]), t.child("GEOGCS")) for k, t in gdal_trees.items()
                if t.keyword == "PROJCS" and t.child("GEOGCS") is not None]
    for code, tree in written:
        code = projected_base.get(code, code) if tree.keyword == "GEOGCS" and \
            code not in cat.geographic else code
        if code in cat.geographic and same_geographic_definition(cat, rules, code, tree):
            cat.add_alias("geographic", code, geographic_name(tree.name))
            cat.geographic_by_esri_name.setdefault(tree.name, code)
            d = tree.child("DATUM")
            datum = cat.geographic[code][1]
            if datum_name(d.name):
                cat.add_alias("datum", datum, datum_name(d.name))
                cat.datum_by_esri_name.setdefault(d.name, datum)
            cat.add_alias("spheroid", cat.datums[datum][1], spheroid_name(d.child("SPHEROID").name))
    return written


def add_esri_geographic(cat, sources):
    """Geographic systems of Esri's newest list that the catalogue lacks: EPSG's newer ones
    and Esri's own, with codes of the catalogue's own where theirs do not fit 16 bits."""
    codes_by_name = proj.ellipsoid_codes_by_name(sources.db)
    geo_entries, _ = sources.releases[esri.NEWEST]
    for deprecated_pass in (False, True):
        for e in sorted(geo_entries, key=lambda e: e.wkid):
            if e.tree is None or cat.code_of_entry(e) is not None or \
                    e.tree.child("LINUNIT") is not None or \
                    (e.deprecated != "no") != deprecated_pass:
                continue
            authority = esri.authority_of(e)
            if authority == "EPSG" and (e.wkid in sources.not_2d or e.wkid in cat.geographic):
                continue
            fits = e.wkid <= proj.MAX_LOADABLE and e.wkid not in cat.geographic
            code = e.wkid if fits else next(cat.next_geographic)
            datum = cat.datum_for(e.tree.child("DATUM"), codes_by_name)
            cat.add_geographic(code, e.tree, datum,
                               (authority, "live" if e.deprecated == "no" else "deprecated",
                                clean(e.name), esri.area_of_entry(e)), e.wkid)


def add_datum_and_spheroid_names(cat, sources):
    """PROJ's ESRI aliases of datums, EPSG's names of datums and spheroids, and the synonyms
    of Esri's tables, as aliases."""
    db = sources.db
    for code, names in proj.esri_aliases(db, "geodetic_datum").items():
        if code in cat.datums:
            for n in names:
                if datum_name(n):
                    cat.add_alias("datum", code, datum_name(n))
    datum_names = proj.epsg_names(db, "geodetic_datum")
    for code, (name, _) in list(cat.datums.items()):
        if code in datum_names:
            epsg = datum_names[code]
            for spelling in (epsg, underscored(epsg)):
                if datum_name(spelling):
                    cat.add_alias("datum", code, datum_name(spelling))
    ellipsoid_names = proj.epsg_names(db, "ellipsoid")
    for code, (name, _, _) in list(cat.spheroids.items()):
        if code in ellipsoid_names:
            cat.add_alias("spheroid", code, spheroid_name(ellipsoid_names[code]))
    for synonym, actual in esri.read_synonyms("datum"):
        for name in (actual, "D_" + actual):
            code = cat.datum_by_esri_name.get(name)
            if code is not None and datum_name(synonym):
                cat.add_alias("datum", code, datum_name(synonym))
                break
    by_spheroid_name = {name: code for code, (name, _, _) in cat.spheroids.items()}
    for synonym, actual in esri.read_synonyms("spheroid"):
        code = by_spheroid_name.get(spheroid_name(actual))
        if code is not None:
            cat.add_alias("spheroid", code, spheroid_name(synonym))
    for synonym, actual in esri.read_synonyms("geogcs"):
        code = cat.geographic_by_esri_name.get(actual)
        if code is not None:
            cat.add_alias("geographic", code, geographic_name(synonym))


def add_esri_spheroid_spellings(cat, sources):
    """The spheroid names of Esri's lists with their word breaks, as aliases: a spheroid's
    record name has none ("S WGS1984"), and a writer of ESRI's WKT finds ESRI's spelling
    (WGS_1984) in the alias that reads the same without them."""
    for _, (geo_list, _) in sorted(sources.releases.items()):
        for e in geo_list:
            d = e.tree.child("DATUM") if e.tree is not None else None
            s = d.child("SPHEROID") if d is not None else None
            if s is None or "_" not in s.name:
                continue
            code = cat.spheroid_by_name.get(spheroid_name(s.name))
            if code is not None:
                cat.add_alias("spheroid", code, "S " + spaced(s.name))


def same_geographic_definition(cat, rules, code, tree):
    """Whether a GEOGCS element defines the catalogue's geographic system code: the same
    spheroid numbers, prime meridian and unit, as the host compares them."""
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
    return (rules.agree(s.numbers()[0], axis) and rules.agree(s.numbers()[1], inverse_flattening)
            and rules.agree(unit.numbers()[0], unitv)
            and (rules.angles_agree(pm_degrees, pmv) or
                 rules.angles_agree(pm_degrees, pmv * unitv / (math.pi / 180))))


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


def projected_in_scope(cat, sources, rules):
    """(code, base, tree, about) of every projected system the catalogue holds: EPSG's as PROJ
    writes them, on a catalogue geographic system and with a projection of the name table;
    Esri's own systems of the newest list; EPSG's systems that PROJ writes with a projection
    outside the name table while a release writes one of it (Esri writes UPS North as a
    Stereographic of latitude of origin 90); and Esri's own systems that the newest list
    leaves out while PROJ's database keeps them live under a code EPSG does not use
    (Pulkovo_1995_GK_Zone_3, ESRI:20003), each as the newest release that lists it writes it."""
    projected_areas = proj.areas(sources.db, "projected_crs")
    projected_names = proj.epsg_names(sources.db, "projected_crs")
    newest_codes = {e.wkid for e in sources.releases[esri.NEWEST][1]}
    withdrawn = {c for c in proj.esri_live_codes(sources.db, "projected_crs")
                 if c not in newest_codes and c not in projected_names}
    in_scope = []
    for code, base, name, deprecated in sources.projected:
        tree = sources.trees.get("EPSG:%d" % code)
        if tree is None or tree.keyword != "PROJCS" or base not in cat.geographic:
            continue
        projection = tree.child("PROJECTION")
        if projection is None or rules.type_of(projection.name) is None:
            continue
        in_scope.append((code, base, tree, ("EPSG", "deprecated" if deprecated else "live", name,
                                            projected_areas.get(code))))
    scoped = {code for code, _, _, _ in in_scope}
    epsg_projected_about = {c: (n, dep) for c, _, n, dep in sources.projected}
    for version in reversed(esri.RELEASES):
        for e in sources.releases[version][1]:
            authority = esri.authority_of(e)
            if e.tree is None or e.wkid in scoped or \
                    (version != esri.NEWEST and authority != "EPSG" and
                     e.wkid not in withdrawn) or \
                    (authority == "ESRI" and e.wkid in projected_names) or \
                    rules.type_of(projection_name(e.tree)) is None:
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
                         clean(e.name), esri.area_of_entry(e))
            in_scope.append((e.wkid, base, e.tree, about))
            scoped.add(e.wkid)
    return in_scope


def add_projected(cat, rules, in_scope, parameters):
    """The projected records, EPSG's before Esri's, live ones first."""
    for deprecated_pass in (False, True):
        for code, base, tree, about in sorted(in_scope, key=lambda r: (r[3][0] != "EPSG", r[0])):
            if (about[1] == "deprecated") != deprecated_pass or code in cat.projected:
                continue
            ptype = rules.type_of(tree.child("PROJECTION").name)
            unit = tree.child("UNIT")
            cat.projected[code] = (spaced(tree.name), base, ptype, unit.name, unit.numbers()[0],
                                   [value_of(tree, n) for n in parameters[ptype]])
            cat.projected_order.append(code)
            cat.about[("projected", code)] = about
            cat.codes[("projected", about[0], code)] = code


def add_projected_names(cat, sources, rules, parameters):
    """Every other definition and name that a source gives a projected system."""
    for key, tree in sources.gdal_trees.items():
        code = int(key.split(":")[1])
        if tree.keyword == "PROJCS" and code in cat.projected:
            cat.add_alias("projected", code, tree.name)
    for code, names in proj.esri_aliases(sources.db, "projected_crs").items():
        if code in cat.projected:
            for n in names:
                cat.add_alias("projected", code, spaced(n))
    projected_names = proj.epsg_names(sources.db, "projected_crs")
    for code in cat.projected:
        if code in projected_names:
            cat.add_alias("projected", code, projected_names[code])
    # Newest first: a release's names of a system help to know it in the older ones.
    for version in reversed(esri.RELEASES):
        for e in sources.releases[version][1]:
            if e.tree is None:
                continue
            code = cat.code_of_entry(e)
            if code is not None:
                if not cat.named_by(e, code) and not cat.on_datum_of(e, code):
                    cat.unlike.append(("Esri " + version, code, e.name))
                cat.add_alias("projected", code, spaced(e.tree.name))
                add_definition(cat, rules, e, code, parameters)
            elif e.wkid in cat.projected:
                cat.refused.append(("Esri " + version, e.wkid, e.name))
    esri_projected_names = {}
    for code in cat.projected_order:
        esri_projected_names.setdefault(cat.projected[code][0], code)
    for synonym, actual in esri.read_synonyms("projcs"):
        code = esri_projected_names.get(spaced(actual))
        if code is not None:
            cat.add_alias("projected", code, synonym)


def definition_of(rules, tree, base, parameters):
    """(base, type, unit name, unit, values) of a PROJCS tree, None when it has no type of the
    name table or no unit."""
    ptype = rules.type_of(projection_name(tree))
    unit = tree.child("UNIT")
    if ptype is None or unit is None or not unit.numbers():
        return None
    return (base, ptype, unit.name, unit.numbers()[0],
            [value_of(tree, n) for n in parameters[ptype]])


def add_definition(cat, rules, entry, code, parameters):
    """Adds entry's definition of code when the catalogue's ones would not identify it."""
    base = cat.base_of(entry)
    if base is None:
        return
    d = definition_of(rules, entry.tree, base, parameters)
    if d is None:
        return
    _, primary_base, ptype, _, unit, values = cat.projected[code]
    if d[1] != ptype:
        return
    names = parameters[ptype]
    candidate = (cat.geographic_class(base), ptype, d[3], d[4])
    known = [(cat.geographic_class(primary_base), ptype, unit, values)] + \
        [(cat.geographic_class(b), ptype, u, v) for b, _, u, v in cat.definitions[code]]
    if any(rules.definitions_agree(ptype, names, candidate, k) for k in known):
        return
    cat.definitions[code].append((base, d[2], d[3], d[4]))
