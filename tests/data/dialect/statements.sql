-- @ startup-delete-tempavvisi
delete * from TempAvvisi where NomeComputer ='SEGRETERIA'
-- @ startup-delete-tempavvisifedeli
delete * from TempAvvisiFedeli where NomeComputer ='SEGRETERIA'
-- @ startup-select-tempavvisifedeli-of-computer
select * from TempAvvisiFedeli where NomeComputer ='SEGRETERIA'
-- @ startup-select-tempavvisi-of-computer
select top 1 * from TempAvvisi where NomeComputer ='SEGRETERIA'
-- @ startup-deadline-reminders
SELECT Calendario.Data, Calendario.Clero, Calendario.TipologiaCalendario, Calendario.Note, Calendario.Id FROM Calendario  Where Conclusa=false and DataAvviso <=#12/25/2024# ORDER BY Calendario.DataAvviso
-- @ standing-parrocchia
select * from Parrocchia
-- @ standing-fedeli
select Top 1 * from Fedeli
-- @ standing-comuni
select * from Comuni where Soppresso is null order by Comune
-- @ standing-opzioni
select * from opzioni
-- @ standing-clero
select * from Clero order by Nominativo
-- @ standing-province
select * from Province
-- @ standing-regioni
select * from regioni
-- @ standing-categoria-fedeli
select * from FedeliCategoria order by Descrizione
-- @ standing-personalizzazioni
select * from Personalizzazioni order by NomeTabella, NomeCampo
-- @ standing-nazioni
select * from Nazioni order by DENOMINAZ
-- @ standing-indirizzi
SELECT top 1 id_cap, Frazione, NumeroCivico, Indirizzi.Cap, Comune_ID, Indirizzo, Comuni.Comune FROM Indirizzi INNER JOIN Comuni ON Indirizzi.Comune_ID = Comuni.ID order by Frazione, Indirizzo
-- @ standing-griglie
SELECT * from griglie
-- @ standing-tempstampa
select * from TempStampa
-- @ standing-stato-civile
select * from StatoCivile order by Descrizione
-- @ standing-calendario
SELECT * from Calendario order by Data desc,Clero
-- @ standing-tipologia-calendario
SELECT * from TipologiaCalendario order by Descrizione
-- @ standing-diocesi
SELECT * from Diocesi order by Descrizione
-- @ standing-cerca-fedeli
SELECT Fedeli.Id, Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.EMail, Fedeli.Cap, Fedeli.DataNascita, Comuni.Comune, FedeliCategoria.Descrizione as Categoria, Fedeli.ColoreCategoria, Fedeli.NumeroColore, Fedeli.Annullato FROM (Fedeli LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID 
order by Fedeli.NominativoVisualizzato
-- @ standing-coniugi
SELECT * FROM Fedeli 
order by Fedeli.Cognome, Fedeli.Nome;
-- @ standing-professioni
select * from Professioni order by Descrizione
-- @ standing-cerca-clero
SELECT top 1 * from Clero order by Nominativo
-- @ standing-qualifiche
SELECT * from Qualifiche order by Descrizione
-- @ standing-tipo-esportazioni
select * from TipoEsportazioniCrystalReport where Attivo=true Order by Descrizione
-- @ standing-avvisi
select * from Avvisi Order by Descrizione
-- @ standing-tempavvisifedeli
select top 1 * from TempAvvisiFedeli 
-- @ standing-tempavvisi
select top 1 * from TempAvvisi 
-- @ standing-fedeli-matrimoni
select top 1 * from FedeliMatrimoni order by Matr_Data
-- @ standing-comuni-storici
select ID, Comune, Provincia, CODICE_F, Soppresso, CASE WHEN Soppresso IS NULL THEN Comune ELSE Comune || ' (soppresso nel ' || substr(CAST(Soppresso AS VARCHAR(20)), 1, 4) || ')' END AS Luogo from Comuni order by Comune, Soppresso
-- @ standing-fedeli-matrimoni-visualizzazione
select top 1 Fedeli.NominativoVisualizzato as Coniuge1, Fedeli_1.NominativoVisualizzato as Coniuge2, FedeliMatrimoni.Matr_Data, FedeliMatrimoni.Matr_Parrocchia, FedeliMatrimoni.Id as Id_Matrimonio FROM (FedeliMatrimoni INNER JOIN Fedeli AS Fedeli_1 ON FedeliMatrimoni.Coniuge1_id = Fedeli_1.Id) INNER JOIN Fedeli ON FedeliMatrimoni.Coniuge2_id = Fedeli.Id order by FedeliMatrimoni.Matr_Data, Fedeli_1.NominativoVisualizzato
-- @ record-helper-last-identity
SELECT @@IDENTITY as ID;
-- @ faithful-list-load-person
select * from Fedeli where Id = 1
-- @ faithful-list-load-marriages-view
select Fedeli.NominativoVisualizzato as Coniuge1, Fedeli_1.NominativoVisualizzato as Coniuge2, FedeliMatrimoni.Matr_Data, FedeliMatrimoni.Matr_Parrocchia, FedeliMatrimoni.Id as Id_Matrimonio FROM (FedeliMatrimoni INNER JOIN Fedeli AS Fedeli_1 ON FedeliMatrimoni.Coniuge1_id = Fedeli_1.Id) INNER JOIN Fedeli ON FedeliMatrimoni.Coniuge2_id = Fedeli.Id where FedeliMatrimoni.Coniuge1_id = 1 or FedeliMatrimoni.Coniuge2_id=1 order by FedeliMatrimoni.Matr_Data, Fedeli_1.NominativoVisualizzato
-- @ faithful-list-load-marriages
select * FROM FedeliMatrimoni where FedeliMatrimoni.Coniuge1_id = 1 or FedeliMatrimoni.Coniuge2_id=1 order by FedeliMatrimoni.Matr_Data
-- @ faithful-list-load-new-person
select * from Fedeli where id =1
-- @ faithful-delete-marriages-of-person
delete * from FedeliMatrimoni where Coniuge1_id =1 or Coniuge2_id =1
-- @ faithful-delete-person
delete * from Fedeli where id =1
-- @ faithful-postcode-lookup
SELECT Indirizzi.CAP,Indirizzi.Frazione FROM Indirizzi INNER JOIN Comuni ON Indirizzi.Comune_ID = Comuni.ID where Comuni.Comune = 'Sant''Angelo Lodigiano'
-- @ postcode-finder-streets-of-municipality
SELECT id_cap, Frazione, NumeroCivico, Indirizzi.Cap, Comune_ID, Indirizzo, Comuni.Comune FROM Indirizzi INNER JOIN Comuni ON Indirizzi.Comune_ID = Comuni.ID where Comune = 'Sant''Angelo Lodigiano' order by Frazione, Indirizzo
-- @ faithful-categories-delete-clear-colour
UPDATE Fedeli INNER JOIN FedeliCategoria ON Fedeli.Categoria_id=FedeliCategoria.ID SET Fedeli.ColoreCategoria = null WHERE Fedeli.Categoria_id = 4
-- @ faithful-categories-save-copy-colour
UPDATE Fedeli INNER JOIN FedeliCategoria ON Fedeli.Categoria_id=FedeliCategoria.ID SET Fedeli.ColoreCategoria = [FedeliCategoria].[ColoreCategoria] WHERE Fedeli.Categoria_id = 4
-- @ sacraments-pick-priest
SELECT * from Clero order by Nominativo
-- @ sacraments-pick-bishop
SELECT * from Clero where Vescovo = true order by Nominativo
-- @ sacraments-delete-marriage
delete * from FedeliMatrimoni where Id =5
-- @ marriage-editor-duplicate-check
SELECT * from FedeliMatrimoni where Id <>5 and (Coniuge1_id=1 or Coniuge2_id=1) and (Coniuge1_id=2 or Coniuge2_id=2)
-- @ spouse-editor-duplicate-check
SELECT Cognome FROM Fedeli where Cognome = 'D''AMICO' and Nome = 'MARIA' and LuogoNascita_id = 12 and DataNascita = #2/1/1950# and Id <> 7
-- @ clergy-save-rename-calendar
UPDATE Calendario INNER JOIN Clero ON calendario.Clero_Id = Clero.Id SET calendario.Clero = [Clero].[Nominativo] where Clero.Id=3
-- @ notices-search-no-filter
SELECT distinct Fedeli.NominativoVisualizzato, Fedeli.DataNascita, Fedeli.Id, Fedeli.CodFiscale FROM Fedeli LEFT JOIN Comuni ON Fedeli.ComuneResidenza_id = Comuni.ID where Fedeli.Annullato=false
-- @ notices-search-all-filters
SELECT distinct Fedeli.NominativoVisualizzato, Fedeli.DataNascita, Fedeli.Id, Fedeli.CodFiscale FROM Fedeli LEFT JOIN Comuni ON Fedeli.ComuneResidenza_id = Comuni.ID where Fedeli.Annullato=false and Fedeli.ComuneResidenza_id=12 and Comuni.Provincia ='RM' and Fedeli.Categoria_id =2 and Fedeli.StatoCivile_id =1 and Fedeli.Professione_id =3 and Fedeli.DataNascita >=#1/1/1950# and Fedeli.DataNascita <=#12/31/1980 23.59.59# and Fedeli.Sesso ='F' and Fedeli.Note like 'l''oratorio%cresima%'
-- @ notices-print-add-recipient
insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) VALUES('SEGRETERIA',15)
