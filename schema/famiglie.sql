-- The households of the parish: a family with its address, the zone of the
-- parish it lies in and the last blessing visit, and its members, each a person
-- of Fedeli with a role in the household. A person belongs to one household at
-- most. Deleting a person deletes their membership; deleting a family keeps its
-- persons.

-- The zones (or street groups) of the parish the families lie in.
CREATE TABLE ZoneParrocchia (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(100) COLLATE ITALIANO
);
CREATE INDEX ZoneParrocchia_Descrizione ON ZoneParrocchia (Descrizione);

-- A member's place in the household. The first two keys are the head and the
-- spouse the proposals of families give.
CREATE TABLE RuoliFamiglia (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(100) COLLATE ITALIANO
);
CREATE INDEX RuoliFamiglia_Descrizione ON RuoliFamiglia (Descrizione);
INSERT INTO RuoliFamiglia (Id, Descrizione) VALUES
    (1, 'Capofamiglia'), (2, 'Coniuge'), (3, 'Figlio/a'), (4, 'Genitore'), (5, 'Nonno/a'), (6, 'Altro');

-- OrdineCivico is the house number's key in natural order (2, 10, 10/A, 12,
-- 12 bis, then the families without a number), written with the number, so that
-- the blessing round orders by street and key on either engine.
CREATE TABLE Famiglie (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Nominativo VARCHAR(255) COLLATE ITALIANO,
    Indirizzo VARCHAR(255) COLLATE ITALIANO,
    NumeroCivico VARCHAR(20) COLLATE ITALIANO,
    OrdineCivico VARCHAR(60) COLLATE ITALIANO,
    Cap VARCHAR(10) COLLATE ITALIANO,
    Comune_id INTEGER,
    Telefono VARCHAR(50) COLLATE ITALIANO,
    Zona_id INTEGER,
    DataUltimaBenedizione DATETIME,
    Note TEXT COLLATE ITALIANO,
    Annullato BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX Famiglie_Nominativo ON Famiglie (Nominativo);
CREATE INDEX Famiglie_Indirizzo ON Famiglie (Indirizzo, OrdineCivico);
CREATE INDEX Famiglie_Comune ON Famiglie (Comune_id);
CREATE INDEX Famiglie_Zona ON Famiglie (Zona_id);

CREATE TABLE FamiglieComponenti (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Famiglia_id INTEGER NOT NULL,
    Fedele_id INTEGER NOT NULL,
    Ruolo_id INTEGER,
    Ordine INTEGER
);
CREATE INDEX FamiglieComponenti_Famiglia ON FamiglieComponenti (Famiglia_id, Ordine);
CREATE UNIQUE INDEX FamiglieComponenti_Fedele ON FamiglieComponenti (Fedele_id);
