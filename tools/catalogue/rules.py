"""The host's rules, read from a built prjimport: its projection name table (--projections)
and its agreement rules (--agreement-rules: the bound of each kind of value, the kind of each
parameter name, the conics whose standard parallels agree as a pair) and its name rules
(--name-rules, applied by names.py). The rules themselves live in C++
(host/reference/include/hostref/Agreement.h, the converter's name table and its
CatalogueNameRules.h, the host's plain names); this module only asks the tool and applies
what it says."""

import subprocess

from .names import NameRules


def tool_rows(prjimport, option):
    """The TAB-separated rows that prjimport prints for option."""
    out = subprocess.run([prjimport, option], capture_output=True, text=True, check=True)
    return [line.split("\t") for line in out.stdout.splitlines()]


class Rules:
    """The host's projection name table and agreement rules, as prjimport prints them."""

    def __init__(self, projection_rows, agreement_rows, name_rows=None):
        self.names = NameRules(name_rows) if name_rows is not None else None
        self.name_table = [(name, int(code)) for code, name in projection_rows]
        self.bounds = {}        # kind -> bound ("linear" in metres, "angle" in degrees)
        self.kinds = {}         # parameter name in lower case -> kind
        self.unlisted_kind = None
        self.conics = {}        # type code -> (first parallel, second parallel), lower case
        self.centres = {}       # type code -> [(first name, second name)] of one value, lower case
        for row in agreement_rows:
            if row[0] == "bound":
                self.bounds[row[1]] = float(row[2])
            elif row[0] == "parameter" and row[1] == "*":
                self.unlisted_kind = row[2]
            elif row[0] == "parameter":
                self.kinds[row[1].lower()] = row[2]
            elif row[0] == "conic":
                self.conics[int(row[1])] = (row[2].lower(), row[3].lower())
            elif row[0] == "centre":
                self.centres.setdefault(int(row[1]), []).append((row[2].lower(), row[3].lower()))
            else:
                raise ValueError("prjimport --agreement-rules printed an unknown row: %r" % row)
        missing = {"linear", "angle", "scale", "relative"} - set(self.bounds)
        if missing or self.unlisted_kind is None:
            raise ValueError("prjimport --agreement-rules lacks %s" %
                             ", ".join(sorted(missing) or ["the kind of unlisted parameters"]))

    def type_of(self, projection):
        """The type code of a projection name (ignoring case), None outside the name table."""
        for name, code in self.name_table:
            if name.lower() == projection.lower():
                return code
        return None

    def kind(self, parameter):
        """What a parameter of that name measures: "linear", "angle" or "scale"."""
        return self.kinds.get(parameter.lower(), self.unlisted_kind)

    def apart(self, parameter, unit, a, b):
        """How far two values of a parameter lie apart in its kind's measure: linear ones in
        metres on the ground (unit: metres per linear unit), the others as written."""
        return abs(a - b) * (unit if self.kind(parameter) == "linear" else 1.0)

    def values_agree(self, names, unit, a, b):
        """Two lists of values of the parameters names agree, each against each."""
        return all(self.apart(name, unit, x, y) <= self.bounds[self.kind(name)]
                   for name, x, y in zip(names, a, b))

    def agree(self, a, b):
        """Two unit factors, axes or inverse flattenings agree, relative to the larger (or 1)."""
        return abs(a - b) <= self.bounds["relative"] * max(1.0, abs(a), abs(b))

    def angles_agree(self, a, b):
        """Two angles in degrees (prime meridians) agree."""
        return abs(a - b) <= self.bounds["angle"]

    def swapped_parallels(self, ptype, names, values):
        """values with the two standard parallels exchanged when ptype is a conic whose names
        hold both; None otherwise."""
        if ptype not in self.conics:
            return None
        lowered = [n.lower() for n in names]
        first, second = self.conics[ptype]
        if first not in lowered or second not in lowered:
            return None
        i, j = lowered.index(first), lowered.index(second)
        swapped = list(values)
        swapped[i], swapped[j] = swapped[j], swapped[i]
        return swapped

    def one_centre(self, ptype, names, a, b):
        """a and b with each centre that ptype writes under two names held at the first name,
        where each list holds one value there (the other name's 0)."""
        lowered = [n.lower() for n in names]
        a, b = list(a), list(b)
        for first, second in self.centres.get(ptype, []):
            if first in lowered and second in lowered:
                i, j = lowered.index(first), lowered.index(second)
                if 0 in (a[i], a[j]) and 0 in (b[i], b[j]):
                    a[i], a[j], b[i], b[j] = a[i] + a[j], 0.0, b[i] + b[j], 0.0
        return a, b

    def parameters_agree(self, ptype, names, unit, a, b):
        """Two lists of values of a projection type agree: each against each, a centre's two
        names as one value, or, for a conic, with b's parallels exchanged."""
        if self.values_agree(names, unit, *self.one_centre(ptype, names, a, b)):
            return True
        swapped = self.swapped_parallels(ptype, names, b)
        return swapped is not None and self.values_agree(names, unit, a, swapped)

    def definitions_agree(self, ptype, names, a, b):
        """Two projected definitions (geographic class, type, unit, values) identify alike."""
        if a[0] != b[0] or a[1] != b[1] or not self.agree(a[2], b[2]):
            return False
        return self.parameters_agree(ptype, names, a[2], a[3], b[3])


def read_rules(prjimport):
    """The rules of the prjimport at hand."""
    return Rules(tool_rows(prjimport, "--projections"), tool_rows(prjimport, "--agreement-rules"),
                 tool_rows(prjimport, "--name-rules"))
