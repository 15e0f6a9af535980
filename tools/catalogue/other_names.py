"""The names of the systems the sources list that the catalogue cannot hold."""

from . import proj
from .esri import authority_of
from .names import clean, plain, spaced


def add_other_names(cat, sources):
    """The names of the systems the sources list and the catalogue cannot hold (another
    projection, a 3D system), so that a file that carries one can be told what it names.
    EPSG's geocentric and 3D systems carry the names of their 2D ones, which are meant
    instead."""
    not_2d = sources.not_2d

    def add(kind, authority, code, name):
        name = clean(spaced(name)) if name else ""
        names = cat.other_names[(kind, authority, code)]
        if name and plain(name) not in {plain(n) for n in names}:
            names.append(name)
    held = {(kind, authority, code) for (kind, authority, code) in cat.codes}
    for table, kind in (("geodetic_crs", "geographic"), ("projected_crs", "projected")):
        esri = proj.esri_aliases(sources.db, table)
        for code, name in proj.epsg_names(sources.db, table).items():
            if (kind, "EPSG", code) in held or (kind == "geographic" and code in not_2d):
                continue
            add(kind, "EPSG", code, name)
            for alias in esri.get(code, []):
                add(kind, "EPSG", code, alias)
            for source in (sources.trees, sources.gdal_trees):
                tree = source.get("EPSG:%d" % code)
                if tree is not None and tree.name:
                    add(kind, "EPSG", code, tree.name)
    for _, (geo_list, prj_list) in sorted(sources.releases.items()):
        for e in geo_list + prj_list:
            kind = "geographic" if e.wkt.startswith("GEOGCS") else "projected"
            if (kind, authority_of(e), e.wkid) not in held and \
                    not (authority_of(e) == "EPSG" and e.wkid in not_2d):
                add(kind, authority_of(e), e.wkid, e.name)
    for key in [k for k, v in cat.other_names.items() if not v]:
        del cat.other_names[key]
