"""The self-check of the systems the host cannot hold: the string each unheld record is
written from must be named by prjimport as its own code or as a system of identical
definition, unless its rewrite converts; the other strings the sources give of those systems
are tallied."""

import collections
import sys

from . import esri
from .esri import authority_of
from .names import plain
from .self_check import convert_all


def definition_key(cat, rules, u):
    """What makes two unheld systems one definition: method, geographic definition, unit and
    every parameter as written."""
    return (plain(u.projection), cat.geographic_class(u.base), float("%.12g" % u.unit),
            tuple(sorted((n.lower(), round(v, 9)) for n, v in u.parameters)))


def answer_of(record):
    """(authority, code) of the system the host cannot hold that a record names, or None."""
    if record is None:
        return None
    for crs in (record.get("crs"), (record.get("rewrite") or {}).get("crs")):
        if crs and crs.get("host_can_hold") is False:
            return (crs["authority"], crs["code"])
    return None


def strings_of(cat, sources):
    """(system, source, text, own) of the string each record is written from (own) and of
    every other string PROJ and Esri's releases write of it."""
    by_code = {(u.authority, u.code): u for u in cat.unheld}
    found = [(u, "record", u.text, True) for u in cat.unheld if u.text]
    for u in cat.unheld:
        if u.authority == "EPSG":
            text = sources.wkt.get("EPSG:%d" % u.code)
            if text and text != u.text:
                found.append((u, "PROJ", text, False))
    for version in esri.RELEASES:
        for e in sources.releases[version][1]:
            u = by_code.get((authority_of(e), e.wkid))
            if u is not None and e.tree is not None and e.wkt != u.text:
                found.append((u, "Esri " + version, e.wkt, False))
    return found


def check_unheld(prjimport, catalogue, cat, rules, sources):
    """Converts the strings, prints the tallies; returns how many record strings are named
    wrongly or not at all."""
    found = strings_of(cat, sources)
    texts = sorted({text for _, _, text, _ in found})
    print("self-check of systems the host cannot hold: %d systems, %d strings"
          % (len(cat.unheld), len(texts)), file=sys.stderr)
    records = dict(zip(texts, convert_all(prjimport, catalogue, texts)))
    keys = {(u.authority, u.code): definition_key(cat, rules, u) for u in cat.unheld}
    tally = collections.Counter()
    failures = 0
    for u, source, text, own in found:
        record = records[text]
        answer = answer_of(record)
        if record is not None and (record.get("rewrite") or {}).get("ok"):
            # The second reading writes the method as one of the host's types (Lambert's
            # one-parallel conic, polar stereographic variant A): the host holds the file.
            outcome = "held after the rewrite"
        elif answer == (u.authority, u.code):
            outcome = "own code"
        elif answer is None:
            outcome = "not named"
        elif keys.get(answer) == keys[(u.authority, u.code)]:
            outcome = "same definition"
        else:
            outcome = "another system"
        tally[("record" if own else "other sources", outcome)] += 1
        if own and outcome not in ("own code", "same definition", "held after the rewrite"):
            failures += 1
            print("  WRONG: %s:%d %s: %s" % (u.authority, u.code, outcome, answer),
                  file=sys.stderr)
    for (which, outcome), count in sorted(tally.items()):
        print("  %-14s %-16s %6d" % (which, outcome, count), file=sys.stderr)
    return failures
