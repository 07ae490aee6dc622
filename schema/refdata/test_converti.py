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
SCRIPTS = ("luoghi.sql", "comuni.sql", "comuni-soppressi.sql", "indirizzi.sql", "diocesi.sql")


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


def municipality(code, name, initials="CO", region=3):
    return {"codiceCatastale": code, "nome": name, "sigla": initials, "provincia": {"codice": "013", "nome": "Como"},
            "regione": {"codice": str(region), "nome": "Lombardia"}}


def place(code, name, province, begun="1861-01-01T00:00:00.000Z", ended="9999-12-31T23:59:59.999Z"):
    return dict(state(code, name, begun, ended), provincia=province)


class ItalianCase(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("after an apostrophe, a capital", "Castelnuovo D'istria", "Castelnuovo d'Istria"),
            ("a preposition in lower case", "Monte Di Mezzodì", "Monte di Mezzodì"),
            ("after a hyphen, a capital", "Ceto-cerveno", "Ceto-Cerveno"),
            ("an article between hyphens", "Champlas-du-col", "Champlas-du-Col"),
            ("an elided word before an elided preposition", "Ca' D'andrea", "Ca' d'Andrea"),
            ("an elided article", "Castel Dell'alpe", "Castel dell'Alpe"),
            ("the first word keeps its capital", "La Valle Di Sopra", "La Valle di Sopra"),
            ("a name already as it should be", "Sant'Agata de' Goti", "Sant'Agata de' Goti"),
        ]
        for label, name, expected in cases:
            with self.subTest(label):
                self.assertEqual(converti.italian_case(name), expected)


class CeasedMunicipalities(unittest.TestCase):
    TODAY = [municipality("C933", "Como"), municipality("A001", "Abano Terme", "PD", 5)]

    def ceased(self, places):
        return converti.ceased_municipalities(places, self.TODAY, "2024-06-30", 102)

    def test_only_what_no_longer_exists(self):
        places = [
            place("A002", "Abbadia Sopra Adda", "CO", ended="1928-03-07T23:59:59.999Z"),
            place("C933", "Como", "CO"),
            place("A001", "ABANO TERME", "PD", ended="1990-01-01T23:59:59.999Z"),
            place("Z135", "Unione Sovietica", "EE", ended="1992-01-01T23:59:59.999Z"),
            place("M999", "Finito domani", "CO", ended="2024-06-30T23:59:59.999Z"),
            place("M998", "Non ancora nato", "CO", begun="2030-01-01T00:00:00.000Z"),
            place("C238", "Castelnuovo D'istria", "FU", ended="1947-09-16T23:59:59.999Z"),
            place("F123", "Molli\u00c3\u00a8res", "TO", ended="1928-01-01T23:59:59.999Z"),
        ]
        self.assertEqual(self.ceased(places), [
            (100002, "Abbadia Sopra Adda", "CO", None, None, "A002", None, 0, None, None, 3, 102, "1928-03-07 00:00:00"),
            (102238, "Castelnuovo d'Istria", "FU", None, None, "C238", None, 0, None, None, None, 102,
             "1947-09-16 00:00:00"),
            (105123, "Mollières", "TO", None, None, "F123", None, 0, None, None, None, 102, "1928-01-01 00:00:00"),
        ])

    def test_refuses_a_code_twice_and_a_code_that_is_none(self):
        cases = [
            ("one code, two ceased", [place("A002", "Uno", "CO", ended="1928-01-01T00:00:00.000Z"),
                                      place("A002", "Due", "CO", ended="1930-01-01T00:00:00.000Z")]),
            ("no cadastral code", [place("A02", "Uno", "CO", ended="1928-01-01T00:00:00.000Z")]),
        ]
        for label, places in cases:
            with self.subTest(label), self.assertRaises(converti.ConversionError):
                self.ceased(places)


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


class Dioceses(unittest.TestCase):
    HEADER = "Descrizione\tTipo\tRegioneEcclesiastica\tSedeMetropolitana\n"

    def read(self, lines):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "diocesi-italiane.tsv")
            with open(path, "w", encoding="utf-8") as file:
                file.write(self.HEADER + "".join(line + "\n" for line in lines))
            return converti.read_diocesi(path)

    def particular(self, count):
        return [f"Sede {n:03}\tdiocesi\tRegione\tMetropoli" for n in range(count)]

    def test_in_the_italian_order_with_the_ordinariate(self):
        rows = self.read(self.particular(222) + ["Ésino\tdiocesi\tMarche\t", "L'Aquila\tarcidiocesi metropolitana\t"
                                                 "Abruzzo-Molise\tL'Aquila"]
                         + ["Ordinariato militare per l'Italia\tordinariato militare\t\t"])
        names = [row[0] for row in rows]
        self.assertEqual(len(rows), 225)
        # Accents and apostrophes set aside, as the archive's collation orders.
        self.assertLess(names.index("Ésino"), names.index("L'Aquila"))
        self.assertLess(names.index("L'Aquila"), names.index("Ordinariato militare per l'Italia"))
        self.assertIn(("Ordinariato militare per l'Italia", "ordinariato militare", None, None), rows)

    def test_refuses_a_wrong_file(self):
        ordinariate = ["Ordinariato militare per l'Italia\tordinariato militare\t\t"]
        cases = [
            ("a name twice, case aside", self.particular(223) + ["sede 000\tdiocesi\tRegione\t"] + ordinariate),
            ("one church missing", self.particular(223) + ordinariate),
            ("no ordinariate", self.particular(225)),
            ("a row without its type", self.particular(223) + ["Sede X\t\tRegione\t"] + ordinariate),
            ("three fields", self.particular(223) + ["Sede X\tdiocesi\tRegione"] + ordinariate),
        ]
        for what, lines in cases:
            with self.subTest(what), self.assertRaises(converti.ConversionError):
                self.read(lines)

    def test_the_script_adds_only_missing_names_and_keeps_keys(self):
        rows = self.read(self.particular(224) + ["Ordinariato militare per l'Italia\tordinariato militare\t\t"])
        db = sqlite3.connect(":memory:")
        db.create_collation("ITALIANO", lambda a, b: (a.casefold() > b.casefold()) - (a.casefold() < b.casefold()))
        db.execute("create table Diocesi (Id integer primary key autoincrement, Descrizione varchar(100) collate ITALIANO)")
        db.executemany("insert into Diocesi (Id, Descrizione) values (?, ?)", [(7, "SEDE 005"), (9, "La mia diocesi")])
        db.executescript(converti.diocesi_script(rows))
        self.assertEqual(db.execute("select count(*) from Diocesi").fetchone(), (226,))
        self.assertEqual(db.execute("select Id, Descrizione from Diocesi where Id in (7, 9) order by Id").fetchall(),
                         [(7, "SEDE 005"), (9, "La mia diocesi")])
        added = [name for (name,) in db.execute("select Descrizione from Diocesi where Id > 9 order by Id")]
        self.assertEqual(added, [row[0] for row in rows if row[0] != "Sede 005"])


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

    def test_a_known_ceased_municipality(self):
        db = sqlite3.connect(":memory:")
        db.execute("create table Comuni (" + ", ".join(converti.CEASED_COLUMNS) + ")")
        with open(os.path.join(ROOT, "schema", "comuni-soppressi.sql"), encoding="utf-8") as file:
            db.executescript(file.read())
        self.assertEqual(db.execute("select ID, Comune, Provincia, substr(Soppresso, 1, 4) from Comuni "
                                    "where CODICE_F = 'C238'").fetchall(),
                         [(102238, "Castelnuovo d'Istria", "FU", "1947")])
        self.assertEqual(db.execute("select count(*), min(ID) >= 100000 from Comuni").fetchone(), (1930, 1))


if __name__ == "__main__":
    unittest.main()
