"""The catalogue generator's reading of the host's rules, from the prjimport given as the
first argument: it must take every row the tool prints and apply the bounds, kinds and
conics, and the name rules, as the host and the converter do."""

import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from catalogue import names as catalogue_names  # noqa: E402
from catalogue.names import NameRules  # noqa: E402
from catalogue.rules import Rules, read_rules, tool_rows  # noqa: E402

PRJIMPORT = None


class GeneratorRules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rules = read_rules(PRJIMPORT)

    def test_every_parameter_kind_has_a_bound(self):
        kinds = set(self.rules.kinds.values()) | {self.rules.unlisted_kind}
        self.assertTrue(kinds <= {"linear", "angle", "scale"}, kinds)
        for kind in kinds:
            self.assertIn(kind, self.rules.bounds)
        self.assertEqual(self.rules.kind("FALSE_EASTING"), "linear")
        self.assertEqual(self.rules.kind("No_Such_Parameter"), self.rules.unlisted_kind)

    def test_values_agree_within_the_bound_of_their_kind(self):
        feet = 0.3048
        for name in ("False_Easting", "Scale_Factor", "Central_Meridian"):
            kind = self.rules.kind(name)
            step = self.rules.bounds[kind] / (feet if kind == "linear" else 1.0)
            with self.subTest(name=name):
                self.assertTrue(self.rules.values_agree([name], feet, [10.0], [10.0 + 0.999 * step]))
                self.assertFalse(self.rules.values_agree([name], feet, [10.0], [10.0 + 1.001 * step]))
        relative = self.rules.bounds["relative"]
        self.assertTrue(self.rules.agree(1000.0, 1000.0 * (1 + 0.999 * relative)))
        self.assertFalse(self.rules.agree(1000.0, 1000.0 * (1 + 1.001 * relative)))

    def test_only_the_conics_take_their_parallels_as_a_pair(self):
        self.assertTrue(self.rules.conics)
        types = {code for _, code in self.rules.name_table}
        names = ["False_Easting", "Standard_Parallel_1", "Standard_Parallel_2"]
        for ptype, parallels in self.rules.conics.items():
            with self.subTest(ptype=ptype):
                self.assertIn(ptype, types)
                self.assertEqual({self.rules.kind(p) for p in parallels}, {"angle"})
                self.assertTrue(self.rules.parameters_agree(ptype, names, 1.0, [0, 44, 49],
                                                            [0, 49, 44]))
        other = min(types - set(self.rules.conics))
        self.assertFalse(self.rules.parameters_agree(other, names, 1.0, [0, 44, 49], [0, 49, 44]))

    def test_an_unknown_row_or_a_missing_bound_is_refused(self):
        with self.assertRaises(ValueError):
            Rules([], [["bound", "linear", "0.005"], ["tolerance", "x", "1"]])
        with self.assertRaises(ValueError):
            Rules([], [["bound", "linear", "0.005"], ["parameter", "*", "angle"]])


    def test_names_compare_as_the_rules_say(self):
        names = self.rules.names
        cases = [
            (names.plain("  NAD83(HARN) "), "nad83 harn"),
            (names.plain("D_WGS_1984"), "d wgs 1984"),
            (names.plain("D_WGS_1984", drop_datum_prefix=True), "wgs 1984"),
            (names.record_key("geographic", "GCS WGS 1984"), "wgs 1984"),
            (names.file_key("geographic", "gcs_WGS_1984"), "wgs 1984"),
            (names.record_key("datum", "D WGS 1984"), "d_wgs_1984"),
            (names.file_key("datum", "D_WGS_1984"), "d_wgs_1984"),
            (names.record_key("spheroid", "S WGS1984"), "s wgs1984"),
            (names.file_key("spheroid", "WGS_1984"), "s wgs1984"),
        ]
        for got, wanted in cases:
            self.assertEqual(got, wanted)
        catalogue_names.adopt(names)
        self.assertEqual(catalogue_names.geographic_name("RGF93_(lon-lat)"), "GCS RGF93 (lon-lat)")
        self.assertEqual(catalogue_names.geographic_name("GCS_WGS_1984"), "GCS WGS 1984")
        self.assertEqual(catalogue_names.spheroid_name("WGS_1984"), "S WGS1984")
        self.assertEqual(catalogue_names.datum_name("D_WGS_1984"), "D WGS 1984")
        self.assertIsNone(catalogue_names.datum_name("D WGS 1984"))

    def test_the_converter_finds_the_records_the_rules_name(self):
        """A file's names are found as the catalogue records whose keys the generator reads
        alike, and a name the keys part is not."""
        names = self.rules.names
        for geographic, matched in (("gcs_wgs_1984", True), ("WGS_1984", False)):
            wkt = ('GEOGCS["%s",DATUM["d_WGS_1984",SPHEROID["wgs_1984",6378137.0,'
                   '298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]]'
                   % geographic)
            out = subprocess.run([PRJIMPORT, "--json", "-"], input=wkt, capture_output=True,
                                 text=True, check=True).stdout
            read = json.loads(out.splitlines()[0])["geographic"]
            with self.subTest(geographic=geographic):
                self.assertEqual(names.record_key("geographic", read["name"]) ==
                                 names.file_key("geographic", geographic), matched)
                self.assertEqual(names.record_key("datum", read["datum_name"]),
                                 names.file_key("datum", "d_WGS_1984"))
                self.assertEqual(names.record_key("spheroid", read["spheroid_name"]),
                                 names.file_key("spheroid", "wgs_1984"))
                self.assertNotEqual(read["datum_name"], "d_WGS_1984")

    def test_an_unknown_or_missing_name_rule_is_refused(self):
        rows = tool_rows(PRJIMPORT, "--name-rules")
        NameRules(rows)
        with self.assertRaises(ValueError):
            NameRules(rows + [["plain", "fold", "x"]])
        with self.assertRaises(ValueError):
            NameRules([r for r in rows if r[:2] != ["name", "spheroid"]])
        with self.assertRaises(ValueError):
            NameRules([r[:3] if r[0] == "name" else r for r in rows])
        with self.assertRaises(ValueError):
            NameRules([r[:2] + ["no-first-letter"] + r[3:] if r[0] == "name" else r
                       for r in rows])


if __name__ == "__main__":
    PRJIMPORT = sys.argv.pop(1)
    unittest.main()
