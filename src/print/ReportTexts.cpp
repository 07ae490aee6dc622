/*
 * Holds the SQL pieces the print queries are built from; nothing runs here. Some texts are
 * complete queries, while others are select lists, sources, keys or closing texts that make a
 * valid query only when joined in that order. A select list and its source are tied by table
 * aliases, and a numbered alias such as Comuni_1 means a different place from one source to the
 * next, so the two must be changed together. Pieces are joined as they stand, so the blanks at
 * their ends are part of the SQL. The header must be included first: its extern declarations give
 * these const arrays external linkage, which they would not have by default.
 */
#include "ReportTexts.h"

namespace ReportTexts {

// Columns the marriage file's texts add to their select lists: the provinces
// of birth of both spouses, and what the register stores for the marriage (the
// parish, the celebrant, the four witnesses) with the parents of each spouse.
#define BIRTH_PROVINCES ", Comuni.Provincia AS ProvinciaNascita, Comuni_1.Provincia AS Coniuge_ProvinciaNascita"
// The parish and the province of a baptism, where the register puts it (6, 7, 39).
#define BAPTISM_PLACE ", Fedeli.Batt_Parrocchia, Comuni_3.Provincia AS ProvinciaBattesimo"
// A macro, not an array, because only string literals are merged with the literals next to them.
// It opens with a comma, through BIRTH_PROVINCES, and ends without one, so it goes straight after
// the last column of a list. The source must have Comuni as the birthplace of Fedeli, Comuni_1 as
// that of Fedeli_1, and FedeliMatrimoni. The parents of Fedeli keep their plain column names;
// those of Fedeli_1 get the Coniuge_ prefix, or both pairs would share the same names.
#define COUPLE_RECORD                                                                                                            \
    BIRTH_PROVINCES ", FedeliMatrimoni.Matr_Parrocchia, FedeliMatrimoni.Matr_Parroco, "                                          \
                    "FedeliMatrimoni.Matr_Coniuge1_Testimone1, FedeliMatrimoni.Matr_Coniuge1_Testimone2, "                       \
                    "FedeliMatrimoni.Matr_Coniuge2_Testimone1, FedeliMatrimoni.Matr_Coniuge2_Testimone2, "                       \
                    "Fedeli.Paternita, Fedeli.Maternita, Fedeli_1.Paternita AS Coniuge_Paternita, "                              \
                    "Fedeli_1.Maternita AS Coniuge_Maternita"

// The parish sub-reports.
const char parishHeader[] =
    "SELECT Parrocchia.RagioneSociale, Comuni.Comune,Parrocchia.Logo FROM Parrocchia LEFT JOIN Comuni ON "
    "Parrocchia.Comune_Id = Comuni.ID";
// Differs from parishHeader only by the blank before Parrocchia.Logo; columns, join and rows are
// the same.
const char parishHeaderSpaced[] =
    "SELECT Parrocchia.RagioneSociale, Comuni.Comune, Parrocchia.Logo FROM Parrocchia LEFT JOIN Comuni ON "
    "Parrocchia.Comune_Id = Comuni.ID";
// The joins form a chain: the municipality gives the province code, and that code finds the row of
// Province whose CAPOLUOGO becomes NomeProvincia. A parish without a municipality still gives its
// row, with Comune, Provincia and NomeProvincia null. The diocese hangs on the parish itself and
// does not depend on the chain.
const char parishAddress[] =
    "SELECT Parrocchia.RagioneSociale, Comuni.Comune, Parrocchia.Indirizzo, Parrocchia.Cap, Comuni.Provincia, "
    "Province.CAPOLUOGO AS NomeProvincia, Diocesi.Descrizione as Diocesi FROM ((Parrocchia LEFT JOIN Comuni ON "
    "Parrocchia.Comune_Id = Comuni.ID) LEFT JOIN Province ON Comuni.Provincia = Province.PROVINCIA) LEFT JOIN "
    "Diocesi ON Parrocchia.Diocesi_Id = Diocesi.id";

// The keys that follow a single-record text; the key value comes right after them.
const char faithfulKey[] =
    " WHERE Fedeli.ID = ";
// Only for sources that contain FedeliMatrimoni. The table name before ID is needed, since the
// joined tables have ID columns of their own and a bare ID would be ambiguous. The leading blank
// keeps WHERE apart from the last word of the source.
const char marriageKey[] =
    " WHERE FedeliMatrimoni.ID = ";
// Continues the WHERE opened by marriageKey, so it cannot stand without it. For marriage 50 and
// spouse 12 the two give " WHERE FedeliMatrimoni.ID = 50 and Fedeli.Id=12". The leading blank
// separates "and" from the marriage's number.
const char spouseSuffix[] =
    " and Fedeli.Id=";
// The condition is on TempAvvisi alone, yet it limits the recipients too, because noticeLetters
// joins both tables on NomeComputer. The name is text, so its quotes must come with the value;
// this piece opens none.
const char noticeComputer[] =
    " WHERE TempAvvisi.NomeComputer = ";

// The registry and list reports.
const char faithfulList[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, FedeliCategoria.Descrizione AS Categoria, Comuni.Comune AS ComuneResidenza, "
    "Comuni.Provincia as ProvinciaResidenza, Fedeli.Cap,Fedeli.Indirizzo FROM (Fedeli LEFT JOIN FedeliCategoria ON "
    "Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON Fedeli.ComuneResidenza_id = Comuni.ID ORDER BY "
    "Fedeli.Cognome, Fedeli.Nome";
// The bishop comes from two places: the name is the text kept in Fedeli.Cresima_Vescovo, the title
// is looked up in Clero. A person with a name but no matching Clero row therefore prints with
// QualificaVescovo null. Comuni_1 is the place of confirmation here.
const char confirmationSelect[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Comuni.Comune AS ComuneNascita, Comuni.Provincia AS ProvinciaNascita, Fedeli.Cap, "
    "Fedeli.Indirizzo, Fedeli.Cresima_Data, Fedeli.Cresima_Vol, Fedeli.Cresima_Pag, Fedeli.Cresima_Num, "
    "Fedeli.Cresima_Vescovo, Fedeli.Cresima_PadrinoMadrinaPaternita, Fedeli.Cresima_Note, Comuni_1.Comune AS "
    "CresimaLuogo, Diocesi.Descrizione AS Diocesi, Fedeli.Cresima_PadrinoMadrina, Clero.Qualifica as QualificaVescovo";
// Left joins throughout, so a person with no confirmation place, diocese or clergy record still
// gives a row. Each join but the last is closed in a parenthesis: five joins, four opening
// parentheses after FROM. Adding a join at the end takes one more of them at the start.
const char confirmationSource[] =
    " FROM ((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON "
    "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_1 ON Fedeli.Cresima_Luogo_id = Comuni_1.ID) LEFT "
    "JOIN Diocesi ON Fedeli.Cresima_Diocesi_id = Diocesi.id) LEFT JOIN Clero ON Fedeli.Cresima_Vescovo_id = Clero.id";
// Unlike confirmationSelect it reads Cresima_Parrocchia and not the bishop's title, so it needs no
// Clero and goes with the shorter source below.
const char confirmationMarriageSelect[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.EMail, "
    "Fedeli.DataNascita, Comuni.Comune AS ComuneNascita, Comuni.Provincia AS ProvinciaNascita, Fedeli.Cap, "
    "Fedeli.Indirizzo, Fedeli.Cresima_Data, Fedeli.Cresima_Vol, Fedeli.Cresima_Pag, Fedeli.Cresima_Num, "
    "Fedeli.Cresima_Vescovo, Fedeli.Cresima_PadrinoMadrinaPaternita, Fedeli.Cresima_Note, Comuni_1.Comune AS "
    "CresimaLuogo, Diocesi.Descrizione AS Diocesi, Fedeli.Cresima_PadrinoMadrina, Fedeli.Cresima_Parrocchia";
// The joins of confirmationSource without Clero. It cannot serve confirmationSelect, whose
// Clero.Qualifica would then name a table that is not in the query.
const char confirmationMarriageSource[] =
    " FROM (((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON "
    "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_1 ON Fedeli.Cresima_Luogo_id = Comuni_1.ID) LEFT "
    "JOIN Diocesi ON Fedeli.Cresima_Diocesi_id = Diocesi.id";
// Three municipalities beside the birthplace: Comuni_1 for the confirmation, Comuni_2 for the
// residence, Comuni_3 for the baptism. Both the baptism parish and the confirmation parish are
// read, each under its own column name.
const char godparentSelect[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Comuni.Comune AS ComuneNascita, Comuni.Provincia AS ProvinciaNascita, Fedeli.Cap, "
    "Fedeli.Indirizzo, Fedeli.Cresima_Data, Fedeli.Cresima_Vol, Fedeli.Cresima_Pag, Fedeli.Cresima_Num, "
    "Fedeli.Cresima_Vescovo, Fedeli.Cresima_PadrinoMadrinaPaternita, Fedeli.Cresima_Note, Comuni_1.Comune AS "
    "CresimaLuogo, Diocesi.Descrizione AS Diocesi, Fedeli.Cresima_PadrinoMadrina, Comuni_2.Comune AS "
    "ComuneResidenza, Comuni_3.Comune AS ComuneBattesimo, Fedeli.Batt_DataBattesimo, Fedeli.Batt_Parrocchia, "
    "Fedeli.Cresima_Parrocchia";
// Starts with the joins of confirmationMarriageSource and adds the residence and the place of
// baptism. Six joins, five opening parentheses.
const char godparentSource[] =
    " FROM (((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON "
    "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_1 ON Fedeli.Cresima_Luogo_id = Comuni_1.ID) LEFT "
    "JOIN Diocesi ON Fedeli.Cresima_Diocesi_id = Diocesi.id) LEFT JOIN Comuni AS Comuni_2 ON "
    "Fedeli.ComuneResidenza_id = Comuni_2.ID) LEFT JOIN Comuni AS Comuni_3 ON Fedeli.Batt_Luogo_id = Comuni_3.ID";
// BAPTISM_PLACE takes the province from Comuni_3, the alias that also gives ComuneBattesimo, so
// municipality and province of the baptism come from the same row. ProvinciaNascita comes from
// Comuni, the birthplace.
const char baptismSelect[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Comuni.Comune AS ComuneNascita, Comuni.Provincia AS ProvinciaNascita, Fedeli.Cap, "
    "Fedeli.Indirizzo, Comuni_2.Comune AS ComuneResidenza, Comuni_3.Comune AS ComuneBattesimo, "
    "Fedeli.Batt_DataBattesimo, Fedeli.Batt_Vol, Fedeli.Batt_Num, Fedeli.Batt_Pag, Fedeli.Batt_Padrino, "
    "Fedeli.Batt_Madrina, Fedeli.Batt_Parroco, Fedeli.Batt_Note, Fedeli.Paternita, Fedeli.Maternita" BAPTISM_PLACE;
// There is no Comuni_1 here; the residence and the baptism keep the numbers 2 and 3 they have in
// godparentSource. BAPTISM_PLACE relies on Comuni_3 being the place of baptism, so renumbering it
// would break the select list.
const char baptismSource[] =
    " FROM (((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON "
    "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_2 ON Fedeli.ComuneResidenza_id = Comuni_2.ID) "
    "LEFT JOIN Comuni AS Comuni_3 ON Fedeli.Batt_Luogo_id = Comuni_3.ID";
// The conditions stand in the ON clauses so that a failed one empties its own columns and keeps
// the person's row; in a WHERE they would drop the row. Cresimato is the person joined to itself,
// so its Id is null without a confirmation date or parish. A marriage counts from either side, and
// only with a date and at least one of volume, number or page. Example: for person 30 in a
// marriage of 12 and 30, Fedeli_1 is 12; if volume, number and page are all empty, Matrimonio and
// the other spouse are null.
const char baptismAnnotations[] =
    "SELECT Cresimato.Id AS Cresima, Fedeli.Cresima_Data, Fedeli.Cresima_Parrocchia, FedeliMatrimoni.Id AS "
    "Matrimonio, FedeliMatrimoni.Matr_Data, FedeliMatrimoni.Matr_Parrocchia, Fedeli_1.Cognome AS ConiugeCognome, "
    "Fedeli_1.Nome AS ConiugeNome, Fedeli.Batt_Note FROM ((Fedeli LEFT JOIN Fedeli AS Cresimato ON (Cresimato.Id = "
    "Fedeli.Id AND (Fedeli.Cresima_Data IS NOT NULL OR Fedeli.Cresima_Parrocchia <> ''))) LEFT JOIN FedeliMatrimoni "
    "ON ((FedeliMatrimoni.Coniuge1_id = Fedeli.Id OR FedeliMatrimoni.Coniuge2_id = Fedeli.Id) AND "
    "FedeliMatrimoni.Matr_Data IS NOT NULL AND (FedeliMatrimoni.Matr_Vol <> '' OR FedeliMatrimoni.Matr_Num <> '' OR "
    "FedeliMatrimoni.Matr_Pag <> ''))) LEFT JOIN Fedeli AS "
    "Fedeli_1 ON (Fedeli_1.Id <> Fedeli.Id AND (FedeliMatrimoni.Coniuge1_id = Fedeli_1.Id OR "
    "FedeliMatrimoni.Coniuge2_id = Fedeli_1.Id))";
// Follows the key value, so the leading blank separates AND from the number. The parentheses are
// essential: AND binds tighter than OR, and without them "ID = 12 AND a OR b OR c" would let in
// rows of other people. The left joins give a row even to a person with no annotation, and this
// condition removes it; a null note compares as not true and counts as no note. The marriage Id
// settles the order of marriages with the same date.
const char baptismAnnotationsOrder[] =
    " AND (Cresimato.Id IS NOT NULL OR FedeliMatrimoni.Id IS NOT NULL OR Fedeli.Batt_Note <> '') ORDER BY "
    "FedeliMatrimoni.Matr_Data, FedeliMatrimoni.Id";
// Comuni_1 is the place of death here, while Comuni_2 stays the residence as in the baptism texts.
// Morte_Sepoltura and Morte_Eta are read as stored, not worked out from other columns.
const char deathSelect[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Comuni.Comune AS ComuneNascita, Comuni.Provincia AS ProvinciaNascita, Fedeli.Cap, "
    "Fedeli.Indirizzo, Comuni_2.Comune AS ComuneResidenza, Fedeli.Morte_DataOra, Fedeli.Morte_Vol, Fedeli.Morte_Num, "
    "Fedeli.Morte_Pag, Fedeli.Morte_Eta, Fedeli.Morte_Note, Fedeli.Morte_Sepoltura, Comuni_1.Comune as MorteComune, "
    "Comuni_1.Provincia as MorteProvincia";
// The place of death is joined last although its alias is Comuni_1; the order of the aliases does
// not matter, only the column each is joined on. As all joins are left joins, a person without a
// recorded place of death still gives a row, with MorteComune and MorteProvincia null.
const char deathSource[] =
    " FROM ((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON "
    "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_2 ON Fedeli.ComuneResidenza_id = Comuni_2.ID) "
    "LEFT JOIN Comuni AS Comuni_3 ON Fedeli.Batt_Luogo_id = Comuni_3.ID) LEFT JOIN Comuni AS Comuni_1 ON "
    "Fedeli.Morte_Luogo_id = Comuni_1.ID";
// One row per recipient and text of the same computer: three recipients and one TempAvvisi row
// give three letters, a second TempAvvisi row would give six. The inner joins leave out a
// recipient who is no longer in Fedeli; the left join keeps one without a municipality of
// residence. It ends at the joins, so noticeComputer with its value must come before the order.
const char noticeLetters[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Indirizzo, Fedeli.Telefono AS FedeleTelefono, Fedeli.Cellulare AS "
    "FedeleCellulare, Fedeli.Cap, Fedeli.CodFiscale, Comuni.Comune, Comuni.Provincia, TempAvvisi.Testo, "
    "Fedeli.Parrocchia FROM ((TempAvvisiFedeli INNER JOIN Fedeli ON TempAvvisiFedeli.Fedele_ID = Fedeli.Id) INNER "
    "JOIN TempAvvisi ON TempAvvisiFedeli.NomeComputer = TempAvvisi.NomeComputer) LEFT JOIN Comuni ON "
    "Fedeli.ComuneResidenza_id = Comuni.ID";
// Must come after the computer's name, since ORDER BY cannot precede WHERE. The date of birth
// orders people with the same surname and first name.
const char noticeOrder[] =
    " ORDER BY Fedeli.Cognome, Fedeli.Nome, Fedeli.DataNascita";

// The marriage file. Fedeli is the party printed, Fedeli_1 the other spouse (the "Coniuge" columns).
const char coupleSelectS1[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Fedeli.Cap, Fedeli.Indirizzo, Comuni.Comune AS ComuneNascita, FedeliMatrimoni.Matr_Data, "
    "FedeliMatrimoni.Matr_Vol, FedeliMatrimoni.Matr_Num, FedeliMatrimoni.Matr_Pag, Fedeli_1.Cognome AS "
    "Coniuge_Cognome, Fedeli_1.Nome AS Coniuge_Nome, Fedeli_1.DataNascita AS Coniuge_DataNascita, Comuni_1.Comune AS "
    "Coniuge_ComuneNascita, Fedeli_1.Sesso AS Coniuge_Sesso" COUPLE_RECORD;
// Fedeli is bound to Coniuge1_id and Fedeli_1 to Coniuge2_id. Both spouses are inner joined, so a
// marriage missing either person gives no row at all; their municipalities are left joined and may
// be null. Each spouse's own joins are grouped in parentheses before being tied to the marriage.
const char coupleSourceF1[] =
    " FROM (FedeliMatrimoni INNER JOIN ((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = "
    "FedeliCategoria.ID) LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) ON FedeliMatrimoni.Coniuge1_id = "
    "Fedeli.Id) INNER JOIN (Fedeli AS Fedeli_1 LEFT JOIN Comuni AS Comuni_1 ON Fedeli_1.LuogoNascita_id = "
    "Comuni_1.ID) ON FedeliMatrimoni.Coniuge2_id = Fedeli_1.Id";
// The aliases and the join conditions are those of coupleSourceF1, so coupleSelectS1 fits either
// source and gives the same rows. Fedeli is still the first spouse; only the order of writing
// changes.
const char coupleSourceSecondFirst[] =
    " FROM (FedeliMatrimoni INNER JOIN (Fedeli AS Fedeli_1 LEFT JOIN Comuni AS Comuni_1 ON Fedeli_1.LuogoNascita_id "
    "= Comuni_1.ID) ON FedeliMatrimoni.Coniuge2_id = Fedeli_1.Id) INNER JOIN ((Fedeli LEFT JOIN FedeliCategoria ON "
    "Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) ON "
    "FedeliMatrimoni.Coniuge1_id = Fedeli.Id";
// Takes BIRTH_PROVINCES and not COUPLE_RECORD, so the parish, witnesses and parents are not among
// its columns. The residence names follow their own pattern, FedeleComuneResidenza and
// ConiugeComuneResidenza, unlike ComuneResidenzaFedele in the full couple texts.
const char allegatoBSelect[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Fedeli.Cap, Fedeli.Indirizzo, Comuni.Comune AS ComuneNascita, FedeliMatrimoni.Matr_Data, "
    "FedeliMatrimoni.Matr_Vol, FedeliMatrimoni.Matr_Num, FedeliMatrimoni.Matr_Pag, Fedeli_1.Cognome AS "
    "Coniuge_Cognome, Fedeli_1.Nome AS Coniuge_Nome, Fedeli_1.DataNascita AS Coniuge_DataNascita, Comuni_1.Comune AS "
    "Coniuge_ComuneNascita, Fedeli_1.Sesso AS Coniuge_Sesso, Comuni_2.Comune AS FedeleComuneResidenza, "
    "Comuni_2.Provincia AS FedeleProvinciaResidenza, Comuni_3.Comune AS ConiugeComuneResidenza, Comuni_3.Provincia "
    "AS ConiugeProvinciaResidenza, Fedeli_1.Indirizzo AS IndirizzoConiuge" BIRTH_PROVINCES;
// Comuni_2 and Comuni_3 are the residences of the two spouses here, while in fullCoupleSourceF2
// and F3 they are the places of baptism. Joining allegatoBSelect to one of those would raise no
// error and would show baptism municipalities as residences.
const char allegatoBSource[] =
    " FROM (FedeliMatrimoni INNER JOIN (((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = "
    "FedeliCategoria.ID) LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_2 ON "
    "Fedeli.ComuneResidenza_id = Comuni_2.ID) ON FedeliMatrimoni.Coniuge1_id = Fedeli.Id) INNER JOIN ((Fedeli AS "
    "Fedeli_1 LEFT JOIN Comuni AS Comuni_1 ON Fedeli_1.LuogoNascita_id = Comuni_1.ID) LEFT JOIN Comuni AS Comuni_3 "
    "ON Fedeli_1.ComuneResidenza_id = Comuni_3.ID) ON FedeliMatrimoni.Coniuge2_id = Fedeli_1.Id";
// Cut in the middle of an alias: "Comuni_3.Comune AS " has no name until tailT1 or tailT2 supplies
// ComuneBattesimoConiuge. It must be followed directly by one of them, never by a source. With the
// tail and the source it fills the three places of ReportEntry::mainSql.
const char fullCoupleSelectS2[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Fedeli.Cap, Fedeli.Indirizzo, Comuni.Comune AS ComuneNascita, FedeliMatrimoni.Matr_Data, "
    "FedeliMatrimoni.Matr_Vol, FedeliMatrimoni.Matr_Num, FedeliMatrimoni.Matr_Pag, Fedeli_1.Cognome AS "
    "Coniuge_Cognome, Fedeli_1.Nome AS Coniuge_Nome, Fedeli_1.DataNascita AS Coniuge_DataNascita, Comuni_1.Comune AS "
    "Coniuge_ComuneNascita, Fedeli_1.Sesso AS Coniuge_Sesso, Fedeli.Batt_DataBattesimo, Fedeli.Batt_Parrocchia, "
    "Comuni_2.Comune AS Battesimo_Luogo_Fedele, Comuni_2.Provincia AS Battesimo_Provincia_Fedele, "
    "Fedeli_1.Batt_Parrocchia AS Batt_Parrocchia_Coniuge, Fedeli_1.Batt_DataBattesimo AS DataBattesimoConiuge, "
    "Comuni_3.Comune AS ";
// Uses the aliases Comuni to Comuni_5, both StatoCivile and both Professioni, but no Diocesi, so
// fullCoupleSourceF2 is enough for it. The telephone, postcode and address of Fedeli appear here a
// second time under names that tell the two spouses apart.
const char tailT1[] =
    " ComuneBattesimoConiuge, Comuni_3.Provincia AS ProvinciaBattesimoConiuge, StatoCivile.Descrizione AS "
    "StatoCivileFedele, StatoCivile_1.Descrizione AS StatoCivileConiuge, Professioni.Descrizione AS "
    "ProfessioneFedele, Professioni_1.Descrizione AS ProfessioneConiuge, Comuni_4.Comune AS ComuneResidenzaFedele, "
    "Comuni_4.Provincia AS ProvinciaResidenzaFedele, Fedeli.Cap AS CapResidenzaFedele, Fedeli.Indirizzo AS "
    "IndirizzoResidenzaFedele, Fedeli_1.Cap AS CapResidenzaConiuge, Fedeli_1.Indirizzo AS IndirizzoResidenzaConiuge, "
    "Comuni_5.Comune AS ComuneResidenzaConiuge, Comuni_5.Provincia AS ProvinciaResidenzaConiuge, Fedeli.Telefono AS "
    "FedeleTelefono, Fedeli_1.Telefono AS ConiugeTelefono" COUPLE_RECORD;
// Needs fullCoupleSourceF3, because Diocesi and Diocesi_1 are not joined in F2. Fedele_Parrocchia
// is the person's own Parrocchia column, distinct from Batt_Parrocchia, the parish of baptism read
// by S2, and from Matr_Parrocchia, that of the marriage in COUPLE_RECORD.
const char tailT2[] =
    " ComuneBattesimoConiuge, Comuni_3.Provincia AS ProvinciaBattesimoConiuge, StatoCivile.Descrizione AS "
    "StatoCivileFedele, StatoCivile_1.Descrizione AS StatoCivileConiuge, Professioni.Descrizione AS "
    "ProfessioneFedele, Professioni_1.Descrizione AS ProfessioneConiuge, Comuni_4.Comune AS ComuneResidenzaFedele, "
    "Comuni_4.Provincia AS ProvinciaResidenzaFedele, Fedeli.Cap AS CapResidenzaFedele, Fedeli.Indirizzo AS "
    "IndirizzoResidenzaFedele, Fedeli_1.Cap AS CapResidenzaConiuge, Fedeli_1.Indirizzo AS IndirizzoResidenzaConiuge, "
    "Comuni_5.Comune AS ComuneResidenzaConiuge, Comuni_5.Provincia AS ProvinciaResidenzaConiuge, Fedeli.Telefono AS "
    "FedeleTelefono, Fedeli_1.Telefono AS ConiugeTelefono, Diocesi.Descrizione AS Fedele_Battesimo_Diocesi, "
    "Diocesi_1.Descrizione AS Coniuge_Battesimo_Diocesi, Fedeli.Cresima_Data AS Cresima_Data_Fedele, "
    "Fedeli_1.Cresima_Data AS Cresima_Data_Coniuge, Fedeli.Parrocchia AS Fedele_Parrocchia, Fedeli_1.Parrocchia AS "
    "ConiugeParrocchia" COUPLE_RECORD;
// Even alias numbers belong to Fedeli and odd ones to Fedeli_1: Comuni_2 and Comuni_3 are the
// places of baptism, Comuni_4 and Comuni_5 the residences, Comuni_1 the birthplace of Fedeli_1.
// The inner joins to the marriage need both spouses to exist; marital status, profession and
// places may be missing and come out null.
const char fullCoupleSourceF2[] =
    " FROM (FedeliMatrimoni INNER JOIN ((((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = "
    "FedeliCategoria.ID) LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_2 ON "
    "Fedeli.Batt_Luogo_id = Comuni_2.ID) LEFT JOIN StatoCivile ON Fedeli.StatoCivile_id = StatoCivile.id) LEFT JOIN "
    "Professioni ON Fedeli.Professione_id = Professioni.id) LEFT JOIN Comuni AS Comuni_4 ON "
    "Fedeli.ComuneResidenza_id = Comuni_4.ID) ON FedeliMatrimoni.Coniuge1_id = Fedeli.Id) INNER JOIN (((((Fedeli AS "
    "Fedeli_1 LEFT JOIN Comuni AS Comuni_1 ON Fedeli_1.LuogoNascita_id = Comuni_1.ID) LEFT JOIN Comuni AS Comuni_3 "
    "ON Fedeli_1.Batt_Luogo_id = Comuni_3.ID) LEFT JOIN StatoCivile AS StatoCivile_1 ON Fedeli_1.StatoCivile_id = "
    "StatoCivile_1.id) LEFT JOIN Professioni AS Professioni_1 ON Fedeli_1.Professione_id = Professioni_1.id) LEFT "
    "JOIN Comuni AS Comuni_5 ON Fedeli_1.ComuneResidenza_id = Comuni_5.ID) ON FedeliMatrimoni.Coniuge2_id = "
    "Fedeli_1.Id";
// Each spouse's group has one join more than in F2, on Batt_Diocesi_Id, and so one more opening
// parenthesis. The aliases of F2 keep their meaning, so a list written for F2 also works here, but
// not the other way round.
const char fullCoupleSourceF3[] =
    " FROM (FedeliMatrimoni INNER JOIN (((((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = "
    "FedeliCategoria.ID) LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_2 ON "
    "Fedeli.Batt_Luogo_id = Comuni_2.ID) LEFT JOIN StatoCivile ON Fedeli.StatoCivile_id = StatoCivile.id) LEFT JOIN "
    "Professioni ON Fedeli.Professione_id = Professioni.id) LEFT JOIN Comuni AS Comuni_4 ON "
    "Fedeli.ComuneResidenza_id = Comuni_4.ID) LEFT JOIN Diocesi ON Fedeli.Batt_Diocesi_Id = Diocesi.id) ON "
    "FedeliMatrimoni.Coniuge1_id = Fedeli.Id) INNER JOIN ((((((Fedeli AS Fedeli_1 LEFT JOIN Comuni AS Comuni_1 ON "
    "Fedeli_1.LuogoNascita_id = Comuni_1.ID) LEFT JOIN Comuni AS Comuni_3 ON Fedeli_1.Batt_Luogo_id = Comuni_3.ID) "
    "LEFT JOIN StatoCivile AS StatoCivile_1 ON Fedeli_1.StatoCivile_id = StatoCivile_1.id) LEFT JOIN Professioni AS "
    "Professioni_1 ON Fedeli_1.Professione_id = Professioni_1.id) LEFT JOIN Comuni AS Comuni_5 ON "
    "Fedeli_1.ComuneResidenza_id = Comuni_5.ID) LEFT JOIN Diocesi AS Diocesi_1 ON Fedeli_1.Batt_Diocesi_Id = "
    "Diocesi_1.id) ON FedeliMatrimoni.Coniuge2_id = Fedeli_1.Id";
// The cut falls after the comma that follows ProfessioneConiuge, not inside an alias as in S2, so
// this head cannot be paired with tailT1 or tailT2: the alias name they start with would be read
// as a column. Only actTextTail continues it.
const char actTextHead[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Fedeli.Cap, Fedeli.Indirizzo, Comuni.Comune AS ComuneNascita, FedeliMatrimoni.Matr_Data, "
    "FedeliMatrimoni.Matr_Vol, FedeliMatrimoni.Matr_Num, FedeliMatrimoni.Matr_Pag, Fedeli_1.Cognome AS "
    "Coniuge_Cognome, Fedeli_1.Nome AS Coniuge_Nome, Fedeli_1.DataNascita AS Coniuge_DataNascita, Comuni_1.Comune AS "
    "Coniuge_ComuneNascita, Fedeli_1.Sesso AS Coniuge_Sesso, Fedeli.Batt_DataBattesimo, Fedeli.Batt_Parrocchia, "
    "Comuni_2.Comune AS Battesimo_Luogo_Fedele, Comuni_2.Provincia AS Battesimo_Provincia_Fedele, "
    "Fedeli_1.Batt_Parrocchia AS Batt_Parrocchia_Coniuge, Fedeli_1.Batt_DataBattesimo AS DataBattesimoConiuge, "
    "Comuni_3.Comune AS ComuneBattesimoConiuge, Comuni_3.Provincia AS ProvinciaBattesimoConiuge, "
    "StatoCivile.Descrizione AS StatoCivileFedele, StatoCivile_1.Descrizione AS StatoCivileConiuge, "
    "Professioni.Descrizione AS ProfessioneFedele, Professioni_1.Descrizione AS ProfessioneConiuge, ";
// Reads Diocesi and Diocesi_1 and therefore needs fullCoupleSourceF3. Head, tail and source take
// all three places of ReportEntry::mainSql; a further fixed text could only go after the key.
const char actTextTail[] =
    " Comuni_4.Comune AS ComuneResidenzaFedele, Comuni_4.Provincia AS ProvinciaResidenzaFedele, Fedeli.Cap AS "
    "CapResidenzaFedele, Fedeli.Indirizzo AS IndirizzoResidenzaFedele, Fedeli_1.Cap AS CapResidenzaConiuge, "
    "Fedeli_1.Indirizzo AS IndirizzoResidenzaConiuge, Comuni_5.Comune AS ComuneResidenzaConiuge, Comuni_5.Provincia "
    "AS ProvinciaResidenzaConiuge, Fedeli.Telefono AS FedeleTelefono, Fedeli_1.Telefono AS ConiugeTelefono, "
    "Diocesi.Descrizione AS Fedele_Battesimo_Diocesi, Diocesi_1.Descrizione AS Coniuge_Battesimo_Diocesi, "
    "Fedeli.Cresima_Data AS Cresima_Data_Fedele, Fedeli_1.Cresima_Data AS Cresima_Data_Coniuge, Fedeli.Parrocchia AS "
    "Fedele_Parrocchia, Fedeli_1.Parrocchia AS ConiugeParrocchia" COUPLE_RECORD;
// The numbered aliases differ from the couple texts: Comuni_1 is the place of confirmation,
// Comuni_4 that of the marriage, Diocesi the confirmation's diocese and Diocesi_1 the marriage's.
// The other spouse's names have no underscore here, ConiugeCognome against Coniuge_Cognome
// elsewhere.
const char baptismMarriageSelect[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Comuni.Comune AS ComuneNascita, Comuni.Provincia AS ProvinciaNascita, Fedeli.Cap, "
    "Fedeli.Indirizzo, Comuni_2.Comune AS ComuneResidenza, Comuni_3.Comune AS ComuneBattesimo, "
    "Fedeli.Batt_DataBattesimo, Fedeli.Batt_Vol, Fedeli.Batt_Num, Fedeli.Batt_Pag, Fedeli.Batt_Padrino, "
    "Fedeli.Batt_Madrina, Fedeli.Batt_Parroco, Fedeli.Batt_Note, Fedeli.Cresima_Data, Diocesi.Descrizione AS "
    "CresimaDiocesi, Comuni_1.Comune AS CresimaComune, Fedeli_1.Cognome AS ConiugeCognome, Fedeli_1.Nome AS "
    "ConiugeNome, FedeliMatrimoni.Matr_Data, Comuni_4.Comune AS MatrimonioComune, Diocesi_1.Descrizione AS "
    "MatrimonioDiocesi, Fedeli.Cresima_Parrocchia, FedeliMatrimoni.Matr_Parrocchia, Fedeli.Paternita, "
    "Fedeli.Maternita" BAPTISM_PLACE;
// Fedeli, the person printed, is inner joined and must exist; the other spouse is only left
// joined, so a marriage without a second spouse on file still gives a row, with ConiugeCognome and
// ConiugeNome null. Fedeli is Coniuge1_id, so the value after spouseSuffix must be that same id.
// For a marriage of 12 and 30, 12 gives the row and 30 gives none.
const char baptismMarriageSource[] =
    " FROM (((FedeliMatrimoni LEFT JOIN Fedeli AS Fedeli_1 ON FedeliMatrimoni.Coniuge2_id = Fedeli_1.Id) INNER JOIN "
    "((((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON "
    "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_2 ON Fedeli.ComuneResidenza_id = Comuni_2.ID) "
    "LEFT JOIN Comuni AS Comuni_3 ON Fedeli.Batt_Luogo_id = Comuni_3.ID) LEFT JOIN Diocesi ON "
    "Fedeli.Cresima_Diocesi_id = Diocesi.id) LEFT JOIN Comuni AS Comuni_1 ON Fedeli.Cresima_Luogo_id = Comuni_1.ID) "
    "ON FedeliMatrimoni.Coniuge1_id = Fedeli.Id) LEFT JOIN Comuni AS Comuni_4 ON FedeliMatrimoni.Matr_Luogo_id = "
    "Comuni_4.ID) LEFT JOIN Diocesi AS Diocesi_1 ON FedeliMatrimoni.Matr_Diocesi_id = Diocesi_1.id";
// Same aliases as the source above, so baptismMarriageSelect serves both. The two spouse
// conditions must be exchanged together: with only one changed, Fedeli and Fedeli_1 would be the
// same person. For a marriage of 12 and 30, Fedeli is 30 and Fedeli_1 is 12, and the value after
// spouseSuffix must be 30.
const char baptismMarriageSourceSecondSpouse[] =
    " FROM (((FedeliMatrimoni LEFT JOIN Fedeli AS Fedeli_1 ON FedeliMatrimoni.Coniuge1_id = Fedeli_1.Id) INNER JOIN "
    "((((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON "
    "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_2 ON Fedeli.ComuneResidenza_id = Comuni_2.ID) "
    "LEFT JOIN Comuni AS Comuni_3 ON Fedeli.Batt_Luogo_id = Comuni_3.ID) LEFT JOIN Diocesi ON "
    "Fedeli.Cresima_Diocesi_id = Diocesi.id) LEFT JOIN Comuni AS Comuni_1 ON Fedeli.Cresima_Luogo_id = Comuni_1.ID) "
    "ON FedeliMatrimoni.Coniuge2_id = Fedeli.Id) LEFT JOIN Comuni AS Comuni_4 ON FedeliMatrimoni.Matr_Luogo_id = "
    "Comuni_4.ID) LEFT JOIN Diocesi AS Diocesi_1 ON FedeliMatrimoni.Matr_Diocesi_id = Diocesi_1.id";
// Comuni_1 is the residence in this list and the next, not a confirmation place or the other
// spouse's birthplace as in the texts above. The query does not touch FedeliMatrimoni, so only a
// key on Fedeli.ID can narrow it.
const char faithfulSelectA[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Fedeli.Cap, Fedeli.Indirizzo, Comuni.Comune AS ComuneNascita, Comuni_1.Comune AS "
    "ComuneResidenza, Comuni_1.Provincia AS ProvResidenza, Comuni.Provincia AS ProvinciaNascita";
// The columns of faithfulSelectA with the names of both parents added. They are columns of Fedeli
// itself, so the same source serves both lists.
const char faithfulSelectB[] =
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Fedeli.Cap, Fedeli.Indirizzo, Comuni.Comune AS ComuneNascita, Comuni_1.Comune AS "
    "ComuneResidenza, Comuni_1.Provincia AS ProvResidenza, Fedeli.Maternita, Fedeli.Paternita, Comuni.Provincia AS "
    "ProvinciaNascita";
// Three left joins on a single person, so one row comes out even when category, birthplace or
// residence is missing. A change to its aliases must be made in both faithfulSelectA and
// faithfulSelectB.
const char faithfulSource[] =
    " FROM ((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON "
    "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_1 ON Fedeli.ComuneResidenza_id = Comuni_1.ID";

} // namespace ReportTexts
