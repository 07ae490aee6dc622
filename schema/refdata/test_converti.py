#!/usr/bin/env python3
"""The reference data converter's rules, on small fixtures, and that the
scripts in schema/ are what it writes from the raw files (when they are here)."""

import os
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import converti  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RAW = os.path.join(ROOT, "..", "shared", "refdata")
SCRIPTS = ("luoghi.sql", "comuni.sql", "indirizzi.sql")


def state(code, name, begun="1861-01-01T00:00:00.000Z", ended="9999-12-31T23:59:59.999Z"):
    return {"codiceBelfiore": code, "nome": name, "dal": begun, "al": ended}


class GeneralPostcode(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("one postcode", ["10011"], "10011"),
            ("a zoned city: the xxx00 of its range", ["10121", "10122", "10156"], "10100"),
            ("Roma, whose range starts at 18", ["00118", "00119", "00199"], "00100"),
            ("a range with third digit 5", ["47521", "47522"], "47500"),
            ("villages that kept their postcodes: the first listed", ["38021", "38028", "38020"], "38021"),
            ("villages under one hundred", ["38013", "38020"], "38013"),
            ("postcodes of two ranges: the first", ["10121", "20121"], "10121"),
        ]
        for label, codes, expected in cases:
            with self.subTest(label):
                self.assertEqual(converti.general_postcode(codes), expected)


class RepairEncoding(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("read twice", "Stato della Citt\u00c3\u00a0 del Vaticano", "Stato della Città del Vaticano"),
            ("read twice, two letters", "Isole F\u00c3\u00a6r \u00c3\u0098er", "Isole Fær Øer"),
            ("written right", "Perù", "Perù"),
            ("plain", "Francia", "Francia"),
        ]
        for label, name, expected in cases:
            with self.subTest(label):
                self.assertEqual(converti.repair_encoding(name), expected)

    def test_refuses_what_it_cannot_put_back(self):
        with self.assertRaises(converti.ConversionError):
            converti.repair_encoding("Cont\u00c3")


class States(unittest.TestCase):
    def test_keeps_the_states_of_the_day(self):
        places = [
            state("Z110", "Francia", ended=None),
            state("Z135", "Unione Sovietica", ended="1992-01-01T23:59:59.999Z"),
            state("Z907", "Sud Sudan", begun="2011-07-09T00:00:00.000Z"),
            state("Z999", "Ancora da venire", begun="2030-01-01T00:00:00.000Z"),
            state("Z888", "Finita oggi", ended="2024-06-30T23:59:59.999Z"),
            state("A074", "Agliè"),
        ]
        self.assertEqual(converti.states(places, "2024-06-30"),
                         [("Z110", "Francia"), ("Z888", "Finita oggi"), ("Z907", "Sud Sudan")])
        self.assertNotIn(("Z888", "Finita oggi"), converti.states(places, "2024-07-01"))

    def test_refuses_duplicates(self):
        cases = [
            ("one code, two states", [state("Z110", "Francia"), state("Z110", "Gallia")]),
            ("one state, two codes", [state("Z110", "Francia"), state("Z111", "FRANCIA")]),
            ("a state named as Italy", [state("Z000", "Italia")]),
        ]
        for label, places in cases:
            with self.subTest(label), self.assertRaises(converti.ConversionError):
                converti.states(places, "2024-01-01")

    def test_a_duplicate_that_ended_is_no_duplicate(self):
        places = [state("Z118", "Serbia", ended="2004-01-01T23:59:59.999Z"), state("Z158", "Serbia")]
        self.assertEqual(converti.states(places, "2024-01-01"), [("Z158", "Serbia")])


class Nations(unittest.TestCase):
    def test_upper_case_numbered_in_the_order_of_the_collation(self):
        foreign = [("Z1", "Perù"), ("Z2", "Isole Falkland"), ("Z3", "Isole Fær Øer"), ("Z4", "Peru del Nord"),
                   ("Z5", "Austria"), ("Z6", "Peru")]
        ids = converti.nations(foreign)
        self.assertEqual(sorted(ids, key=ids.get),
                         ["AUSTRIA", "ISOLE FÆR ØER", "ISOLE FALKLAND", "ITALIA", "PERU", "PERÙ", "PERU DEL NORD"])
        self.assertEqual(sorted(ids.values()), list(range(1, 8)))


class Sql(unittest.TestCase):
    def test_literals(self):
        cases = [
            ("apostrophes doubled", "Sant'Agata de' Goti", "'Sant''Agata de'' Goti'"),
            ("a semicolon stays inside the literal", "a; b", "'a; b'"),
            ("null", None, "NULL"),
            ("number", -1, "-1"),
            ("empty text", "", "''"),
        ]
        for label, value, expected in cases:
            with self.subTest(label):
                self.assertEqual(converti.literal(value), expected)

    def test_refuses_control_characters(self):
        for value in ("riga\nriga", "a\rb", "a\0b"):
            with self.subTest(repr(value)), self.assertRaises(converti.ConversionError):
                converti.literal(value)

    def test_inserts_in_chunks_give_the_rows_back(self):
        rows = [(n, f"Sant'Elena; {n}", None if n % 2 else "x") for n in range(1, 2 * converti.ROWS_PER_INSERT + 2)]
        text = converti.inserts("t", ["a", "b", "c"], rows)
        self.assertEqual(text.count("INSERT INTO t"), 3)
        db = sqlite3.connect(":memory:")
        db.execute("create table t (a integer, b text, c text)")
        db.executescript(text)
        self.assertEqual(db.execute("select a, b, c from t order by a").fetchall(), rows)


@unittest.skipUnless(os.path.isdir(RAW), "the raw reference data are not in " + RAW)
class CommittedScripts(unittest.TestCase):
    def test_are_the_converters_output(self):
        # Until a state's validity ends, the day does not change the output.
        with tempfile.TemporaryDirectory() as folder:
            converti.convert(RAW, folder, "2025-01-01")
            for name in SCRIPTS:
                with self.subTest(name):
                    with open(os.path.join(ROOT, "schema", name), "rb") as committed, \
                         open(os.path.join(folder, name), "rb") as written:
                        self.assertEqual(committed.read(), written.read(),
                                         f"schema/{name} is not what converti.py writes: run it again")


if __name__ == "__main__":
    unittest.main()
