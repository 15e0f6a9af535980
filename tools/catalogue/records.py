"""The catalogue being built: its records, and the maps from the names and codes the sources
use to the catalogue's codes."""

import collections

from .esri import authority_of
from .names import clean, geographic_name, plain, spaced, spheroid_name

# Datums and spheroids that only Esri defines get codes of their own: datums in a range of
# 16-bit codes that EPSG leaves free, spheroids above every code EPSG and Esri use.
PRIVATE_DATUM_CODES = range(50000, 60000)
PRIVATE_SPHEROID_CODES = range(90000000, 91000000)
# Geographic systems whose authority's code does not fit the converter's 16 bits (Esri's
# 104000 and above) get catalogue codes of their own in a range no authority uses; their
# about records give the authority's code.
PRIVATE_GEOGRAPHIC_CODES = range(40000, 50000)


class Catalogue:
    """The records being built, and the maps from the names files carry to their codes."""

    def __init__(self):
        self.spheroids = {}    # code -> (name, a, rf)
        self.datums = {}       # code -> (name, spheroid code)
        self.datum_order = []  # codes, as written: of records sharing a name, the meant first
        self.geographic = {}   # code -> (name, datum, pm name, pm, unit name, unit)
        self.geographic_order = []  # codes, live first
        self.projected = {}    # code -> (name, base, type, unit name, unit, values)
        self.projected_order = []
        self.definitions = collections.defaultdict(list)  # code -> [(base, unit n, unit, values)]
        self.aliases = collections.defaultdict(list)      # (kind, code) -> [names]
        self.about = {}        # (kind, code) -> (authority, status, name, area)
        self.spheroid_by_name = {}  # catalogue name -> code
        self.datum_by_esri_name = {}  # ESRI datum name -> code
        self.geographic_by_esri_name = {}  # ESRI GEOGCS name -> code
        self.next_datum = iter(PRIVATE_DATUM_CODES)
        self.next_spheroid = iter(PRIVATE_SPHEROID_CODES)
        self.next_geographic = iter(PRIVATE_GEOGRAPHIC_CODES)
        self.codes = {}        # (kind, authority, authority's code) -> catalogue code
        self.authority_code = {}  # (kind, code) -> the authority's code, where it differs
        self.replaced = collections.defaultdict(list)  # (kind, code) -> [(auth, code, name)]
        self.other_names = collections.defaultdict(list)  # (kind, auth, code) -> [names]
        self.meant = ({}, {})  # (datum key -> code, geographic key -> code) a shared name means
        self.refused = []      # (source, code, name): a release's definition of another system
        self.unheld = []       # systems of a projection the host has no type for (unheld.py)
        self.unlike = []       # the same, of a definition taken on its authority alone
        self.extents = {}      # projected code -> (xmin, ymin, xmax, ymax) in its own unit
        self.no_extent = {}    # projected code -> why PROJ gives it no box
        self.unheld_extents = {}    # (authority, code) of an unheld system -> its box
        self.unheld_no_extent = {}  # (authority, code) of an unheld system -> why it has none

    def add_alias(self, kind, code, name):
        primary = {"spheroid": self.spheroids, "datum": self.datums,
                   "geographic": self.geographic, "projected": self.projected}[kind][code][0]
        name = clean(name)
        if name and name.lower() != primary.lower() and \
                name.lower() not in (n.lower() for n in self.aliases[(kind, code)]):
            self.aliases[(kind, code)].append(name)

    def spheroid_for(self, tree, codes_by_name):
        """The code of a SPHEROID element: a catalogue spheroid of the same name and numbers,
        else one PROJ knows by the name, else a private one."""
        name = spheroid_name(tree.name)
        axis, inverse_flattening = tree.numbers()[:2]
        code = self.spheroid_by_name.get(name)
        if code is not None:
            return code
        code = codes_by_name.get(tree.name) or codes_by_name.get(spaced(tree.name))
        if code is None or code in self.spheroids:
            code = next(self.next_spheroid)
        self.spheroids[code] = (name, axis, inverse_flattening)
        self.spheroid_by_name[name] = code
        return code

    def datum_for(self, tree, codes_by_name):
        """The code of a DATUM element: the catalogue datum of that ESRI name, else a private
        one."""
        code = self.datum_by_esri_name.get(tree.name)
        if code is not None:
            return code
        code = next(self.next_datum)
        self.datums[code] = (spaced(tree.name), self.spheroid_for(tree.child("SPHEROID"),
                                                                  codes_by_name))
        self.datum_by_esri_name[tree.name] = code
        return code

    def add_geographic(self, code, tree, datum, about, authority_code=None):
        pm, unit = tree.child("PRIMEM"), tree.child("UNIT")
        self.geographic[code] = (geographic_name(tree.name), datum, pm.name, pm.numbers()[0],
                                 unit.name, unit.numbers()[0])
        self.geographic_order.append(code)
        self.geographic_by_esri_name.setdefault(tree.name, code)
        self.about[("geographic", code)] = about
        self.codes[("geographic", about[0], authority_code or code)] = code
        if authority_code not in (None, code):
            self.authority_code[("geographic", code)] = authority_code

    def geographic_of_wkid(self, wkid):
        """The catalogue code of the geographic system an Esri list calls wkid (its gcsWkid
        names no authority: EPSG's codes first)."""
        return self.codes.get(("geographic", "EPSG", wkid), self.codes.get(("geographic", "ESRI",
                                                                             wkid)))

    def names_of(self, kind, code):
        """Every name the catalogue knows a system by, in plain form."""
        table = self.geographic if kind == "geographic" else self.projected
        names = [table[code][0], self.about[(kind, code)][2]] + self.aliases.get((kind, code), [])
        return {plain(n) for n in names}

    def code_of_entry(self, entry):
        """The catalogue code of the system an entry of Esri's lists writes, or None. Esri and
        EPSG have given one number to two systems (Esri's Pulkovo_1995_GK_Zone_2 was 20002
        before EPSG's MWC18 Grid), so a projected entry speaks of a system when it lists the
        code under the system's authority; when the release does not say whose code it is,
        when it also gives one of the system's names or its datum; when it says another
        authority (Esri lists some EPSG systems as its own until EPSG publishes them), when it
        gives both."""
        kind = "geographic" if entry.tree.keyword == "GEOGCS" else "projected"
        authority = authority_of(entry)
        code = self.codes.get((kind, authority, entry.wkid))
        if kind == "geographic":
            return code
        if code is not None:
            if entry.authority is not None:
                return code
            return code if self.named_by(entry, code) or self.on_datum_of(entry, code) else None
        code = self.codes.get((kind, "EPSG" if authority == "ESRI" else "ESRI", entry.wkid))
        if code is not None and self.named_by(entry, code) and self.on_datum_of(entry, code):
            return code
        return None

    def named_by(self, entry, code):
        """Whether a projected entry gives system code one of its names."""
        names = self.names_of("projected", code)
        return plain(entry.tree.name) in names or plain(entry.name) in names

    def base_of(self, entry):
        """The catalogue code of a projected entry's geographic system: by its GEOGCS name,
        else by the entry's gcsWkid."""
        geogcs = entry.tree.child("GEOGCS")
        by_name = self.geographic_by_esri_name.get(geogcs.name) if geogcs is not None else None
        return by_name if by_name is not None else self.geographic_of_wkid(entry.gcs)

    def on_datum_of(self, entry, code):
        """Whether a projected entry's geographic system is on a datum of system code."""
        base = self.base_of(entry)
        bases = [self.projected[code][1]] + [b for b, _, _, _ in self.definitions.get(code, [])]
        return base is not None and \
            self.geographic[base][1] in {self.geographic[b][1] for b in bases}

    def geographic_class(self, code):
        """What makes two geographic systems of one definition: datum, prime meridian, unit."""
        _, datum, _, pm, _, unit = self.geographic[code]
        return (datum, round(pm, 9), float("%.12g" % unit))
