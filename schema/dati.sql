-- The rows the archive is delivered with: the one parish row, the one options row,
-- the export kinds and the simple tables. The places (regions, provinces,
-- nations, municipalities, postcodes) are in luoghi.sql, comuni.sql and
-- indirizzi.sql, written by refdata/converti.py.

INSERT INTO Parrocchia (Id, RagioneSociale) VALUES (1, NULL);

-- First tab at start, reminders shown, logo on the first page, printer dialog shown.
INSERT INTO opzioni (Id, PasswordAmministratore, TabIniziale, PromemoriaScadenze, LogoPrimaPagina, StampanteDefault,
                     TipoEsportazione, EstensioneEsportazione)
VALUES (1, '', 0, -1, -1, 0, 3, 'pdf');

-- The report engine's export kinds: PDF (3) for every report, and for a list
-- its rows as an Excel workbook (4).
INSERT INTO TipoEsportazioniCrystalReport (Numero, Descrizione, Estensione, Attivo)
VALUES (3, 'Adobe Acrobat (PDF)', 'pdf', -1), (4, 'Microsoft Excel (XLSX)', 'xlsx', -1);

INSERT INTO StatoCivile (Descrizione) VALUES
    ('Celibe'), ('Nubile'), ('Coniugato/a'), ('Vedovo/a'), ('Separato/a'), ('Divorziato/a');

INSERT INTO Qualifiche (Descrizione) VALUES
    ('Parroco'), ('Vicario parrocchiale'), ('Diacono'), ('Vescovo'), ('Sacerdote collaboratore');

INSERT INTO Professioni (Descrizione) VALUES
    ('Casalinga'), ('Impiegato/a'), ('Insegnante'), ('Operaio/a'), ('Pensionato/a'), ('Studente/ssa');

INSERT INTO TipologiaCalendario (Descrizione) VALUES
    ('Battesimo'), ('Matrimonio'), ('Funerale'), ('Prima Comunione'), ('Cresima'), ('Incontro');
