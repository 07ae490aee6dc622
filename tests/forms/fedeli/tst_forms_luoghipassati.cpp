// The places of a person's record: birth, sacraments and death offer today's
// and the ceased municipalities, a ceased one marked with the year it ceased;
// residence offers today's only. A stored ceased birthplace shows, its open
// button tells that it ceased, and a municipality renamed in its editor shows
// renamed among the places.

#include "ControlsByName.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "FedeliFixture.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmGrigliaFedeli.h"
#include "TfrmModificaComuni.h"
#include "TfrmModificaFedeli.h"

#include <QtTest>

using F = FedeliFixture;

namespace {

// The text a lookup shows for this ceased municipality, name and year together. It has to match
// the item letter for letter, because the tests look it up as a whole string.
const QString castelnuovo = QStringLiteral("Castelnuovo d'Istria (soppresso nel 1947)");
constexpr qint64 castelnuovoId = 102238;

} // namespace

// Each test puts its work on the open window into a script given to edit(), and what has to reach
// the archive is read back with stored() once edit() has returned and the window is closed.
class TestLuoghiPassati : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void placesOfThePastOfferTheCeased_data();
    void placesOfThePastOfferTheCeased();
    void aCeasedBirthplaceIsStoredByItsKey();
    void aStoredCeasedBirthplaceShows();
    void aRenamedMunicipalityShowsRenamed();

private:
    void edit(qint64 person, std::function<void(TfrmModificaFedeli &)> script);
    DataLookupCombo *lookup(TfrmModificaFedeli &editor, const QString &name);
    QString stored(const char *column, qint64 person) const;

    // Declared before the fixture, so the fixture is destroyed first, the same order cleanup()
    // follows.
    TestPlatform m_platform;
    std::unique_ptr<FedeliFixture> m_fixture;
};

void TestLuoghiPassati::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<FedeliFixture>();
    QVERIFY(m_fixture->isValid());
}

void TestLuoghiPassati::cleanup()
{
    // The fixture goes before the checks, so a failure recorded while it is being torn down still
    // counts against the test that caused it.
    m_fixture.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

// The script has to be registered before the button is pressed, because the press returns only
// when the window has been left. That is also why scripts may capture the test's locals by
// reference. The cast is unchecked and relies on the window name given here.
void TestLuoghiPassati::edit(qint64 person, std::function<void(TfrmModificaFedeli &)> script)
{
    QVERIFY(m_fixture->db().TableCercaFedeli->locate(QStringLiteral("Id"), person));
    activate(*frmGrigliaFedeli);
    m_platform.messages().window(QStringLiteral("frmModificaFedeli"), [script](QDialog &shown) {
        activate(shown);
        script(static_cast<TfrmModificaFedeli &>(shown));
    });
    press(*frmGrigliaFedeli, "spdAvanti");
}

DataLookupCombo *TestLuoghiPassati::lookup(TfrmModificaFedeli &editor, const QString &name)
{
    return controlOf<DataLookupCombo>(editor, name);
}

QString TestLuoghiPassati::stored(const char *column, qint64 person) const
{
    return m_fixture->value(QStringLiteral("select %1 from Fedeli where Id = %2").arg(QLatin1String(column)).arg(person));
}

void TestLuoghiPassati::placesOfThePastOfferTheCeased_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("past");
    QTest::newRow("birth") << "DBLookupLuogoNascita" << true;
    QTest::newRow("baptism") << "DBLookupBatt_Luogo_id" << true;
    QTest::newRow("first communion") << "DBLookupComun_Luogo_id" << true;
    QTest::newRow("confirmation") << "DBLookupCresima_Luogo_id" << true;
    QTest::newRow("death") << "DBLookupMorte_Luogo_id" << true;
    QTest::newRow("residence") << "DBLookupComuneResidenza" << false;
}

void TestLuoghiPassati::placesOfThePastOfferTheCeased()
{
    QFETCH(QString, control);
    QFETCH(bool, past);
    const int today = m_fixture->value(QStringLiteral("select count(*) from Comuni where Soppresso is null")).toInt();
    const int ceased = m_fixture->value(QStringLiteral("select count(*) from Comuni where Soppresso is not null")).toInt();
    // A fixed count keeps the sums below meaningful: with no ceased rows, a list with them and a
    // list without them would have the same length.
    QCOMPARE(ceased, 1930);
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        DataLookupCombo *places = lookup(editor, control);
        QVERIFY(places);
        QCOMPARE(places->count(), past ? today + ceased : today);
        QCOMPARE(places->findText(castelnuovo) >= 0, past);
        QCOMPARE(places->findText(QStringLiteral("Abbadia Alpina (soppresso nel 1928)")) >= 0, past);
        // The bare name is absent from both kinds of list: where the municipality is offered, it
        // carries its year, and for the residence it is not offered at all.
        QCOMPARE(places->findText(QStringLiteral("Castelnuovo d'Istria")), -1);
        QVERIFY(places->findText(QStringLiteral("Torino")) >= 0);
        press(editor, "spdIndietro");
    });
}

void TestLuoghiPassati::aCeasedBirthplaceIsStoredByItsKey()
{
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        const int item = editor.DBLookupLuogoNascita->findText(castelnuovo);
        QVERIFY(item >= 0);
        editor.DBLookupLuogoNascita->setCurrentIndex(item);
        // Setting the index from code does not emit activated(), which Qt keeps for a user's
        // choice, so the test emits it to make the editor take the new value.
        Q_EMIT editor.DBLookupLuogoNascita->activated(item);
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored("LuogoNascita_id", F::verdi), QString::number(castelnuovoId));
}

void TestLuoghiPassati::aStoredCeasedBirthplaceShows()
{
    // Written straight to the archive before the editor opens, so the box has to resolve a key it
    // reads and not one chosen in the window.
    m_fixture->archive().execute(
        QStringLiteral("update Fedeli set LuogoNascita_id = %1 where Id = %2").arg(castelnuovoId).arg(F::verdi));
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        QCOMPARE(editor.DBLookupLuogoNascita->text(), castelnuovo);
        // A ceased municipality opens no editor: the button says why.
        m_platform.messages().answer(QStringLiteral("Castelnuovo d'Istria (FU) è un comune soppresso nel 1947: resta "
                                                    "nell'archivio per i luoghi di nascita e dei registri del passato, e "
                                                    "non si modifica."),
                                     QMessageBox::Ok);
        press(editor, "spdApriComuneNascita");
        // Just the person's editor was opened; a municipality editor would make this 2.
        QCOMPARE(m_platform.messages().windows().size(), 1);
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored("LuogoNascita_id", F::verdi), QString::number(castelnuovoId));
}

void TestLuoghiPassati::aRenamedMunicipalityShowsRenamed()
{
    // The button beside the residence opens the municipality stored there, so the person needs
    // Torino as residence before the window opens.
    m_fixture->archive().execute(
        QStringLiteral("update Fedeli set ComuneResidenza_id = %1 where Id = %2").arg(F::torino).arg(F::verdi));
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        m_platform.messages().window(QStringLiteral("frmModificaComuni"), [](QDialog &window) {
            activate(window);
            auto &municipality = static_cast<TfrmModificaComuni &>(window);
            municipality.DBEdit1->setFocus();
            municipality.DBEdit1->selectAll();
            QTest::keyClick(municipality.DBEdit1, Qt::Key_Delete);
            QTest::keyClicks(municipality.DBEdit1, QStringLiteral("Torino Capitale"));
            press(window, "spdIndietro");
        });
        press(editor, "spdApriComuneResidenza");
        // The rename went through the residence's button but is looked for in the birthplace list,
        // so it has to reach the other lookup too while the person's editor is still open. The old
        // name must be gone, not kept beside the new one.
        QVERIFY(editor.DBLookupLuogoNascita->findText(QStringLiteral("Torino Capitale")) >= 0);
        QCOMPARE(editor.DBLookupLuogoNascita->findText(QStringLiteral("Torino")), -1);
        press(editor, "spdIndietro");
    });
}

QTEST_MAIN(TestLuoghiPassati)
#include "tst_forms_luoghipassati.moc"
