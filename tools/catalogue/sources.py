"""Everything the catalogue is built from, gathered once: PROJ's database and the WKT it
writes for every EPSG system in scope, and every release of Esri's lists."""

import sys

from . import esri, proj


class Sources:
    """The inputs of one generation."""

    def __init__(self, db_path, esri_cache, jobs):
        self.db = proj.connect(db_path)
        self.meta = proj.metadata(self.db)
        self.geographic = proj.epsg_geographic(self.db)  # (code, datum, name, deprecated)
        self.projected = proj.epsg_projected(self.db)    # (code, base, name, deprecated)
        self.not_2d = proj.epsg_not_2d(self.db)          # geocentric and 3D systems
        print("projinfo: %d systems" % (len(self.geographic) + len(self.projected)),
              file=sys.stderr)
        codes = ["EPSG:%d" % c for c, _, _, _ in self.geographic + self.projected]
        self.wkt = proj.projinfo_wkts(codes, "WKT1_ESRI", jobs)  # "EPSG:N" -> text or None
        self.trees = proj.parsed(self.wkt)
        self.gdal_trees = proj.parsed(proj.projinfo_wkts(codes, "WKT1_GDAL", jobs))
        self.releases = esri.releases(esri_cache)  # version -> (geographic, projected entries)
