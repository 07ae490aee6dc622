/*
 * Builds the data module from one table of rows, each tying a Dataset member and a DataSource
 * member to a name and an SQL text. The constructor walks the table to create and wire the
 * objects, and standingQueries() and query() walk it again to find them. The module also holds the
 * connection they share, the picture dialog settings and the print callback. Creating a module
 * also sets the global computer name.
 */
#include "Tform_DB.h"

#include "Field.h"

#include <QFile>

// Overwritten by FormCreate each time a Tform_DB is constructed, and empty before the first one.
QString NomeComputerLocale;
// The constructor does not set this pointer; the destructor resets it if it still points to the
// object being destroyed.
Tform_DB *form_DB = nullptr;

namespace {

// The standing queries: member, data source, name and SQL text. Trailing blanks
// and line breaks are part of the texts.
struct StandingQuery
{
    // Pointers to members, not to objects: a row says which member to fill, and this->*q.table
    // reaches it in a given module.
    Dataset *Tform_DB::*table;
    DataSource *Tform_DB::*source;
    // Must start with the five letters "Table", because the constructor cuts them off to form the
    // name of the data source.
    const char *name;
    const char *sql;
};

// The Dataset and DataSource pointers in the class have no initializer and get their value only
// through these rows, so a new pair of members needs a row here or it stays undefined. The order
// of the rows is the order standingQueries() returns. In the last row, Luogo is the plain name
// when Soppresso is null; otherwise the first four characters of the date are added, so a date
// starting with 1928 gives "Name (soppresso nel 1928)".
const StandingQuery standingQueryTable[] = {
    {&Tform_DB::TableParrocchia, &Tform_DB::SourceParrocchia, "TableParrocchia", "select * from Parrocchia"},
    {&Tform_DB::TableFedeli, &Tform_DB::SourceFedeli, "TableFedeli", "select Top 1 * from Fedeli"},
    {&Tform_DB::TableComuni, &Tform_DB::SourceComuni, "TableComuni",
     "select * from Comuni where Soppresso is null order by Comune"},
    {&Tform_DB::TableOpzioni, &Tform_DB::SourceOpzioni, "TableOpzioni", "select * from opzioni"},
    {&Tform_DB::TableClero, &Tform_DB::SourceClero, "TableClero", "select * from Clero order by Nominativo"},
    {&Tform_DB::TableProvince, &Tform_DB::SourceProvince, "TableProvince", "select * from Province"},
    {&Tform_DB::TableRegioni, &Tform_DB::SourceRegioni, "TableRegioni", "select * from regioni"},
    {&Tform_DB::TableCategoriaFedeli, &Tform_DB::SourceCategoriaFedeli, "TableCategoriaFedeli",
     "select * from FedeliCategoria order by Descrizione"},
    {&Tform_DB::TablePersonalizzazioni, &Tform_DB::SourcePersonalizzazioni, "TablePersonalizzazioni",
     "select * from Personalizzazioni order by NomeTabella, NomeCampo"},
    {&Tform_DB::TableNazioni, &Tform_DB::SourceNazioni, "TableNazioni", "select * from Nazioni order by DENOMINAZ"},
    {&Tform_DB::TableIndirizzi, &Tform_DB::SourceIndirizzi, "TableIndirizzi",
     "SELECT top 1 id_cap, Frazione, NumeroCivico, Indirizzi.Cap, Comune_ID, Indirizzo, Comuni.Comune FROM Indirizzi INNER JOIN "
     "Comuni ON Indirizzi.Comune_ID = Comuni.ID order by Frazione, Indirizzo"},
    {&Tform_DB::TableGriglie, &Tform_DB::SourceGriglie, "TableGriglie", "SELECT * from griglie"},
    {&Tform_DB::TableTempStampa, &Tform_DB::SourceTempStampa, "TableTempStampa", "select * from TempStampa"},
    {&Tform_DB::TableStatoCivile, &Tform_DB::SourceStatoCivile, "TableStatoCivile", "select * from StatoCivile order by Descrizione"},
    {&Tform_DB::TableCalendario, &Tform_DB::SourceCalendario, "TableCalendario", "SELECT * from Calendario order by Data desc,Clero"},
    {&Tform_DB::TableTipologiaCalendario, &Tform_DB::SourceTipologiaCalendario, "TableTipologiaCalendario",
     "SELECT * from TipologiaCalendario order by Descrizione"},
    {&Tform_DB::TableDiocesi, &Tform_DB::SourceDiocesi, "TableDiocesi", "SELECT * from Diocesi order by Descrizione"},
    {&Tform_DB::TableCercaFedeli, &Tform_DB::SourceCercaFedeli, "TableCercaFedeli",
     "SELECT Fedeli.Id, Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.EMail, Fedeli.Cap, "
     "Fedeli.DataNascita, Comuni.Comune, FedeliCategoria.Descrizione as Categoria, Fedeli.ColoreCategoria, Fedeli.NumeroColore, "
     "Fedeli.Annullato FROM (Fedeli LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN FedeliCategoria ON "
     "Fedeli.Categoria_id = FedeliCategoria.ID \r\norder by Fedeli.NominativoVisualizzato"},
    {&Tform_DB::TableConiugi, &Tform_DB::SourceConiugi, "TableConiugi", "SELECT * FROM Fedeli \r\norder by Fedeli.Cognome, Fedeli.Nome;"},
    {&Tform_DB::TableProfessioni, &Tform_DB::SourceProfessioni, "TableProfessioni", "select * from Professioni order by Descrizione"},
    {&Tform_DB::TableCercaClero, &Tform_DB::SourceCercaClero, "TableCercaClero", "SELECT top 1 * from Clero order by Nominativo"},
    {&Tform_DB::TableQualifiche, &Tform_DB::SourceQualifiche, "TableQualifiche", "SELECT * from Qualifiche order by Descrizione"},
    {&Tform_DB::TableTipoEsportazioniCrystalReport, &Tform_DB::SourceTipoEsportazioniCrystalReport,
     "TableTipoEsportazioniCrystalReport", "select * from TipoEsportazioniCrystalReport where Attivo=true Order by Descrizione"},
    {&Tform_DB::TableAvvisi, &Tform_DB::SourceAvvisi, "TableAvvisi", "select * from Avvisi Order by Descrizione"},
    {&Tform_DB::TableTempAvvisiFedeli, &Tform_DB::SourceTempAvvisiFedeli, "TableTempAvvisiFedeli", "select top 1 * from TempAvvisiFedeli "},
    {&Tform_DB::TableTempAvvisi, &Tform_DB::SourceTempAvvisi, "TableTempAvvisi", "select top 1 * from TempAvvisi "},
    {&Tform_DB::TableFedeliMatrimoni, &Tform_DB::SourceFedeliMatrimoni, "TableFedeliMatrimoni",
     "select top 1 * from FedeliMatrimoni order by Matr_Data"},
    {&Tform_DB::TableFedeliMatrimoniVisualizzazione, &Tform_DB::SourceFedeliMatrimoniVisualizzazione,
     "TableFedeliMatrimoniVisualizzazione",
     "select top 1 Fedeli.NominativoVisualizzato as Coniuge1, Fedeli_1.NominativoVisualizzato as Coniuge2, FedeliMatrimoni.Matr_Data, "
     "FedeliMatrimoni.Matr_Parrocchia, FedeliMatrimoni.Id as Id_Matrimonio FROM (FedeliMatrimoni INNER JOIN Fedeli AS Fedeli_1 ON "
     "FedeliMatrimoni.Coniuge1_id = Fedeli_1.Id) INNER JOIN Fedeli ON FedeliMatrimoni.Coniuge2_id = Fedeli.Id order by "
     "FedeliMatrimoni.Matr_Data, Fedeli_1.NominativoVisualizzato"},
    {&Tform_DB::TableComuniStorici, &Tform_DB::SourceComuniStorici, "TableComuniStorici",
     "select ID, Comune, Provincia, CODICE_F, Soppresso, CASE WHEN Soppresso IS NULL THEN Comune ELSE Comune || "
     "' (soppresso nel ' || substr(CAST(Soppresso AS VARCHAR(20)), 1, 4) || ')' END AS Luogo from Comuni order by Comune, Soppresso"},
};

// Two pairs of description and pattern joined by '|', shared by the save and the open dialog.
const QString pictureFilter = QStringLiteral("JPEG Images (*.jpg)|*.jpg| Bitmap Images (*.bmp)|*.BMP");

} // namespace

// Replaces the buffer with the whole file. When the file cannot be opened the earlier text stays,
// so the caller has to look at the result.
bool ScratchMemo::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Bytes that are not valid UTF-8 become replacement characters; they do not make the load
    // fail.
    m_text = QString::fromUtf8(file.readAll());
    return true;
}

Tform_DB::Tform_DB(const QString &computerName, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("form_DB"));
    for (const StandingQuery &q : standingQueryTable) {
        // Connessione is a member, so it is already constructed when the body runs and its address
        // can be handed out. The module becomes the parent of each query and each source.
        Dataset *table = new Dataset(&Connessione, this);
        table->setObjectName(QLatin1String(q.name));
        table->setSql(QString::fromUtf8(q.sql));
        // Filtering is switched on once here; apriAvvisi, for one, only changes the filter text.
        table->setFiltered(true);
        this->*q.table = table;
        DataSource *source = new DataSource(table, this);
        // "TableFedeli" without its first five characters is "Fedeli", which gives "SourceFedeli".
        source->setObjectName(QStringLiteral("Source") + QLatin1String(q.name).mid(5));
        this->*q.source = source;
    }
    // The provinces come in the delivered (ISTAT) order; the drop-downs over
    // them list them as a reader looks for them, by their initials.
    TableProvince->setSort(QStringLiteral("PROVINCIA"));
    FormCreate(computerName);
}

// Left to QObject, the children would be deleted in the base destructor, which runs after the
// members, Connessione included, are destroyed; hence the explicit loop. A deleted child removes
// itself from its parent, so nothing is deleted twice. The data sources are not in the loop and go
// later with the base class.
Tform_DB::~Tform_DB()
{
    // The queries go before the connection they read through.
    for (Dataset *q : standingQueries())
        delete q;
    // Another module may have taken the global pointer meanwhile; that one is left alone.
    if (form_DB == this)
        form_DB = nullptr;
}

// An empty name becomes "SenzaNome", so rows kept per computer always have a name to carry.
// Computers without a name therefore share that one.
void Tform_DB::FormCreate(const QString &computerName)
{
    NomeComputerLocale = computerName.isEmpty() ? QStringLiteral("SenzaNome") : computerName;
    // The values follow the field order of PictureDialogSettings, ending with hideReadOnly and
    // fileMustExist. Saving may name a new file, so both are false; opening sets both to true.
    SavePictureDialog = {QStringLiteral("Salva Immagine con nome.."), QStringLiteral("JPG"), pictureFilter, false, false};
    OpenPictureDialog = {QStringLiteral("Carica immagine.."), QStringLiteral("JPG"), pictureFilter, true, true};
}

// Builds a new list at each call, holding pointers the module still owns. The destructor can
// delete the queries while it iterates because the list is separate from them.
QList<Dataset *> Tform_DB::standingQueries() const
{
    QList<Dataset *> all;
    for (const StandingQuery &q : standingQueryTable)
        all.append(this->*q.table);
    return all;
}

// Compares the whole name without regard to case, so "tablefedeli" finds TableFedeli, while
// "Fedeli" finds nothing.
Dataset *Tform_DB::query(const QString &name) const
{
    for (const StandingQuery &q : standingQueryTable)
        if (name.compare(QLatin1String(q.name), Qt::CaseInsensitive) == 0)
            return this->*q.table;
    return nullptr;
}

void Tform_DB::Button2Click()
{
    // Until setPrintDispatcher has supplied a function the click does nothing; calling an empty
    // std::function would throw.
    if (m_printDispatcher)
        m_printDispatcher();
}

void Tform_DB::ConvertiMemo(Field &sender, QString &text, bool)
{
    // A shorter text is passed on whole, and whatever the caller had in text is replaced. The
    // unnamed flag has no effect.
    text = sender.asString().left(100);
}
