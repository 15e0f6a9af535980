"""Esri's sources: the releases of its lists of the WKT its software writes (the npm package
@esri/proj-codes, fetched with npm pack into a cache folder) and its synonym tables, vendored
in tools/data/esri-projection-engine."""

import json
import os
import re
import subprocess
import tarfile
import tempfile

from . import paths
from .wkt import parse_wkt

RELEASES = ["1.0.4", "2.2.0", "2.3.0", "2.5.0", "2.6.0", "2.7.0", "2.8.0", "2.9.0", "3.0.0",
            "3.1.0", "3.2.0", "3.3.0", "3.4.0", "3.5.0", "3.6.0", "3.7.0"]
NEWEST = RELEASES[-1]


class Entry:
    """One system of one release of Esri's lists, with its WKT read into tree (None when it
    does not read)."""

    def __init__(self, release, wkid, name, wkt, authority, deprecated, latest, gcs, extent):
        self.release, self.wkid, self.name, self.wkt = release, wkid, name, wkt
        self.authority, self.deprecated, self.latest, self.gcs = authority, deprecated, latest, gcs
        self.extent = extent
        self.tree = None
        # Whose code it is by the oldest later release that lists the code and says, for a
        # release that does not say ("EPSG", "ESRI" or None).
        self.authority_said_later = None


def authority_named(authority):
    """The authority of a release's "authority" field, "EPSG" or "ESRI"."""
    return "ESRI" if authority == "Esri" else "EPSG"


def authority_of(entry):
    """Whose code an entry of Esri's lists is, "EPSG" or "ESRI". The oldest releases do not
    say: then the authority the oldest later release that lists the code gives it (Esri's own
    Pulkovo_1995_GK_Zone_3 is 20003, a code EPSG has not used), else Esri's own codes lie
    above EPSG's."""
    if entry.authority is not None:
        return authority_named(entry.authority)
    if entry.authority_said_later is not None:
        return entry.authority_said_later
    return "ESRI" if entry.wkid > 32767 else "EPSG"


def area_of_entry(entry):
    """(area name, south, west, north, east) of an entry's first extent, or None."""
    if not entry.extent:
        return None
    e = entry.extent[0]
    return (e.get("areaname", ""), e["slat"], e["llon"], e["nlat"], e["rlon"])


def fetch_release(version, cache):
    """The unpacked package of one release, fetched with npm pack when the cache lacks it."""
    folder = os.path.join(cache, version)
    if not os.path.isdir(folder):
        os.makedirs(cache, exist_ok=True)
        with tempfile.TemporaryDirectory() as scratch:
            out = subprocess.run(["npm", "pack", "--silent", "@esri/proj-codes@" + version],
                                 cwd=scratch, capture_output=True, text=True, check=True)
            archive = os.path.join(scratch, out.stdout.strip().splitlines()[-1])
            with tarfile.open(archive) as tar:
                tar.extractall(folder)
    return os.path.join(folder, "package")


def extents(item):
    """The extents of an item of a release's list: a list of boxes with their area names in
    the newer releases, one box beside the item's area name in the older ones."""
    extent = item.get("extent") or []
    if isinstance(extent, dict):
        return [dict(extent, areaname=item.get("areaname", ""))]
    return extent


def release_entries(version, cache):
    """(geographic entries, projected entries) of one release."""
    package = fetch_release(version, cache)
    if os.path.exists(os.path.join(package, "pe_list_geogcs.json")):
        def read(name, key, kind):
            with open(os.path.join(package, name)) as f:
                items = json.load(f)[key]
            return [Entry(version, e["wkid"], e["name"], e["wkt"], e.get("authority"),
                          e.get("deprecated", "no"), e.get("latestWkid", e["wkid"]),
                          e.get("gcsWkid"), extents(e)) for e in items
                    if e.get("wkt", "").startswith(kind)]
        return (read("pe_list_geogcs.json", "GeographicCoordinateSystems", "GEOGCS"),
                read("pe_list_projcs.json", "ProjectedCoordinateSystems", "PROJCS"))

    def read_old(name, kind):
        with open(os.path.join(package, name)) as f:
            items = json.load(f)
        return [Entry(version, int(code), e["name"], e["wkt"], None, "no", int(code), None, [])
                for code, e in items.items() if e.get("wkt", "").startswith(kind)]
    return read_old("geographic.json", "GEOGCS"), read_old("projected.json", "PROJCS")


def releases(cache):
    """Version -> (geographic entries, projected entries) of every release, their WKT read,
    and for a release that does not say whose code an entry is, the authority a later one
    gives it."""
    found = {v: release_entries(v, cache) for v in RELEASES}
    for geo_entries, prj_entries in found.values():
        for e in geo_entries + prj_entries:
            try:
                e.tree = parse_wkt(e.wkt)
            except (ValueError, IndexError, AttributeError):
                e.tree = None
    said = ({}, {})  # (geographic, projected): code -> the authority the oldest saying gives
    for version in reversed(RELEASES):
        for kind, entries in enumerate(found[version]):
            for e in entries:
                if e.authority is None:
                    e.authority_said_later = said[kind].get(e.wkid)
                else:
                    said[kind][e.wkid] = authority_named(e.authority)
    return found


def read_synonyms(kind):
    """(synonym, ESRI name) pairs of one synonym table, known misspellings included."""
    with open(os.path.join(paths.SYNONYMS, kind + "_syn.txt"), encoding="latin-1") as f:
        text = f.read()
    pairs = re.findall(r'"([^"]*)",\s*\\\s*"([^"]*)",\s*\\\s*(?:TRUE|FALSE),\s*\\\s*"[^"]*"', text)
    return [(synonym, actual) for synonym, actual in pairs if synonym and actual]
