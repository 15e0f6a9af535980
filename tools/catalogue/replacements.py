"""What replaces each deprecated system of the catalogue."""

from . import proj
from .esri import authority_of
from .names import clean


def add_replacements(cat, db, newest):
    """What replaces each deprecated system: EPSG's deprecation table, else the latest code
    Esri's newest list gives it."""
    names = {"geodetic_crs": proj.epsg_names(db, "geodetic_crs"),
             "projected_crs": proj.epsg_names(db, "projected_crs")}
    for table, kind in (("geodetic_crs", "geographic"), ("projected_crs", "projected")):
        for code, auth, replacement in proj.deprecations(db, table):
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
