-- Catechesis: the paths of preparation for the sacraments, the groups of each
-- pastoral year ("2026/2027") with their catechists, the children enrolled,
-- the meetings and each child's presence at them. Persons are rows of Fedeli:
-- deleting a person deletes their enrolments, their catechist rows and their
-- presences.

-- The paths, in the order a child goes through them; Sacramento names what the
-- path prepares for ('Comunione', 'Cresima'; empty for none). "Nuovo anno"
-- moves a child to the next path of the same sacrament by Ordine; the last path
-- of a sacrament has none.
CREATE TABLE CatechesiPercorsi (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(100) COLLATE ITALIANO,
    Ordine INTEGER,
    Sacramento VARCHAR(20) COLLATE ITALIANO
);
CREATE INDEX CatechesiPercorsi_Ordine ON CatechesiPercorsi (Sacramento, Ordine);
INSERT INTO CatechesiPercorsi (Id, Descrizione, Ordine, Sacramento) VALUES
    (1, '1° anno Comunione', 1, 'Comunione'), (2, '2° anno Comunione', 2, 'Comunione'),
    (3, 'Cresima 1° anno', 3, 'Cresima'), (4, 'Cresima 2° anno', 4, 'Cresima'), (5, 'Cresima 3° anno', 5, 'Cresima');

CREATE TABLE CatechesiGruppi (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    AnnoPastorale VARCHAR(9) COLLATE ITALIANO,
    Nome VARCHAR(100) COLLATE ITALIANO,
    Percorso_id INTEGER,
    Giorno VARCHAR(20) COLLATE ITALIANO,
    Ora VARCHAR(20) COLLATE ITALIANO,
    Luogo VARCHAR(100) COLLATE ITALIANO,
    Note TEXT COLLATE ITALIANO
);
CREATE INDEX CatechesiGruppi_Anno ON CatechesiGruppi (AnnoPastorale, Nome);
CREATE INDEX CatechesiGruppi_Percorso ON CatechesiGruppi (Percorso_id);

CREATE TABLE CatechesiCatechisti (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Gruppo_id INTEGER NOT NULL,
    Fedele_id INTEGER NOT NULL
);
CREATE UNIQUE INDEX CatechesiCatechisti_Gruppo ON CatechesiCatechisti (Gruppo_id, Fedele_id);
CREATE INDEX CatechesiCatechisti_Fedele ON CatechesiCatechisti (Fedele_id);

-- AnnoPastorale and Percorso_id are copies of the group's, written with the
-- enrolment and kept in step when the group's year or path changes (both in one
-- transaction, CatechesiDati): a child is enrolled once per year and path,
-- whichever group of them, and the unique index holds it for every computer
-- and either engine, as a check made before the insert could not on a server.
CREATE TABLE CatechesiIscritti (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Gruppo_id INTEGER NOT NULL,
    Fedele_id INTEGER NOT NULL,
    AnnoPastorale VARCHAR(9) COLLATE ITALIANO,
    Percorso_id INTEGER,
    DataIscrizione DATETIME,
    ConsensoDati BOOLEAN NOT NULL DEFAULT 0,
    DataConsenso DATETIME,
    Note TEXT COLLATE ITALIANO
);
CREATE UNIQUE INDEX CatechesiIscritti_Gruppo ON CatechesiIscritti (Gruppo_id, Fedele_id);
CREATE UNIQUE INDEX CatechesiIscritti_AnnoPercorso ON CatechesiIscritti (Fedele_id, AnnoPastorale, Percorso_id);

CREATE TABLE CatechesiIncontri (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Gruppo_id INTEGER NOT NULL,
    Data DATETIME,
    Argomento VARCHAR(255) COLLATE ITALIANO
);
CREATE INDEX CatechesiIncontri_Gruppo ON CatechesiIncontri (Gruppo_id, Data);

-- Presenza: 'P' present, 'A' absent, 'G' excused (giustificato).
CREATE TABLE CatechesiPresenze (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Incontro_id INTEGER NOT NULL,
    Fedele_id INTEGER NOT NULL,
    Presenza VARCHAR(1) COLLATE ITALIANO
);
CREATE UNIQUE INDEX CatechesiPresenze_Incontro ON CatechesiPresenze (Incontro_id, Fedele_id);
CREATE INDEX CatechesiPresenze_Fedele ON CatechesiPresenze (Fedele_id);
