"""The generator's command line: reads the rules from prjimport, gathers the sources, builds
the catalogue, writes it and the corpus, and runs the self-check when asked."""

import argparse
import os
import sys

from . import names, paths, proj
from .build import build
from .corpus import corpus_rows
from .extents import projected_extents, unheld_extents
from .rules import read_rules
from .self_check import run as run_self_check
from .shared_names import misordered_shared_names
from .sources import Sources
from .unheld_check import check_unheld
from .write import write_catalogue, write_corpus

DESCRIPTION = "Generates the reference host's catalogue and the identification corpus."


def main():
    parser = argparse.ArgumentParser(description=DESCRIPTION)
    parser.add_argument("--prjimport", required=True,
                        help="a built prjimport, for the name table and the agreement rules")
    parser.add_argument("--db", default=proj.DEFAULT_DATABASE, help="PROJ's database")
    parser.add_argument("--esri-cache", default=paths.ESRI_CACHE,
                        help="where the fetched releases of @esri/proj-codes are kept")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--self-check", action="store_true",
                        help="convert every system as PROJ and every release writes it; exit "
                             "with status 1 when one identifies wrongly beyond the known cases")
    args = parser.parse_args()

    rules = read_rules(args.prjimport)
    names.adopt(rules.names)
    sources = Sources(args.db, args.esri_cache, args.jobs)
    cat, parameters = build(sources, rules)
    cat.extents, cat.no_extent = projected_extents(cat, args.prjimport)
    cat.unheld_extents, cat.unheld_no_extent = unheld_extents(cat)
    write_catalogue(cat, parameters, sources.meta, paths.CATALOGUE)
    wrong = misordered_shared_names(cat, paths.CATALOGUE)
    if wrong:
        sys.exit("shared names in the wrong order:\n  " + "\n  ".join(wrong))
    print("shared names: %d datum and %d geographic, each meaning its first record"
          % (len(cat.meant[0]), len(cat.meant[1])), file=sys.stderr)
    write_corpus(corpus_rows(cat, rules, parameters, sources), paths.CORPUS)
    print("catalogue: %d geographic, %d projected, %d further definitions, %d aliases"
          % (len(cat.geographic), len(cat.projected),
             sum(len(v) for v in cat.definitions.values()),
             sum(len(v) for v in cat.aliases.values())), file=sys.stderr)
    print("systems of projections the host has no type for: %d" % len(cat.unheld),
          file=sys.stderr)
    if args.self_check:
        failures = run_self_check(args.prjimport, paths.CATALOGUE, cat, rules, parameters,
                                  sources)
        failures += check_unheld(args.prjimport, paths.CATALOGUE, cat, rules, sources)
        if failures:
            sys.exit(1)
