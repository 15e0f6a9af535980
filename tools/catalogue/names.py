"""Names in the forms the catalogue stores and the converter compares them: "GCS WGS 1984",
"D WGS 1984", "S WGS1984"; and names in the plain reading of the host's lookup. The rules
of comparison live in C++ and are read from prjimport --name-rules; this module applies
them."""

import re
import unicodedata


class NameRules:
    """How the host and the converter compare names, as prjimport --name-rules prints them:
    the characters whose case is ignored, the plain form's characters and joins, and per
    catalogue table the form the converter reads a record's name and a file's name in."""

    RECORD_FORMS = ("whole", "without-first-word", "spaces-as-underscores")

    def __init__(self, rows):
        self.case = None
        self.keep = None
        self.join = None
        self.datum_prefix = None
        self.tables = {}
        for row in rows:
            if row[0] == "case" and len(row) == 3 and len(row[1]) == len(row[2]):
                self.case = str.maketrans(row[1], row[2])
            elif row[0] == "plain" and row[1] == "keep" and len(row) == 4 and \
                    len(row[2]) == len(row[3]):
                self.keep = dict(zip(row[2], row[3]))
            elif row[0] == "plain" and row[1] == "join" and len(row) == 3:
                self.join = row[2]
            elif row[0] == "plain" and row[1] == "datum-prefix" and len(row) == 3:
                self.datum_prefix = row[2]
            elif row[0] == "name" and len(row) == 8 and row[2] in self.RECORD_FORMS and \
                    row[4] in ("as-spaces", "kept"):
                self.tables[row[1]] = {"record": row[2], "first_word_ends": row[3],
                                       "underscores_as_spaces": row[4] == "as-spaces",
                                       "dropped": row[5], "prefix": row[6],
                                       "record_word": row[7]}
            else:
                raise ValueError("prjimport --name-rules printed an unknown row: %r" % row)
        missing = [what for what, value in (("case", self.case), ("plain keep", self.keep),
                                            ("plain join", self.join),
                                            ("plain datum-prefix", self.datum_prefix))
                   if value is None]
        missing += sorted({"geographic", "datum", "spheroid"} - set(self.tables))
        if missing:
            raise ValueError("prjimport --name-rules lacks " + ", ".join(missing))

    def lower(self, name):
        """name with the case the comparisons ignore set aside."""
        return name.translate(self.case)

    def plain(self, name, drop_datum_prefix=False):
        """The plain form: the kept characters as it writes them, each run of others one join
        between words, none at the ends; a datum's prefix dropped when asked."""
        out, gap = [], False
        for ch in name:
            kept = self.keep.get(ch)
            if kept is None:
                gap = True
                continue
            if gap and out:
                out.append(self.join)
            gap = False
            out.append(kept)
        text = "".join(out)
        if drop_datum_prefix and len(text) > len(self.datum_prefix) and \
                text.startswith(self.datum_prefix):
            text = text[len(self.datum_prefix):]
        return text

    def record_key(self, table, catalogue_name):
        """What the converter compares of a catalogue name of table, case set aside."""
        form = self.tables[table]["record"]
        if form == "without-first-word" and " " in catalogue_name:
            catalogue_name = catalogue_name.split(" ", 1)[1]
        elif form == "spaces-as-underscores":
            catalogue_name = catalogue_name.replace(" ", "_")
        return self.lower(catalogue_name)

    def file_key(self, table, file_name):
        """What the converter compares of a name a file writes for table, case set aside."""
        rule = self.tables[table]
        ends = [file_name.find(c) for c in rule["first_word_ends"] if c in file_name]
        if ends:
            file_name = file_name[min(ends) + 1:]
        if rule["underscores_as_spaces"]:
            file_name = file_name.replace("_", " ")
        file_name = rule["prefix"] + "".join(c for c in file_name if c not in rule["dropped"])
        return self.lower(file_name)


_rules = None


def adopt(rules):
    """Makes the functions below follow rules, a NameRules read from the prjimport at hand."""
    global _rules
    _rules = rules


def _adopted():
    if _rules is None:
        raise RuntimeError("no name rules: adopt the rules prjimport --name-rules prints first")
    return _rules


def plain(name):
    """A name with case, "_", spaces and other punctuation set aside."""
    return _adopted().plain(name)


def spaced(esri_name):
    return esri_name.replace("_", " ")


def geographic_name(esri_name):
    """The catalogue name of a geographic system. The converter drops the first word of both
    the file's name and the catalogue's before comparing; a name that does not start with
    the record word ("GCS_") gets it in front, so that no file name can match it by its tail
    alone ("RGF93_(lon-lat)" would otherwise match every "... (lon-lat)" system)."""
    word = _adopted().tables["geographic"]["record_word"]
    name = spaced(esri_name)
    return name if esri_name.startswith(word + "_") else word + " " + name


def geographic_key(catalogue_name):
    """What the converter compares of a catalogue geographic name."""
    return _adopted().record_key("geographic", catalogue_name)


def datum_name(file_name):
    """The catalogue name under which the converter finds a datum written as file_name; None
    when no catalogue name can match it (a catalogue name holds no TAB, and where the
    converter reads a record's spaces as "_" a file's space matches none)."""
    rules = _adopted()
    if "\t" in file_name or (rules.tables["datum"]["record"] == "spaces-as-underscores" and
                             " " in file_name):
        return None
    return spaced(file_name)


def converter_datum_key(catalogue_name):
    """What the converter compares of a catalogue datum name."""
    return _adopted().record_key("datum", catalogue_name)


def spheroid_name(file_name):
    """The catalogue name of a spheroid a file writes as file_name, as the converter reads it."""
    rule = _adopted().tables["spheroid"]
    return rule["prefix"] + "".join(c for c in file_name if c not in rule["dropped"])


def underscored(name):
    """A name with every run of punctuation and spaces written as one "_"."""
    return re.sub(r"[^A-Za-z0-9]+", "_", name).strip("_")


def clean(text):
    """A name as a catalogue field may hold it: no TABs or line ends, and Latin-1 (the
    catalogue's and the files' code page), letters outside it without their accents."""
    text = re.sub(r"[\t\r\n]+", " ", text).strip()
    try:
        text.encode("latin-1")
        return text
    except UnicodeEncodeError:
        pass
    out = []
    for ch in text:
        try:
            ch.encode("latin-1")
            out.append(ch)
        except UnicodeEncodeError:
            plain_letter = "".join(c for c in unicodedata.normalize("NFKD", ch)
                                   if not unicodedata.combining(c))
            out.append(plain_letter if plain_letter.isascii() and plain_letter else "?")
    return "".join(out)
