-- The register of Mass intentions: each Mass asked for, its intention, the
-- offering received, when and by whom it is to be and was celebrated, and the
-- date it was handed to the Ordinary when not celebrated within the year.
--
-- One offering, one Mass: a row of Messe is a Mass together with the offering
-- that asked for it (offerer, intention, amount, date asked). A collective Mass
-- (Collettiva) celebrated for several intentions at once holds its further
-- offerings in MesseOfferte, each with its own offerer, intention, amount,
-- date asked and the offerer's consent to the collective celebration, which
-- must be noted for every offering of it, the Mass's own included (Consenso).
-- A Mass that is not collective holds no row of MesseOfferte.
--
-- Amounts are whole numbers of cents (1050 is 10,50 euro), never a fraction.
-- The offerer is a person of Fedeli (Offerente_id) or a name typed for someone
-- not in the archive (Offerente); the windows copy the person's name into
-- Offerente when choosing one, so that the register keeps it when the person is
-- deleted. The celebrant likewise: Celebrante_id, a member of Clero, with the
-- name copied into Celebrante.
CREATE TABLE Messe (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    DataRichiesta DATETIME,
    Offerente_id INTEGER,
    Offerente VARCHAR(255) COLLATE ITALIANO,
    Intenzione VARCHAR(255) COLLATE ITALIANO,
    OffertaCentesimi INTEGER,
    DataPrevista DATETIME,
    Celebrante_id INTEGER,
    Celebrante VARCHAR(255) COLLATE ITALIANO,
    Celebrata BOOLEAN NOT NULL DEFAULT 0,
    DataCelebrazione DATETIME,
    Collettiva BOOLEAN NOT NULL DEFAULT 0,
    Consenso BOOLEAN NOT NULL DEFAULT 0,
    DataConsegnaOrdinario DATETIME,
    Note TEXT COLLATE ITALIANO
);
CREATE INDEX Messe_DataRichiesta ON Messe (DataRichiesta);
CREATE INDEX Messe_DataPrevista ON Messe (DataPrevista);
CREATE INDEX Messe_Intenzione ON Messe (Intenzione);
CREATE INDEX Messe_Offerente ON Messe (Offerente_id);
CREATE INDEX Messe_Celebrante ON Messe (Celebrante_id);

CREATE TABLE MesseOfferte (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Messa_id INTEGER NOT NULL,
    DataRichiesta DATETIME,
    Offerente_id INTEGER,
    Offerente VARCHAR(255) COLLATE ITALIANO,
    Intenzione VARCHAR(255) COLLATE ITALIANO,
    OffertaCentesimi INTEGER,
    Consenso BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX MesseOfferte_Messa ON MesseOfferte (Messa_id);
CREATE INDEX MesseOfferte_Offerente ON MesseOfferte (Offerente_id);
