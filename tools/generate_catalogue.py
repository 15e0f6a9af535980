#!/usr/bin/env python3
"""Generates the reference host's catalogue (host/reference/catalogue/catalogue.tsv) and the
identification corpus (tests/fixtures/esri-corpus.tsv) from pinned inputs:
  - PROJ's database (Debian's proj-data) and the WKT that PROJ writes in ESRI's form for
    every EPSG system (projinfo -o WKT1_ESRI, Debian's proj-bin);
  - every release of Esri's lists of the WKT its software writes, the npm package
    @esri/proj-codes at the versions in catalogue/esri.py (fetched with npm pack into a cache
    folder, --esri-cache);
  - Esri's synonym tables, vendored in tools/data/esri-projection-engine;
  - the host's projection name table and agreement rules, read from the prjimport given.

The catalogue holds every EPSG geographic 2D system (code within 16 bits) and every EPSG
projected system on one of them whose projection is in the converter's name table, live
ones first and deprecated ones after; the EPSG systems that Esri's lists know and PROJ's
database does not yet; and Esri's own systems: every projected one whose geographic system
the catalogue holds, and every geographic one whose code fits 16 bits. Each system has its
authority, status, official name and area of use; every name a .prj file may carry for a
system, datum or spheroid (Esri's names of every release, PROJ's ESRI aliases, EPSG's names
and their spellings in the synonym tables) is an alias; a projected system that a source
writes with another definition than the catalogue's has that definition too.

The work is done by the package catalogue/ beside this script (its __init__ lists the
modules).

    python3 tools/generate_catalogue.py --prjimport build/prjimport [--self-check]
"""

from catalogue.main import main

if __name__ == "__main__":
    main()
