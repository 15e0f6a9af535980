"""The catalogue generator's reading of the host's rules, from the prjimport given as the
first argument: it must take every row the tool prints and apply the bounds, kinds and
conics as the host does."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from catalogue.rules import Rules, read_rules  # noqa: E402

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


if __name__ == "__main__":
    PRJIMPORT = sys.argv.pop(1)
    unittest.main()
