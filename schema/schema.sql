-- The archive's tables, in SQLite's own SQL. The build creates archivio.mdb from
-- this file and from dati.sql whenever either changes.
--
-- Storage conventions:
--   counter keys      INTEGER PRIMARY KEY AUTOINCREMENT
--   short texts       VARCHAR(n) COLLATE ITALIANO (case-insensitive, accents count)
--   long texts (memo) TEXT COLLATE ITALIANO
--   dates and times   DATETIME, stored as 'YYYY-MM-DD HH:MM:SS'
--   yes/no            BOOLEAN NOT NULL DEFAULT 0, stored as -1 (yes) or 0 (no)
--   pictures          BLOB

-- The faithful, one row per person (the spouses of marriages too).
CREATE TABLE Fedeli (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Cognome VARCHAR(100) COLLATE ITALIANO,
    Nome VARCHAR(100) COLLATE ITALIANO,
    NominativoVisualizzato VARCHAR(255) COLLATE ITALIANO,
    Sesso VARCHAR(1) COLLATE ITALIANO,
    DataNascita DATETIME,
    LuogoNascita_id INTEGER,
    CodFiscale VARCHAR(16) COLLATE ITALIANO,
    Paternita VARCHAR(100) COLLATE ITALIANO,
    Maternita VARCHAR(100) COLLATE ITALIANO,
    Indirizzo VARCHAR(255) COLLATE ITALIANO,
    Cap VARCHAR(10) COLLATE ITALIANO,
    ComuneResidenza_id INTEGER,
    Telefono VARCHAR(50) COLLATE ITALIANO,
    Cellulare VARCHAR(50) COLLATE ITALIANO,
    EMail VARCHAR(255) COLLATE ITALIANO,
    Parrocchia VARCHAR(255) COLLATE ITALIANO,
    Note VARCHAR(255) COLLATE ITALIANO,
    Categoria_id INTEGER,
    ColoreCategoria INTEGER,
    NumeroColore INTEGER,
    StatoCivile_id INTEGER,
    Professione_id INTEGER,
    Annullato BOOLEAN NOT NULL DEFAULT 0,
    DataInserimento DATETIME,
    Batt_DataBattesimo DATETIME,
    Batt_Luogo_id INTEGER,
    Batt_Parrocchia VARCHAR(255) COLLATE ITALIANO,
    Batt_Diocesi_Id INTEGER,
    Batt_Parroco VARCHAR(255) COLLATE ITALIANO,
    Batt_Padrino VARCHAR(255) COLLATE ITALIANO,
    Batt_Madrina VARCHAR(255) COLLATE ITALIANO,
    Batt_Vol VARCHAR(20) COLLATE ITALIANO,
    Batt_Num VARCHAR(20) COLLATE ITALIANO,
    Batt_Pag VARCHAR(20) COLLATE ITALIANO,
    Batt_Note VARCHAR(255) COLLATE ITALIANO,
    Comun_Data DATETIME,
    Comun_Luogo_id INTEGER,
    Comun_Parrocchia VARCHAR(255) COLLATE ITALIANO,
    Comun_Parroco VARCHAR(255) COLLATE ITALIANO,
    Comun_Diocesi_Id INTEGER,
    Comun_Vol VARCHAR(20) COLLATE ITALIANO,
    Comun_Num VARCHAR(20) COLLATE ITALIANO,
    Comun_Pag VARCHAR(20) COLLATE ITALIANO,
    Comun_Note VARCHAR(255) COLLATE ITALIANO,
    Cresima_Data DATETIME,
    Cresima_Luogo_id INTEGER,
    Cresima_Parrocchia VARCHAR(255) COLLATE ITALIANO,
    Cresima_Diocesi_id INTEGER,
    Cresima_Vescovo VARCHAR(255) COLLATE ITALIANO,
    Cresima_Vescovo_id INTEGER,
    Cresima_PadrinoMadrina VARCHAR(255) COLLATE ITALIANO,
    Cresima_PadrinoMadrinaPaternita VARCHAR(255) COLLATE ITALIANO,
    Cresima_Vol VARCHAR(20) COLLATE ITALIANO,
    Cresima_Num VARCHAR(20) COLLATE ITALIANO,
    Cresima_Pag VARCHAR(20) COLLATE ITALIANO,
    Cresima_Note VARCHAR(255) COLLATE ITALIANO,
    Morte_DataOra DATETIME,
    Morte_Luogo_id INTEGER,
    Morte_Eta VARCHAR(20) COLLATE ITALIANO,
    Morte_Sepoltura VARCHAR(255) COLLATE ITALIANO,
    Morte_Vol VARCHAR(20) COLLATE ITALIANO,
    Morte_Num VARCHAR(20) COLLATE ITALIANO,
    Morte_Pag VARCHAR(20) COLLATE ITALIANO,
    Morte_Note VARCHAR(255) COLLATE ITALIANO
);
CREATE INDEX Fedeli_NominativoVisualizzato ON Fedeli (NominativoVisualizzato);
CREATE INDEX Fedeli_CognomeNome ON Fedeli (Cognome, Nome);
CREATE INDEX Fedeli_LuogoNascita ON Fedeli (LuogoNascita_id);
CREATE INDEX Fedeli_ComuneResidenza ON Fedeli (ComuneResidenza_id);
CREATE INDEX Fedeli_Categoria ON Fedeli (Categoria_id);

-- Marriages, each joining two faithful.
CREATE TABLE FedeliMatrimoni (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Coniuge1_id INTEGER,
    Coniuge2_id INTEGER,
    Matr_Data DATETIME,
    Matr_Luogo_id INTEGER,
    Matr_Parrocchia VARCHAR(255) COLLATE ITALIANO,
    Matr_Diocesi_id INTEGER,
    Matr_Parroco VARCHAR(255) COLLATE ITALIANO,
    Matr_Vol VARCHAR(20) COLLATE ITALIANO,
    Matr_Num VARCHAR(20) COLLATE ITALIANO,
    Matr_Pag VARCHAR(20) COLLATE ITALIANO,
    Matr_Coniuge1_Testimone1 VARCHAR(255) COLLATE ITALIANO,
    Matr_Coniuge1_Testimone2 VARCHAR(255) COLLATE ITALIANO,
    Matr_Coniuge2_Testimone1 VARCHAR(255) COLLATE ITALIANO,
    Matr_Coniuge2_Testimone2 VARCHAR(255) COLLATE ITALIANO,
    Matr_Note VARCHAR(255) COLLATE ITALIANO
);
CREATE INDEX FedeliMatrimoni_Coniuge1 ON FedeliMatrimoni (Coniuge1_id);
CREATE INDEX FedeliMatrimoni_Coniuge2 ON FedeliMatrimoni (Coniuge2_id);
CREATE INDEX FedeliMatrimoni_Data ON FedeliMatrimoni (Matr_Data);

CREATE TABLE FedeliCategoria (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(100) COLLATE ITALIANO,
    ColoreCategoria INTEGER
);
CREATE INDEX FedeliCategoria_Descrizione ON FedeliCategoria (Descrizione);

CREATE TABLE Clero (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Nominativo VARCHAR(255) COLLATE ITALIANO,
    Qualifica VARCHAR(100) COLLATE ITALIANO,
    Vescovo BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX Clero_Nominativo ON Clero (Nominativo);

CREATE TABLE Calendario (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Data DATETIME,
    DataAvviso DATETIME,
    TipologiaCalendario VARCHAR(100) COLLATE ITALIANO,
    Clero VARCHAR(255) COLLATE ITALIANO,
    Clero_Id INTEGER,
    Note VARCHAR(255) COLLATE ITALIANO,
    Conclusa BOOLEAN NOT NULL DEFAULT 0,
    Storico BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX Calendario_DataClero ON Calendario (Data DESC, Clero);
CREATE INDEX Calendario_DataAvviso ON Calendario (DataAvviso);
CREATE INDEX Calendario_Clero ON Calendario (Clero_Id);

CREATE TABLE TipologiaCalendario (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(100) COLLATE ITALIANO
);
CREATE INDEX TipologiaCalendario_Descrizione ON TipologiaCalendario (Descrizione);

CREATE TABLE Avvisi (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(255) COLLATE ITALIANO,
    Testo TEXT COLLATE ITALIANO
);
CREATE INDEX Avvisi_Descrizione ON Avvisi (Descrizione);

-- Places. Soppresso is the day a municipality ceased (merged, renamed, moved to
-- another province), null for today's: a ceased one is offered for the places
-- of the past (birth, sacraments), never for residence.
CREATE TABLE Comuni (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Comune VARCHAR(100) COLLATE ITALIANO,
    Provincia VARCHAR(5) COLLATE ITALIANO,
    Cap VARCHAR(10) COLLATE ITALIANO,
    COD_ISTAT VARCHAR(10) COLLATE ITALIANO,
    CODICE_F VARCHAR(10) COLLATE ITALIANO,
    PrefNaz VARCHAR(10) COLLATE ITALIANO,
    Capoluogo BOOLEAN NOT NULL DEFAULT 0,
    Latitudine VARCHAR(20) COLLATE ITALIANO,
    Longitudine VARCHAR(20) COLLATE ITALIANO,
    Regione_ID INTEGER,
    Nazione_ID INTEGER,
    Soppresso DATETIME
);
CREATE INDEX Comuni_Comune ON Comuni (Comune);
CREATE INDEX Comuni_Provincia ON Comuni (Provincia);

CREATE TABLE Province (
    PROVINCIA VARCHAR(5) COLLATE ITALIANO PRIMARY KEY,
    CAPOLUOGO VARCHAR(100) COLLATE ITALIANO,
    CODPROV INTEGER,
    Regione_ID INTEGER
);
CREATE INDEX Province_CODPROV ON Province (CODPROV);

CREATE TABLE regioni (
    IDRegione INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(100) COLLATE ITALIANO
);

CREATE TABLE Nazioni (
    IDNazione INTEGER PRIMARY KEY AUTOINCREMENT,
    DENOMINAZ VARCHAR(100) COLLATE ITALIANO
);
CREATE INDEX Nazioni_DENOMINAZ ON Nazioni (DENOMINAZ);

-- Streets with their postcodes.
CREATE TABLE Indirizzi (
    id_cap INTEGER PRIMARY KEY AUTOINCREMENT,
    Comune_ID INTEGER,
    Indirizzo VARCHAR(255) COLLATE ITALIANO,
    NumeroCivico VARCHAR(100) COLLATE ITALIANO,
    Frazione VARCHAR(100) COLLATE ITALIANO,
    Cap VARCHAR(10) COLLATE ITALIANO
);
CREATE INDEX Indirizzi_Comune ON Indirizzi (Comune_ID);
CREATE INDEX Indirizzi_FrazioneIndirizzo ON Indirizzi (Frazione, Indirizzo);

-- Simple reference tables.
CREATE TABLE Diocesi (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(100) COLLATE ITALIANO
);
CREATE INDEX Diocesi_Descrizione ON Diocesi (Descrizione);

CREATE TABLE Professioni (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(100) COLLATE ITALIANO
);
CREATE INDEX Professioni_Descrizione ON Professioni (Descrizione);

CREATE TABLE Qualifiche (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(100) COLLATE ITALIANO
);
CREATE INDEX Qualifiche_Descrizione ON Qualifiche (Descrizione);

CREATE TABLE StatoCivile (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(100) COLLATE ITALIANO
);
CREATE INDEX StatoCivile_Descrizione ON StatoCivile (Descrizione);

-- The one parish row.
CREATE TABLE Parrocchia (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    RagioneSociale VARCHAR(255) COLLATE ITALIANO,
    Indirizzo VARCHAR(255) COLLATE ITALIANO,
    Cap VARCHAR(10) COLLATE ITALIANO,
    Comune_Id INTEGER,
    Diocesi_Id INTEGER,
    Logo BLOB
);

-- The one options row.
CREATE TABLE opzioni (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    PasswordAmministratore VARCHAR(255) COLLATE ITALIANO,
    TabIniziale INTEGER,
    PromemoriaScadenze BOOLEAN NOT NULL DEFAULT 0,
    CartellaEsportazioneDocumenti VARCHAR(255) COLLATE ITALIANO,
    TipoEsportazione INTEGER,
    EstensioneEsportazione VARCHAR(10) COLLATE ITALIANO,
    LogoPrimaPagina BOOLEAN NOT NULL DEFAULT 0,
    StampanteDefault BOOLEAN NOT NULL DEFAULT 0
);

-- Per-computer work rows, told apart by NomeComputer.

-- The print request of one computer, read by the report program.
CREATE TABLE TempStampa (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    NomeComputer VARCHAR(255) COLLATE ITALIANO,
    NomeProgramma VARCHAR(50) COLLATE ITALIANO,
    LogoPrimaPagina INTEGER,
    NomeReport TEXT COLLATE ITALIANO,
    NomeReportLandscape TEXT COLLATE ITALIANO,
    Query TEXT COLLATE ITALIANO,
    QuerySottoreport1 TEXT COLLATE ITALIANO,
    QuerySottoreport2 TEXT COLLATE ITALIANO,
    QuerySottoreport3 TEXT COLLATE ITALIANO,
    QuerySottoreport4 TEXT COLLATE ITALIANO,
    QuerySottoreport5 TEXT COLLATE ITALIANO,
    QuerySottoreport6 TEXT COLLATE ITALIANO,
    QuerySottoreport7 TEXT COLLATE ITALIANO,
    Filtro BOOLEAN NOT NULL DEFAULT 0,
    Setup BOOLEAN NOT NULL DEFAULT 0,
    PresenzaTestata BOOLEAN NOT NULL DEFAULT 0,
    Parametro VARCHAR(255) COLLATE ITALIANO,
    Esportazione BOOLEAN NOT NULL DEFAULT 0,
    FileEsportazione TEXT COLLATE ITALIANO,
    TipoEsportazione INTEGER
);
CREATE INDEX TempStampa_NomeComputer ON TempStampa (NomeComputer);

-- The notice being composed on each computer.
CREATE TABLE TempAvvisi (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    NomeComputer VARCHAR(255) COLLATE ITALIANO,
    Testo TEXT COLLATE ITALIANO
);
CREATE INDEX TempAvvisi_NomeComputer ON TempAvvisi (NomeComputer);

-- The recipients chosen on each computer.
CREATE TABLE TempAvvisiFedeli (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    NomeComputer VARCHAR(255) COLLATE ITALIANO,
    Fedele_ID INTEGER
);
CREATE INDEX TempAvvisiFedeli_NomeComputer ON TempAvvisiFedeli (NomeComputer);
CREATE INDEX TempAvvisiFedeli_Fedele ON TempAvvisiFedeli (Fedele_ID);

-- Saved grid layouts, one row per computer and grid.
CREATE TABLE griglie (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    NomeComputer VARCHAR(255) COLLATE ITALIANO,
    NomeGriglia VARCHAR(100) COLLATE ITALIANO,
    CampiUtente TEXT COLLATE ITALIANO,
    WidthUtente TEXT COLLATE ITALIANO,
    CaptionUtente TEXT COLLATE ITALIANO,
    CampiPredefiniti TEXT COLLATE ITALIANO,
    WidthPredefiniti TEXT COLLATE ITALIANO,
    CaptionPredefiniti TEXT COLLATE ITALIANO,
    TotaleCampiPredefiniti INTEGER,
    CampoOrdinamento VARCHAR(255) COLLATE ITALIANO
);
CREATE INDEX griglie_NomeComputer ON griglie (NomeComputer, NomeGriglia);

-- Default values for new records.
CREATE TABLE Personalizzazioni (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    NomeTabella VARCHAR(100) COLLATE ITALIANO,
    NomeCampo VARCHAR(100) COLLATE ITALIANO,
    Tipo VARCHAR(1) COLLATE ITALIANO,
    Valore VARCHAR(255) COLLATE ITALIANO
);
CREATE INDEX Personalizzazioni_TabellaCampo ON Personalizzazioni (NomeTabella, NomeCampo);

-- Export kinds offered for printing to a file.
CREATE TABLE TipoEsportazioniCrystalReport (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Numero INTEGER,
    Descrizione VARCHAR(100) COLLATE ITALIANO,
    Estensione VARCHAR(10) COLLATE ITALIANO,
    Attivo BOOLEAN NOT NULL DEFAULT 0
);
