/*
 * Holds the expected values of the simple tables in one list and offers the window helpers that
 * tests on them share. A data-driven test calls addSimpleTableRows() in its data function, fetches
 * the id, and turns it back into the full expectations through simpleTableCase(). The press() and
 * activate() helpers act on a window the caller already has.
 */
#include "SimpleTableCases.h"

#include <QApplication>
#include <QTest>
#include <QAbstractButton>
#include <QToolButton>

// The entries are positional, so their order must match the fields of SimpleTableCase. The list is
// static, which keeps the references handed out by simpleTableCase() valid.
const QList<SimpleTableCase> &simpleTableCases()
{
    // clang-format off
    static const QList<SimpleTableCase> cases = {
        {SimpleTableId::Professioni, QStringLiteral("professions"), QStringLiteral("Professioni"), QStringLiteral("Ins"), 1,
         "frmGrigliaProfessioni", "Professioni", 1850, "frmModificaProfessioni", "Professioni", 2250,
         "Sei sicuro di voler eliminare la Professione ?", false, false, "Messaggio di errore", false, false, false, false,
         "btnProfessioni", "Professioni"},
        {SimpleTableId::Qualifiche, QStringLiteral("qualifications"), QStringLiteral("Qualifiche"), QStringLiteral("v"), 2,
         "frmGrigliaQualifiche", "Qualifiche", 1900, "frmModificaQualifiche", "Qualifiche", 2300,
         "Sei sicuro di voler eliminare la Qualifica?", true, true, "Messaggio di errore", false, false, false, true,
         "btnQualifiche", "Qualifiche"},
        {SimpleTableId::StatoCivile, QStringLiteral("civil statuses"), QStringLiteral("StatoCivile"), QStringLiteral("C"), 2,
         "frmGrigliaStatoCivile", "Stato Civile", 1950, "frmModificaStatoCivile", "Stato Civile", 2350,
         "Sei sicuro di voler eliminare lo Stato civile ?", true, false, "Messaggio di errore", false, false, false, true,
         "btnStatoCivile", "Stato Civile"},
        {SimpleTableId::Diocesi, QStringLiteral("dioceses"), QStringLiteral("Diocesi"), QStringLiteral("Mil"), 2,
         "frmGrigliaDiocesi", "Diocesi", 1700, "frmModificaDiocesi", "Diocesi", 2150,
         "Sei sicuro di voler eliminare la Diocesi ?", true, false, "Messaggio di errore", false, false, false, true,
         "btnDiocesi", "Diocesi"},
        {SimpleTableId::TipologiaCalendario, QStringLiteral("calendar types"), QStringLiteral("TipologiaCalendario"),
         QStringLiteral("Cre"), 1,
         "frmGrigliaTipologieCalendario", "Tipologie Calendario", 2000, "frmModificaTipologiaCalendario",
         "Tipologie di Calendario", 2400, "Sei sicuro di voler eliminare la tipologia di Calendario ?", true, false,
         "Messaggio di errore", true, true, true, true, "btnArchivioTipologieCalendario", "Tipo Calendario"},
    };
    // clang-format on
    return cases;
}

const SimpleTableCase &simpleTableCase(SimpleTableId id)
{
    for (const SimpleTableCase &c : simpleTableCases())
        if (c.id == id)
            return c;
    // An id without an entry gets the first one, so its test would be compared with the values of
    // Professioni.
    return simpleTableCases().first();
}

void addSimpleTableRows()
{
    // Only the id travels in the test data, which is why SimpleTableId is declared as a metatype
    // in the header.
    QTest::addColumn<SimpleTableId>("id");
    for (const SimpleTableCase &c : simpleTableCases())
        QTest::newRow(qPrintable(c.name)) << c.id;
}

void press(QWidget &window, const char *button)
{
    auto *found = window.findChild<QAbstractButton *>(QLatin1String(button));
    // qFail() records the failure at this helper's own place and returns, so the calling test runs
    // on after a missing button.
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no button ") + QLatin1String(button)), __FILE__, __LINE__);
    else
        QTest::mouseClick(found, Qt::LeftButton);
}

void activate(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // Delivers the pending show and activation events, so that the window has handled them when
    // the caller goes on.
    QCoreApplication::processEvents();
}
