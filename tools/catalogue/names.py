"""Names in the forms the catalogue stores and the converter compares them: "GCS WGS 1984",
"D WGS 1984", "S WGS1984"; and names in the plain reading of the host's lookup."""

import re
import unicodedata


def plain(name):
    """A name with case, "_", spaces and other punctuation set aside."""
    return re.sub(r"[^a-z0-9]+", " ", name.lower()).strip()


def spaced(esri_name):
    return esri_name.replace("_", " ")


def geographic_name(esri_name):
    """The catalogue name of a geographic system. The converter drops the first word of both
    the file's name and the catalogue's before comparing; a name that does not start with
    GCS_ gets the word GCS in front, so that no file name can match it by its tail alone
    ("RGF93_(lon-lat)" would otherwise match every "... (lon-lat)" system)."""
    name = spaced(esri_name)
    return name if esri_name.startswith("GCS_") else "GCS " + name


def geographic_key(catalogue_name):
    """What the converter compares of a catalogue geographic name: all after its first space,
    ignoring case."""
    return catalogue_name.split(" ", 1)[1].lower() if " " in catalogue_name else \
        catalogue_name.lower()


def datum_name(file_name):
    """The catalogue name under which the converter finds a datum written as file_name; None
    when no catalogue name can match it (the converter keeps a file's spaces)."""
    return None if " " in file_name or "\t" in file_name else spaced(file_name)


def converter_datum_key(catalogue_name):
    """What the converter compares of a catalogue datum name: spaces read as "_", any case."""
    return catalogue_name.replace(" ", "_").lower()


def spheroid_name(file_name):
    return "S " + file_name.replace("_", "")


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
