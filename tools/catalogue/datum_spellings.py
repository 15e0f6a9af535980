"""The short names that EPSG's and PROJ's alias tables give datums, as aliases."""

import collections

from . import proj
from .names import converter_datum_key, datum_name, plain, underscored


def add_datum_spellings(cat, db, datum_rank):
    """The short names EPSG's alias table gives datums ("WGS84", "NAD83", "ETRS89"), as
    written and with "_" for punctuation, bare and after "D_", become aliases of their datum
    where no other datum can be read by them already. PROJ's own spellings come first: EPSG
    gives "NAD83" to NAD83(HARN) too, PROJ only to NAD83."""
    claims = collections.defaultdict(set)

    def claim(code, name):
        claims[converter_datum_key(name)].add(code)
        claims[plain(name)].add(code)
    for code, (name, _) in cat.datums.items():
        for n in [name] + cat.aliases.get(("datum", code), []):
            claim(code, n)
    for proj_own in (True, False):
        wanted = collections.defaultdict(set)
        for code, alt in proj.datum_aliases(db, proj_own):
            if code not in cat.datums:
                continue
            # Letters outside ASCII are not punctuation: such a name is kept as written only.
            spellings = (alt, underscored(alt), "D_" + underscored(alt)) if alt.isascii() \
                else (alt,)
            for spelling in spellings:
                name = datum_name(spelling)
                if name:
                    wanted[name].add(code)
        for name, codes in sorted(wanted.items()):
            taken = claims[converter_datum_key(name)] | claims[plain(name)]
            if len(taken) > 1 or (taken and not taken <= codes):
                continue
            # EPSG gives "ETRS89" to ETRS89 and to IRENET95, its Irish realisation: the
            # name means the live datum of the widest area of use.
            code = next(iter(taken)) if taken else max(codes, key=datum_rank)
            cat.add_alias("datum", code, name)
            claim(code, name)
