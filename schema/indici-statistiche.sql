-- The dates of the acts the yearly numbers count by: a year (or ten) of
-- baptisms, first communions, confirmations and deaths is read from its index
-- instead of from every person of the archive. The marriages' date has its
-- index with their table.
CREATE INDEX IF NOT EXISTS Fedeli_DataBattesimo ON Fedeli (Batt_DataBattesimo);
CREATE INDEX IF NOT EXISTS Fedeli_DataComunione ON Fedeli (Comun_Data);
CREATE INDEX IF NOT EXISTS Fedeli_DataCresima ON Fedeli (Cresima_Data);
CREATE INDEX IF NOT EXISTS Fedeli_DataMorte ON Fedeli (Morte_DataOra);
