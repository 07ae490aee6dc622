-- The rows the archive is delivered with: the one parish row, the one options row
-- and the reference data.

INSERT INTO Parrocchia (Id, RagioneSociale) VALUES (1, NULL);

-- First tab at start, reminders shown, logo on the first page, printer dialog shown.
INSERT INTO opzioni (Id, PasswordAmministratore, TabIniziale, PromemoriaScadenze, LogoPrimaPagina, StampanteDefault,
                     TipoEsportazione, EstensioneEsportazione)
VALUES (1, '', 0, -1, -1, 0, 3, 'pdf');

INSERT INTO TipoEsportazioniCrystalReport (Numero, Descrizione, Estensione, Attivo)
VALUES (3, 'Adobe Acrobat (PDF)', 'pdf', -1);

INSERT INTO Nazioni (IDNazione, DENOMINAZ) VALUES (1, 'ITALIA');

INSERT INTO regioni (IDRegione, Descrizione) VALUES
    (1, 'Piemonte'), (2, 'Valle d''Aosta'), (3, 'Lombardia'), (4, 'Trentino-Alto Adige'), (5, 'Veneto'),
    (6, 'Friuli-Venezia Giulia'), (7, 'Liguria'), (8, 'Emilia-Romagna'), (9, 'Toscana'), (10, 'Umbria'),
    (11, 'Marche'), (12, 'Lazio'), (13, 'Abruzzo'), (14, 'Molise'), (15, 'Campania'), (16, 'Puglia'),
    (17, 'Basilicata'), (18, 'Calabria'), (19, 'Sicilia'), (20, 'Sardegna');

INSERT INTO Province (PROVINCIA, CAPOLUOGO, CODPROV, Regione_ID) VALUES
    ('TO', 'Torino', 1, 1), ('MI', 'Milano', 15, 3), ('VE', 'Venezia', 27, 5), ('FI', 'Firenze', 48, 9),
    ('RM', 'Roma', 58, 12), ('NA', 'Napoli', 63, 15), ('PA', 'Palermo', 82, 19),
    ('FC', 'Forlì-Cesena', 40, 8), ('PG', 'Perugia', 54, 10);

INSERT INTO Comuni (Comune, Provincia, Cap, COD_ISTAT, CODICE_F, PrefNaz, Capoluogo, Regione_ID, Nazione_ID) VALUES
    ('Torino', 'TO', '10121', '001272', 'L219', '011', -1, 1, 1),
    ('Milano', 'MI', '20121', '015146', 'F205', '02', -1, 3, 1),
    ('Venezia', 'VE', '30121', '027042', 'L736', '041', -1, 5, 1),
    ('Firenze', 'FI', '50121', '048017', 'D612', '055', -1, 9, 1),
    ('Roma', 'RM', '00118', '058091', 'H501', '06', -1, 12, 1),
    ('Napoli', 'NA', '80121', '063049', 'F839', '081', -1, 15, 1),
    ('Palermo', 'PA', '90121', '082053', 'G273', '091', -1, 19, 1),
    ('Forlì', 'FC', '47121', '040012', 'D704', '0543', -1, 8, 1),
    ('Città di Castello', 'PG', '06012', '054013', 'C745', '075', 0, 10, 1);

INSERT INTO Indirizzi (Comune_ID, Indirizzo, NumeroCivico, Frazione, Cap) VALUES
    (5, 'Via del Corso', '', '', '00186'),
    (5, 'Via della Conciliazione', '', '', '00193');

INSERT INTO StatoCivile (Descrizione) VALUES
    ('Celibe'), ('Nubile'), ('Coniugato/a'), ('Vedovo/a'), ('Separato/a'), ('Divorziato/a');

INSERT INTO Qualifiche (Descrizione) VALUES
    ('Parroco'), ('Vicario parrocchiale'), ('Diacono'), ('Vescovo'), ('Sacerdote collaboratore');

INSERT INTO Professioni (Descrizione) VALUES
    ('Casalinga'), ('Impiegato/a'), ('Insegnante'), ('Operaio/a'), ('Pensionato/a'), ('Studente/ssa');

INSERT INTO Diocesi (Descrizione) VALUES
    ('Roma'), ('Milano'), ('Torino'), ('Napoli'), ('Firenze'), ('Venezia'), ('Palermo');

INSERT INTO TipologiaCalendario (Descrizione) VALUES
    ('Battesimo'), ('Matrimonio'), ('Funerale'), ('Prima Comunione'), ('Cresima'), ('Incontro');
