-- Who signs the parish's documents: the title printed above the signature
-- line ("Il Parroco", "L'Amministratore parrocchiale", "Il Vicario
-- parrocchiale"...), one row for the parish of the same Id. Without a row, or
-- with an empty title, the documents print "Il Parroco". A table of its own, so
-- that an earlier build sharing the archive keeps working on Parrocchia.
CREATE TABLE ParrocchiaFirma (
    Parrocchia_Id INTEGER PRIMARY KEY,
    TitoloFirmatario VARCHAR(100) COLLATE ITALIANO
);
