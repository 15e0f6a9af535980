"""Where the generator's inputs and outputs live in the repository."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CATALOGUE = os.path.join(ROOT, "host", "reference", "catalogue", "catalogue.tsv")
CORPUS = os.path.join(ROOT, "tests", "fixtures", "esri-corpus.tsv")
SYNONYMS = os.path.join(ROOT, "tools", "data", "esri-projection-engine")
ESRI_CACHE = os.path.join(ROOT, "build", "esri-proj-codes")
