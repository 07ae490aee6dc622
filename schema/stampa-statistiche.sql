-- The page of the yearly numbers as the "Statistiche" window hands it to the
-- report program: one computer's rows, written afresh before each print (like
-- its print request). Row 0 holds the chart as a PNG picture; rows 1 and on
-- the table, a year each, then the total, each with the page's title and the
-- lines below the table.
CREATE TABLE TempStatistiche (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    NomeComputer VARCHAR(255) COLLATE ITALIANO,
    Riga INTEGER,
    Anno VARCHAR(20) COLLATE ITALIANO,
    Battesimi INTEGER,
    BattesimiMenoDiUnAnno INTEGER,
    BattesimiDaUnoASette INTEGER,
    BattesimiSetteEOltre INTEGER,
    PrimeComunioni INTEGER,
    Cresime INTEGER,
    Matrimoni INTEGER,
    Defunti INTEGER,
    Titolo VARCHAR(255) COLLATE ITALIANO,
    Note TEXT COLLATE ITALIANO,
    Grafico BLOB
);
CREATE INDEX TempStatistiche_NomeComputer ON TempStatistiche (NomeComputer, Riga);
