// The rows of the documents' archive. Places are the delivered ones: Torino is
// the municipality 268 (province TO); the diocese, the civil statuses and the
// professions are found by their delivered names. Dates are written as the
// archive stores them.
//
// Parish (both fillings): RagioneSociale "Parrocchia di San Martino", Torino,
//   Indirizzo "Via Roma 1", Cap "10121", diocese Torino, a small logo.
// Clergy (both fillings): 901 "don Mario Bianchi", Qualifica "Parroco", not a
//   bishop; 902 "mons. Carlo Neri", Qualifica "Vescovo", bishop.
//
// Person 1, "Rossi" "Maria", Sesso "F" (kept when empty), and, when filled:
//   born 1 February 1990 in Torino; Paternita "Giuseppe Rossi", Maternita
//   "Anna Verdi"; CodFiscale "RSSMRA90B41L219X"; residence Torino, Indirizzo
//   "Via Po 3", Cap "10123"; Parrocchia "Parrocchia di San Martino";
//   Telefono "011 5550101", Cellulare "333 1234567", EMail
//   "maria.rossi@example.it"; civil status "Nubile", profession "Insegnante",
//   category "Coro"; Note "nessuna nota";
//   baptism 15 March 1990, Vol "II", Num "45", Pag "12", in Torino, parish
//   "Parrocchia di San Martino", diocese Torino, Madrina "Lucia Gialli",
//   Padrino "Marco Blu", Parroco "don Mario Bianchi", Note "nessuna annotazione";
//   first communion 10 May 1998, Vol "III", Num "7", Pag "3", in Torino, same
//   parish and diocese, Parroco "don Mario Bianchi", Note "nessuna annotazione";
//   confirmation 5 June 2004, Vol "IV", Num "21", Pag "9", in Torino, same
//   parish and diocese, Vescovo "mons. Carlo Neri" (clergy 902), PadrinoMadrina
//   "Lucia Gialli", PadrinoMadrinaPaternita "Giorgio Gialli", Note "nessuna
//   annotazione".
// Person 2, "Verdi" "Luca", Sesso "M", and, when filled: born 12 July 1988 in
//   Torino; Paternita "Paolo Verdi", Maternita "Carla Neri"; CodFiscale
//   "VRDLCU88L12L219Y"; residence Torino, Indirizzo "Corso Francia 10", Cap
//   "10138"; Parrocchia "Parrocchia di San Martino"; Telefono "011 5550202",
//   Cellulare "347 7654321", EMail "luca.verdi@example.it"; civil status
//   "Celibe", profession "Impiegato/a";
//   baptism 20 August 1988, Vol "I", Num "88", Pag "30", in Torino, parish
//   "Parrocchia di San Martino", diocese Torino, Parroco "don Mario Bianchi".
// Person 3, "Bianchi" "Giovanni", Sesso "M", and, when filled: born 20
//   September 1930 in Torino; residence Torino, Indirizzo "Via Garibaldi 8",
//   Cap "10122"; death 3 January 2024 at 10:30, Vol "VI", Num "2", Pag "4", in
//   Torino, Sepoltura "Cimitero Monumentale", Eta "93", Note "esequie in
//   questa chiesa".
// Marriage 1, Coniuge1 person 2 (Luca Verdi), Coniuge2 person 1 (Maria
//   Rossi), and, when filled: Matr_Data 20 June 2020, in Torino, Matr_Parrocchia
//   "Parrocchia di San Martino", diocese Torino, Matr_Parroco "don Mario
//   Bianchi", Matr_Vol "VIII", Matr_Num "15", Matr_Pag "31", witnesses of the
//   first spouse "Testimone Uno" and "Testimone Due", of the second "Testimone
//   Tre" and "Testimone Quattro", Matr_Note "nessuna annotazione".
// Notice (both fillings): this computer's text "Carissimi, vi invitiamo
//   all'incontro di preparazione di domenica.", sent to persons 1 and 2.
// Yearly numbers (both fillings): this computer's page of 2024 (13 baptisms,
//   10 under a year, 2 from 1 to 7, 1 over 7; 21 first communions, 17
//   confirmations, 6 marriages, 30 deaths) and the total; when filled, the
//   chart's picture and the note "Battesimi senza data non contati: 3".

#include "DocumentFixture.h"

#include "Dataset.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "StampaFixture.h"
#include "Tform_DB.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <vector>

namespace {

constexpr qint64 torino = 268;

// A column of a fixture row; the optional ones are null in the empty archive.
struct Column
{
    const char *name;
    QVariant value;
    bool optional = true;
};

struct Row
{
    const char *table;
    std::vector<Column> columns;
};

// The key of a delivered row of a simple table, by its description.
qint64 delivered(Engine &archive, const char *table, const char *description)
{
    auto cursor = archive.query(QStringLiteral("select Id from %1 where Descrizione = ?").arg(QLatin1String(table)),
                                {QString::fromUtf8(description)});
    if (!cursor->next())
        qFatal("the delivered archive has no %s '%s'", table, description);
    return cursor->integer(0);
}

// The values several rows share.
struct Shared
{
    qint64 diocese;
    QString parish = QStringLiteral("Parrocchia di San Martino");
    QString priest = QStringLiteral("don Mario Bianchi");
    QString none = QStringLiteral("nessuna annotazione");
};

// A person of the registry: the columns the editor requires, then the others.
Row faithful(qint64 id, const char *surname, const char *name, const char *sex, const std::vector<Column> &optional)
{
    Row row{"Fedeli",
            {{"Id", id, false}, {"Cognome", surname, false}, {"Nome", name, false},
             {"NominativoVisualizzato", QString(QString::fromUtf8(surname) + u' ' + QString::fromUtf8(name)), false},
             {"Sesso", sex, false}, {"Annullato", 0, false}}};
    row.columns.insert(row.columns.end(), optional.begin(), optional.end());
    return row;
}

Row maria(Engine &archive, const Shared &shared)
{
    return faithful(
        DocumentFixture::person, "Rossi", "Maria", "F",
        {{"DataNascita", "1990-02-01 00:00:00"}, {"LuogoNascita_id", torino}, {"Paternita", "Giuseppe Rossi"},
         {"Maternita", "Anna Verdi"}, {"CodFiscale", "RSSMRA90B41L219X"}, {"ComuneResidenza_id", torino},
         {"Indirizzo", "Via Po 3"}, {"Cap", "10123"}, {"Parrocchia", shared.parish}, {"Telefono", "011 5550101"},
         {"Cellulare", "333 1234567"}, {"EMail", "maria.rossi@example.it"},
         {"StatoCivile_id", delivered(archive, "StatoCivile", "Nubile")},
         {"Professione_id", delivered(archive, "Professioni", "Insegnante")}, {"Categoria_id", 1},
         {"Note", "nessuna nota"},
         {"Batt_DataBattesimo", "1990-03-15 00:00:00"}, {"Batt_Vol", "II"}, {"Batt_Num", "45"}, {"Batt_Pag", "12"},
         {"Batt_Luogo_id", torino}, {"Batt_Parrocchia", shared.parish}, {"Batt_Diocesi_Id", shared.diocese},
         {"Batt_Madrina", "Lucia Gialli"}, {"Batt_Padrino", "Marco Blu"}, {"Batt_Parroco", shared.priest},
         {"Batt_Note", shared.none},
         {"Comun_Data", "1998-05-10 00:00:00"}, {"Comun_Vol", "III"}, {"Comun_Num", "7"}, {"Comun_Pag", "3"},
         {"Comun_Luogo_id", torino}, {"Comun_Parrocchia", shared.parish}, {"Comun_Diocesi_Id", shared.diocese},
         {"Comun_Parroco", shared.priest}, {"Comun_Note", shared.none},
         {"Cresima_Data", "2004-06-05 00:00:00"}, {"Cresima_Vol", "IV"}, {"Cresima_Num", "21"}, {"Cresima_Pag", "9"},
         {"Cresima_Luogo_id", torino}, {"Cresima_Parrocchia", shared.parish}, {"Cresima_Diocesi_id", shared.diocese},
         {"Cresima_Vescovo", "mons. Carlo Neri"}, {"Cresima_Vescovo_id", 902},
         {"Cresima_PadrinoMadrina", "Lucia Gialli"}, {"Cresima_PadrinoMadrinaPaternita", "Giorgio Gialli"},
         {"Cresima_Note", shared.none}});
}

Row luca(Engine &archive, const Shared &shared)
{
    return faithful(
        DocumentFixture::spouse, "Verdi", "Luca", "M",
        {{"DataNascita", "1988-07-12 00:00:00"}, {"LuogoNascita_id", torino}, {"Paternita", "Paolo Verdi"},
         {"Maternita", "Carla Neri"}, {"CodFiscale", "VRDLCU88L12L219Y"}, {"ComuneResidenza_id", torino},
         {"Indirizzo", "Corso Francia 10"}, {"Cap", "10138"}, {"Parrocchia", shared.parish},
         {"Telefono", "011 5550202"}, {"Cellulare", "347 7654321"}, {"EMail", "luca.verdi@example.it"},
         {"StatoCivile_id", delivered(archive, "StatoCivile", "Celibe")},
         {"Professione_id", delivered(archive, "Professioni", "Impiegato/a")},
         {"Batt_DataBattesimo", "1988-08-20 00:00:00"}, {"Batt_Vol", "I"}, {"Batt_Num", "88"}, {"Batt_Pag", "30"},
         {"Batt_Luogo_id", torino}, {"Batt_Parrocchia", shared.parish}, {"Batt_Diocesi_Id", shared.diocese},
         {"Batt_Parroco", shared.priest}});
}

Row giovanni()
{
    return faithful(DocumentFixture::deceased, "Bianchi", "Giovanni", "M",
                    {{"DataNascita", "1930-09-20 00:00:00"}, {"LuogoNascita_id", torino}, {"ComuneResidenza_id", torino},
                     {"Indirizzo", "Via Garibaldi 8"}, {"Cap", "10122"}, {"Morte_DataOra", "2024-01-03 10:30:00"},
                     {"Morte_Vol", "VI"}, {"Morte_Num", "2"}, {"Morte_Pag", "4"}, {"Morte_Luogo_id", torino},
                     {"Morte_Sepoltura", "Cimitero Monumentale"}, {"Morte_Eta", "93"},
                     {"Morte_Note", "esequie in questa chiesa"}});
}

Row marriage(const Shared &shared)
{
    return {"FedeliMatrimoni",
            {{"Id", DocumentFixture::marriage, false}, {"Coniuge1_id", DocumentFixture::spouse, false},
             {"Coniuge2_id", DocumentFixture::person, false}, {"Matr_Data", "2020-06-20 00:00:00"},
             {"Matr_Luogo_id", torino}, {"Matr_Parrocchia", shared.parish}, {"Matr_Diocesi_id", shared.diocese},
             {"Matr_Parroco", shared.priest}, {"Matr_Vol", "VIII"}, {"Matr_Num", "15"}, {"Matr_Pag", "31"},
             {"Matr_Coniuge1_Testimone1", "Testimone Uno"}, {"Matr_Coniuge1_Testimone2", "Testimone Due"},
             {"Matr_Coniuge2_Testimone1", "Testimone Tre"}, {"Matr_Coniuge2_Testimone2", "Testimone Quattro"},
             {"Matr_Note", shared.none}}};
}

std::vector<Row> persons(Engine &archive)
{
    const Shared shared{delivered(archive, "Diocesi", "Torino")};
    return {
        {"FedeliCategoria", {{"ID", 1, false}, {"Descrizione", "Coro", false}}},
        maria(archive, shared),
        luca(archive, shared),
        giovanni(),
        marriage(shared),
    };
}

std::vector<Row> clergyAndNotice(const QString &computer)
{
    const QVariant own = computer;
    return {
        {"Clero",
         {{"Id", 901, false}, {"Nominativo", "don Mario Bianchi", false},
          {"Qualifica", "Parroco", false}, {"Vescovo", 0, false}}},
        {"Clero",
         {{"Id", 902, false}, {"Nominativo", "mons. Carlo Neri", false},
          {"Qualifica", "Vescovo", false}, {"Vescovo", -1, false}}},
        {"TempAvvisi",
         {{"NomeComputer", own, false},
          {"Testo", "Carissimi, vi invitiamo all'incontro di preparazione di domenica.", false}}},
        {"TempAvvisiFedeli", {{"NomeComputer", own, false}, {"Fedele_ID", DocumentFixture::person, false}}},
        {"TempAvvisiFedeli", {{"NomeComputer", own, false}, {"Fedele_ID", DocumentFixture::spouse, false}}},
    };
}

// The yearly numbers this computer wrote for its page: 2024, the total, and a
// picture of four bars standing for the chart.
std::vector<Row> statistics(const QString &computer)
{
    QImage chart(400, 200, QImage::Format_RGB32);
    chart.fill(Qt::white);
    for (int bar = 0; bar < 4; ++bar)
        for (int y = 200 - 40 * (bar + 1); y < 200; ++y)
            for (int x = 40 + bar * 90; x < 100 + bar * 90; ++x)
                chart.setPixel(x, y, qRgb(0x34, 0x65, 0xa4));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    chart.save(&buffer, "PNG");
    const QVariant own = computer;
    const auto year = [&](int row, const char *label, int baptisms) -> Row {
        return {"TempStatistiche",
                {{"NomeComputer", own, false},
                 {"Riga", row, false},
                 {"Anno", label, false},
                 {"Titolo", "Sacramenti dell'anno 2024", false},
                 {"Battesimi", baptisms, false},
                 {"BattesimiMenoDiUnAnno", 10, false},
                 {"BattesimiDaUnoASette", 2, false},
                 {"BattesimiSetteEOltre", 1, false},
                 {"PrimeComunioni", 21, false},
                 {"Cresime", 17, false},
                 {"Matrimoni", 6, false},
                 {"Defunti", 30, false},
                 {"Note", "Battesimi senza data non contati: 3", true}}};
    };
    return {
        {"TempStatistiche", {{"NomeComputer", own, false}, {"Riga", 0, false}, {"Grafico", png, true}}},
        year(1, "2024", 13),
        year(2, "Totale", 13),
    };
}

void insert(Engine &archive, const Row &row, DocumentFixture::Filling filling)
{
    QStringList names;
    QVariantList values;
    for (const Column &column : row.columns) {
        if (column.optional && filling == DocumentFixture::Filling::Empty)
            continue;
        names.append(QLatin1String(column.name));
        values.append(column.value);
    }
    const QStringList marks(names.size(), QStringLiteral("?"));
    archive.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(QLatin1String(row.table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    values);
}

// An executable "Stampa" in the program folder, so that the dispatcher finds
// one to start; the test's launcher starts nothing.
bool createReportProgram()
{
    QFile program(StampaFixture::programFile(QStringLiteral("Stampa")));
    return program.open(QIODevice::WriteOnly) && program.write("#!/bin/sh\n") > 0
           && program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
}

} // namespace

DocumentFixture::DocumentFixture(Filling filling)
{
    if (!m_archive.isValid())
        return;
    m_db = std::make_unique<Tform_DB>(Platform::computerName());
    form_DB = m_db.get();
    m_db->Connessione.open(m_archive.path(), Engine::Mode::ReadWrite);
    fill(filling);
    for (Dataset *query : m_db->standingQueries())
        query->open();
    installaStampa(*m_db);
    m_valid = StampaFixture::installProgramFolder(m_archive.path()) && createReportProgram();
}

DocumentFixture::~DocumentFixture()
{
    if (form_DB == m_db.get())
        form_DB = nullptr;
}

void DocumentFixture::fill(Filling filling)
{
    Engine &archive = m_db->Connessione;
    archive.execute(QStringLiteral("update Parrocchia set RagioneSociale = 'Parrocchia di San Martino', Comune_Id = ?, "
                                   "Indirizzo = 'Via Roma 1', Cap = '10121', Diocesi_Id = ?, Logo = ?"),
                    {torino, delivered(archive, "Diocesi", "Torino"), StampaFixture::logo()});
    for (const std::vector<Row> &rows : {persons(archive), clergyAndNotice(NomeComputerLocale), statistics(NomeComputerLocale)})
        for (const Row &row : rows)
            insert(archive, row, filling);
}

qint64 DocumentFixture::personPrintedBy(int number)
{
    return number == 25 ? deceased : person;
}

void DocumentFixture::show(Dataset *query, const QString &sql)
{
    query->close();
    query->setSql(sql);
    query->open();
}

void DocumentFixture::showRecordsOf(int number)
{
    const qint64 printed = m_printed ? m_printed : personPrintedBy(number);
    show(m_db->TableFedeli, QStringLiteral("select * from Fedeli where Id = %1").arg(printed));
    show(m_db->TableFedeliMatrimoni, QStringLiteral("select * from FedeliMatrimoni where Id = %1").arg(marriage));
}

void DocumentFixture::setDefaultPrinter(bool on)
{
    m_db->Connessione.execute(QStringLiteral("update opzioni set StampanteDefault = ?"), {on ? -1 : 0});
    m_db->TableOpzioni->requery();
}

void DocumentFixture::exportRequestTo(const QString &fileName)
{
    m_db->Connessione.execute(QStringLiteral("update TempStampa set Esportazione = true, FileEsportazione = ?, "
                                             "TipoEsportazione = 3 where NomeComputer = ?"),
                              {fileName, NomeComputerLocale});
}
