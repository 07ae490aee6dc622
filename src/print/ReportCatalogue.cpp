/*
 * Maps a report number to its templates and builds the SQL the report runs on. A constant table
 * holds, for each report, the fixed pieces of text and the kind of key that narrows them.
 * mainSql() and subreportSql() join the pieces, and both end in narrowed(), which adds the key
 * value from the context and then the closing text. The table is indexed by number, so its entries
 * must stay in number order.
 */
#include "ReportCatalogue.h"

#include "ReportTexts.h"
#include "RequestContext.h"
#include "TextHelpers.h"

using namespace ReportTexts;

namespace {

// Marks an absent piece in the table. The code tests for null, so a piece left out must be this
// and not an empty text.
constexpr const char *none = nullptr;

// The fixed texts, the key of the record, then the closing text.
QString narrowed(QString sql, ReportKey key, const char *tail, const RequestContext &context)
{
    // The key comes straight after the fixed text and before the tail, so the text must end where
    // a condition can follow, and an ordering belongs in the tail. For report 6 and faithful 25,
    // the first sub-report is parishHeader and the second is baptismAnnotations, faithfulKey, 25,
    // baptismAnnotationsOrder.
    sql += ReportCatalogue::keyText(key, context);
    if (tail)
        sql += QString::fromUtf8(tail);
    return sql;
}

using Texts = std::array<const char *, 3>;

// The main SQL that several reports share.
constexpr Texts coupleSummary = {coupleSelectS1, coupleSourceF1, none};
// The pieces are joined from left to right, so their position matters: the middle one completes
// the select list begun by the first, before the source. Report 34 uses the same first piece with
// another middle and source.
constexpr Texts fullCouple = {fullCoupleSelectS2, tailT1, fullCoupleSourceF2};
// Shared by reports 35 and 37, so a change here alters both.
constexpr Texts marriageAct = {actTextHead, actTextTail, fullCoupleSourceF3};

// number, template, landscape template, main SQL, key, closing text, sub-report 1, sub-report 2, filter
const ReportEntry catalogue[] = {
    {1, "Fedeli.rpt", "FedeliLan.rpt", {faithfulList, none, none}, ReportKey::None, none, none, none, true},
    {2,
     "CertificatoCresima.rpt",
     none,
     {confirmationSelect, confirmationSource, none},
     ReportKey::Faithful,
     none,
     parishHeader,
     none,
     false},
    {3,
     "CertificatoCresimaUsoMatrimonio.rpt",
     none,
     {confirmationMarriageSelect, confirmationMarriageSource, none},
     ReportKey::Faithful,
     none,
     parishHeader,
     none,
     false},
    {4,
     "DichiarazionePadrino.rpt",
     none,
     {godparentSelect, godparentSource, none},
     ReportKey::Faithful,
     none,
     parishHeader,
     none,
     false},
    {5,
     "CertificatoIdoneita.rpt",
     none,
     {godparentSelect, godparentSource, none},
     ReportKey::Faithful,
     none,
     parishHeader,
     none,
     false},
    {6,
     "CertificatoBattesimo.rpt",
     none,
     {baptismSelect, baptismSource, none},
     ReportKey::Faithful,
     none,
     parishHeader,
     {baptismAnnotations, ReportKey::Faithful, baptismAnnotationsOrder},
     false},
    {7,
     "CertificatoBattesimoUsoMatrimonio.rpt",
     none,
     {baptismMarriageSelect, baptismMarriageSource, none},
     ReportKey::MarriageFirstSpouse,
     none,
     parishHeader,
     {baptismAnnotations, ReportKey::FirstSpouse, baptismAnnotationsOrder},
     false},
    {8, "CertificatoMatrimonio.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none, false},
    {9, "DispensaPubblicazioniCanoniche.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none, false},
    {10, "DomandaCelebrazionePrimaNullaOstaCivile.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none,
     false},
    {11, "DomandaCelebrazioneSenzaPubblicazioneCivile.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none,
     false},
    {12,
     "DomandaMatrimonioSoloCanonico.rpt",
     none,
     {coupleSelectS1, coupleSourceSecondFirst, none},
     ReportKey::Marriage,
     none,
     parishHeader,
     none,
     false},
    {13,
     "DomandaMatrimonioSoloCanonico_Allegato_B.rpt",
     none,
     {allegatoBSelect, allegatoBSource, none},
     ReportKey::Marriage,
     none,
     parishHeader,
     none,
     false},
    {14, "DomandaVistoOrdinarioTrascrizioneMatrimonio.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none,
     false},
    {15, "DomandaMatrimonioSoloCanonicoNonTrascrivibile.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none,
     false},
    {16, "DomandaMatrimonioCanonicoDopoCivile.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none, false},
    {17, "DomandaMatrimonioDivorziati.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none, false},
    {18, "DomandaMatrimonioIrretitoCensura.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none, false},
    {19, "DomandaMatrimonioMisto.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none, false},
    {20, "DomandaMatrimonioMinorenni.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none, false},
    {21, "DomandaMatrimonioParteCattolica_E_ParteNonCattolica.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader,
     none, false},
    {22, "DomandaMatrimonioParteCattolica_E_ParteNonCattolicaNonBattezzata.rpt", none, coupleSummary, ReportKey::Marriage, none,
     parishHeader, none, false},
    {23, "DispensaConsanguineità.rpt", none, coupleSummary, ReportKey::Marriage, none, parishHeader, none, false},
    {24, "RaccoglitoreDocumentazioneMatrimoniale.rpt", none, fullCouple, ReportKey::Marriage, none, none, none, false},
    {25, "CertificatoMorte.rpt", none, {deathSelect, deathSource, none}, ReportKey::Faithful, none, none, none, false},
    {26,
     "ProvaTestimonialeStatoLibero.rpt",
     none,
     {faithfulSelectA, faithfulSource, none},
     ReportKey::Faithful,
     none,
     none,
     none,
     false},
    {27,
     "DichiarazioneGenitoriNubendiMinorenni.rpt",
     none,
     {faithfulSelectB, faithfulSource, none},
     ReportKey::Faithful,
     none,
     none,
     none,
     false},
    {28, "PubblicazioniMatrimonio.rpt", none, fullCouple, ReportKey::Marriage, none, parishHeaderSpaced, none, false},
    {29, "PubblicazioniMatrimonioAltreParrocchie.rpt", none, fullCouple, ReportKey::Marriage, none, none, none, false},
    {30, "PubblicazioniMatrimonioCasaComunale.rpt", none, fullCouple, ReportKey::Marriage, none, none, none, false},
    {31, "DichiarazioniMatrimoniMisti.rpt", none, coupleSummary, ReportKey::Marriage, none, none, none, false},
    {32, "DichiarazioniMatrimonioSoloCanonico.rpt", none, coupleSummary, ReportKey::Marriage, none, none, none, false},
    {33, "LicenzaAltroParroco.rpt", none, fullCouple, ReportKey::Marriage, none, none, none, false},
    {34,
     "StatoDocumenti.rpt",
     none,
     {fullCoupleSelectS2, tailT2, fullCoupleSourceF3},
     ReportKey::Marriage,
     none,
     none,
     none,
     false},
    {35, "AttoMatrimonio.rpt", none, marriageAct, ReportKey::Marriage, none, none, none, false},
    {36, "RichiestaTrascrizioneEffettiCivili.rpt", none, coupleSummary, ReportKey::Marriage, none, none, none, false},
    {37, "NotificaMatrimonio.rpt", none, marriageAct, ReportKey::Marriage, none, parishAddress, parishAddress, false},
    {38, "Avvisi.rpt", "AvvisiLan.rpt", {noticeLetters, none, none}, ReportKey::ComputerNotices, noticeOrder, none, none, false},
    {39,
     "CertificatoBattesimoUsoMatrimonio.rpt",
     none,
     {baptismMarriageSelect, baptismMarriageSourceSecondSpouse, none},
     ReportKey::MarriageSecondSpouse,
     none,
     parishHeader,
     {baptismAnnotations, ReportKey::SecondSpouse, baptismAnnotationsOrder},
     false},
};

// Stops the build when an entry is added or removed without moving the bounds. It checks the count
// only; an entry out of place is caught by entry() at run time.
static_assert(sizeof(catalogue) / sizeof(catalogue[0]) == ReportCatalogue::last - ReportCatalogue::first + 1,
              "one entry per report number");

} // namespace

// Returns null for a number outside the bounds, including the 0 that NumeroStampa starts with.
// Otherwise the pointer refers to the constant table, so the caller does not own it and it stays
// valid for the whole run.
const ReportEntry *ReportCatalogue::entry(int number)
{
    if (number < first || number > last)
        return nullptr;
    // The position follows from the number: with the table starting at 1, report 7 is at index 6.
    const ReportEntry &found = catalogue[number - first];
    // Guards against a table out of order: if entries 7 and 8 were swapped, asking for either
    // would give null rather than the other's report.
    return found.number == number ? &found : nullptr;
}

QString ReportCatalogue::mainSql(const ReportEntry &entry, const RequestContext &context)
{
    QString sql;
    // Null slots are skipped, so a report may use one, two or three pieces. Nothing is put between
    // them: a space needed at a join has to be in the texts themselves.
    for (const char *text : entry.mainSql)
        if (text)
            sql += QString::fromUtf8(text);
    return narrowed(sql, entry.key, entry.mainSqlTail, context);
}

std::optional<QString> ReportCatalogue::subreportSql(const SubreportSql &subreport, const RequestContext &context)
{
    // No text means no sub-report, which is kept apart from an empty query: PrintRequest then
    // leaves the column unwritten.
    if (!subreport.text)
        return std::nullopt;
    return narrowed(QString::fromUtf8(subreport.text), subreport.key, subreport.tail, context);
}

// Gives the condition that limits a query to the current record, as a fixed text followed by the
// value. The numbers are taken from the context as they are, without a check that a record is
// selected.
QString ReportCatalogue::keyText(ReportKey key, const RequestContext &context)
{
    // Built before the switch because three of the keys begin with it.
    const QString marriage = QLatin1String(marriageKey) + QString::number(context.marriageId);
    switch (key) {
    // Nothing is added, so the query keeps its full range, as for the list of report 1.
    case ReportKey::None: return QString();
    case ReportKey::Faithful: return QLatin1String(faithfulKey) + QString::number(context.faithfulId);
    case ReportKey::Marriage: return marriage;
    // Two conditions in one: for marriage 12 and first spouse 40 the result is marriageKey, 12,
    // spouseSuffix, 40. Report 7 uses it for its main query, and report 39 uses the second-spouse
    // form with the same template.
    case ReportKey::MarriageFirstSpouse:
        return marriage + QLatin1String(spouseSuffix) + QString::number(context.firstSpouseId);
    case ReportKey::MarriageSecondSpouse:
        return marriage + QLatin1String(spouseSuffix) + QString::number(context.secondSpouseId);
    // The spouse is looked up here as one of the faithful, by the same fixed text as
    // ReportKey::Faithful but with the spouse's number. The annotations sub-report of reports 7
    // and 39 depends on this, so that it follows the same person as the main query.
    case ReportKey::FirstSpouse: return QLatin1String(faithfulKey) + QString::number(context.firstSpouseId);
    case ReportKey::SecondSpouse: return QLatin1String(faithfulKey) + QString::number(context.secondSpouseId);
    // The only key whose value is text, so it goes between single quotes, after RaddoppiaApici has
    // treated the name. A computer called PC1 gives noticeComputer followed by 'PC1'.
    case ReportKey::ComputerNotices:
        return QLatin1String(noticeComputer) + u'\'' + RaddoppiaApici(context.computerName) + u'\'';
    }
    // Reached only by a value that is none of the keys above; it adds no condition, like
    // ReportKey::None. A new key needs its own case, or its query would not be narrowed.
    return QString();
}
