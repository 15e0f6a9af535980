"""The generator of the reference host's catalogue and of the identification corpus.

One job a module:
  sources       gathers the inputs once, from
    proj          PROJ's database and the WKT that projinfo writes,
    esri          Esri's releases (fetched with npm pack) and synonym tables,
    wkt           reading ESRI WKT into trees;
  rules         the host's projection name table and agreement rules, read from prjimport;
  build         the catalogue's records, with records (the catalogue being built), names,
                parameters, datum_spellings, shared_names, replacements, other_names and
                unheld (the systems of projections the host has no type for);
  corpus        the choice of the corpus strings, with equivalents (what a string may
                identify as);
  extents       each projected system's area of use in its own coordinates, with PROJ;
  write         the catalogue file and the corpus file;
  self_check    converts every source's string with prjimport and tallies the answers,
                failing beyond known_cases;
  unheld_check  the same of the systems the host cannot hold (unheld), which prjimport
                names without converting;
  main          the command line, which runs them in that order.
"""
