"""The projected systems whose projection the host has no type for: kept apart from the
catalogue's projected records, as ESRI writes them, so that the tool can name a file of one
although the host cannot import it."""

from . import esri, proj
from .esri import authority_of
from .names import clean


class Unheld:
    """One such system: its authority and code, status and name, its ESRI PROJCS name, the
    catalogue code of its geographic system, its ESRI projection, unit and parameters as
    written, what replaces it and its area of use."""

    def __init__(self, authority, code, status, name, text, tree, base, replaced_by, area):
        self.authority, self.code, self.status, self.name = authority, code, status, name
        self.text = text  # the WKT the record is written from
        self.esri_name = tree.name
        self.base = base
        self.projection = tree.child("PROJECTION").name
        unit = tree.child("UNIT")
        self.unit_name, self.unit = unit.name, unit.numbers()[0]
        self.parameters = [(p.name, p.numbers()[0]) for p in tree.all("PARAMETER") if p.numbers()]
        self.replaced_by, self.area = replaced_by, area


def is_unheld_tree(rules, tree):
    """Whether a PROJCS tree is whole and of a projection outside the host's name table."""
    if tree is None or tree.keyword != "PROJCS" or tree.child("GEOGCS") is None:
        return False
    projection, unit = tree.child("PROJECTION"), tree.child("UNIT")
    return projection is not None and bool(projection.name) and \
        rules.type_of(projection.name) is None and unit is not None and bool(unit.numbers())


def add_unheld(cat, sources, rules):
    """Every EPSG projected system on a catalogue geographic system whose projection the host
    has no type for, as the newest release of Esri's lists that lists it writes it, else as
    PROJ writes it in ESRI's form; and every such ESRI system of the newest release. Live
    ones first, EPSG's before Esri's."""
    db = sources.db
    areas = proj.areas(db, "projected_crs")
    names = proj.epsg_names(db, "projected_crs")
    replaced = {}
    for code, auth, replacement in proj.deprecations(db, "projected_crs"):
        if auth == "EPSG":
            replaced.setdefault(int(code), ("EPSG", int(replacement)))
    listed = {}  # (authority, code) -> the newest release's entry of it
    for version in esri.RELEASES:
        for e in sources.releases[version][1]:
            if e.tree is not None:
                listed[(authority_of(e), e.wkid)] = e
    found = []
    for code, base, name, deprecated in sources.projected:
        if ("projected", "EPSG", code) in cat.codes or base not in cat.geographic:
            continue
        entry = listed.get(("EPSG", code))
        text, tree, system_base = sources.wkt.get("EPSG:%d" % code), \
            sources.trees.get("EPSG:%d" % code), base
        if entry is not None and is_unheld_tree(rules, entry.tree) and \
                cat.base_of(entry) is not None:
            text, tree, system_base = entry.wkt, entry.tree, cat.base_of(entry)
        if not is_unheld_tree(rules, tree):
            continue
        area = areas.get(code) or (esri.area_of_entry(entry) if entry else None)
        found.append(Unheld("EPSG", code, "deprecated" if deprecated else "live", name, text, tree,
                            system_base, replaced.get(code) if deprecated else None, area))
    newest = sources.releases[esri.NEWEST][1]
    authorities = {e.wkid: authority_of(e) for e in newest}
    for e in newest:
        if authority_of(e) != "ESRI" or not is_unheld_tree(rules, e.tree) or \
                ("projected", "ESRI", e.wkid) in cat.codes:
            continue
        base = cat.base_of(e)
        if base is None:
            continue
        live = e.deprecated == "no"
        replacement = None
        if not live and e.latest not in (None, e.wkid) and e.latest in authorities:
            replacement = (authorities[e.latest], e.latest)
        found.append(Unheld("ESRI", e.wkid, "live" if live else "deprecated", clean(e.name),
                            e.wkt, e.tree, base, replacement, esri.area_of_entry(e)))
    found.sort(key=lambda u: (u.status != "live", u.authority != "EPSG", u.code))
    cat.unheld = found
