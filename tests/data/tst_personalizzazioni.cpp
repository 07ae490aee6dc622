// Preset values for the new records of a table, copied from `Personalizzazioni`
// into a row just appended, by their kind.

#include "Dataset.h"
#include "Fixture.h"
#include "Personalizzazioni.h"
#include "SqlError.h"
#include "TestArchive.h"
#include "Tform_DB.h"

#include <QtTest>

class TestPersonalizzazioni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void noRowsLeavesTheCallersValues();
    void presetValuesOverrideTheCallersOnes();
    void sameTextByKind();
    void otherKindsAreSkipped();
    void failureStopsTheRestAndKeepsTheFilter_data();
    void failureStopsTheRestAndKeepsTheFilter();
    void tableNameIsAQuotedLiteral();
    void values_data();
    void values();

private:
    void preset(const QString &table, const QString &field, const QString &tipo, const QString &valore);
    // TableFedeli on a new row, as the faithful list leaves it before applying.
    Dataset *newFaithful();
    Dataset *customisations() const { return m_module->TablePersonalizzazioni; }

    std::unique_ptr<TestArchive> m_archive;
    std::unique_ptr<Tform_DB> m_module;
};

void TestPersonalizzazioni::init()
{
    m_module.reset();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_module = std::make_unique<Tform_DB>(QStringLiteral("PC"));
    m_module->Connessione.open(m_archive->path(), Engine::Mode::ReadWrite);
}

void TestPersonalizzazioni::preset(const QString &table, const QString &field, const QString &tipo, const QString &valore)
{
    m_module->Connessione.execute(
        QStringLiteral("insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values (?, ?, ?, ?)"),
        {table, field, tipo, valore});
}

Dataset *TestPersonalizzazioni::newFaithful()
{
    customisations()->open();
    Dataset *target = m_module->TableFedeli;
    target->open();
    target->append();
    target->fieldByName(QStringLiteral("Cognome"))->setAsString(QStringLiteral("NUOVO"));
    target->fieldByName(QStringLiteral("Sesso"))->setAsString(QStringLiteral("M"));
    return target;
}

void TestPersonalizzazioni::noRowsLeavesTheCallersValues()
{
    preset(QStringLiteral("Clero"), QStringLiteral("Qualifica"), QStringLiteral("t"), QStringLiteral("Parroco"));
    Dataset *target = newFaithful();
    ApplicaPersonalizzazioni(QStringLiteral("Fedeli"), target, customisations());
    target->post();

    QCOMPARE(target->fieldByName(QStringLiteral("Sesso"))->asString(), QStringLiteral("M"));
    QVERIFY(target->fieldByName(QStringLiteral("Parrocchia"))->isNull());
    QVERIFY(customisations()->filter().isEmpty());
    QCOMPARE(customisations()->recordCount(), 1);
}

void TestPersonalizzazioni::presetValuesOverrideTheCallersOnes()
{
    preset(QStringLiteral("Fedeli"), QStringLiteral("Sesso"), QStringLiteral("t"), QStringLiteral("F"));
    preset(QStringLiteral("Fedeli"), QStringLiteral("Parrocchia"), QStringLiteral("t"), QStringLiteral("San Michele"));
    preset(QStringLiteral("Fedeli"), QStringLiteral("NumeroColore"), QStringLiteral("f"), QStringLiteral("255,0"));
    Dataset *target = newFaithful();
    ApplicaPersonalizzazioni(QStringLiteral("Fedeli"), target, customisations());
    target->post();

    auto stored = m_module->Connessione.query(QStringLiteral("select Cognome, Sesso, Parrocchia, NumeroColore from Fedeli"));
    QVERIFY(stored->next());
    QCOMPARE(stored->text(0) + u'/' + stored->text(1) + u'/' + stored->text(2) + u'/' + stored->text(3),
             QStringLiteral("NUOVO/F/San Michele/255"));
}

void TestPersonalizzazioni::sameTextByKind()
{
    preset(QStringLiteral("Fedeli"), QStringLiteral("NumeroColore"), QStringLiteral("n"), QStringLiteral("0042"));
    preset(QStringLiteral("Fedeli"), QStringLiteral("Telefono"), QStringLiteral("t"), QStringLiteral("0042"));
    Dataset *target = newFaithful();
    ApplicaPersonalizzazioni(QStringLiteral("Fedeli"), target, customisations());

    QCOMPARE(target->fieldByName(QStringLiteral("NumeroColore"))->value(), QVariant(qint64(42)));
    QCOMPARE(target->fieldByName(QStringLiteral("Telefono"))->value(), QVariant(QStringLiteral("0042")));
}

void TestPersonalizzazioni::otherKindsAreSkipped()
{
    // Only the three lower-case letters are kinds; a row of another kind is
    // passed over even when its column does not exist.
    preset(QStringLiteral("Fedeli"), QStringLiteral("Telefono"), QStringLiteral("T"), QStringLiteral("06 123"));
    preset(QStringLiteral("Fedeli"), QStringLiteral("Inesistente"), QStringLiteral("x"), QStringLiteral("1"));
    preset(QStringLiteral("Fedeli"), QStringLiteral("Cellulare"), QString(), QStringLiteral("333"));
    Dataset *target = newFaithful();
    ApplicaPersonalizzazioni(QStringLiteral("Fedeli"), target, customisations());

    QVERIFY(target->fieldByName(QStringLiteral("Telefono"))->isNull());
    QVERIFY(target->fieldByName(QStringLiteral("Cellulare"))->isNull());
    QVERIFY(customisations()->filter().isEmpty());
}

void TestPersonalizzazioni::failureStopsTheRestAndKeepsTheFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("valore");

    // The rows are read by column name: "Cap" first, then the faulty "Cellulare"
    // (or "Colonna"), then "Telefono".
    QTest::newRow("not a whole number") << "Cellulare" << "n" << "dieci";
    QTest::newRow("a decimal point") << "Cellulare" << "f" << "3.5";
    QTest::newRow("no such column") << "Colonna" << "t" << "x";
}

void TestPersonalizzazioni::failureStopsTheRestAndKeepsTheFilter()
{
    QFETCH(QString, field);
    QFETCH(QString, tipo);
    QFETCH(QString, valore);
    preset(QStringLiteral("Fedeli"), QStringLiteral("Cap"), QStringLiteral("t"), QStringLiteral("00100"));
    preset(QStringLiteral("Fedeli"), field, tipo, valore);
    preset(QStringLiteral("Fedeli"), QStringLiteral("Telefono"), QStringLiteral("t"), QStringLiteral("06 123"));
    Dataset *target = newFaithful();

    QVERIFY_THROWS_EXCEPTION(SqlError, ApplicaPersonalizzazioni(QStringLiteral("Fedeli"), target, customisations()));
    QCOMPARE(target->fieldByName(QStringLiteral("Cap"))->asString(), QStringLiteral("00100"));
    QVERIFY(target->fieldByName(QStringLiteral("Telefono"))->isNull());
    QCOMPARE(customisations()->filter(), QStringLiteral("NomeTabella = 'Fedeli'"));
}

void TestPersonalizzazioni::tableNameIsAQuotedLiteral()
{
    preset(QStringLiteral("Fedeli"), QStringLiteral("Telefono"), QStringLiteral("t"), QStringLiteral("06 123"));
    preset(QStringLiteral("Fedeli' or NomeTabella <> '"), QStringLiteral("Cap"), QStringLiteral("t"), QStringLiteral("00100"));
    Dataset *target = newFaithful();
    ApplicaPersonalizzazioni(QStringLiteral("Fedeli' or NomeTabella <> '"), target, customisations());

    QCOMPARE(target->fieldByName(QStringLiteral("Cap"))->asString(), QStringLiteral("00100"));
    QVERIFY(target->fieldByName(QStringLiteral("Telefono"))->isNull());
}

void TestPersonalizzazioni::values_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("converts");

    QTest::newRow("text") << "t" << " San Pio " << QVariant(QStringLiteral(" San Pio ")) << true;
    QTest::newRow("empty text") << "t" << "" << QVariant(QString()) << true;
    QTest::newRow("whole number") << "n" << "-12" << QVariant(qint64(-12)) << true;
    QTest::newRow("whole number with a comma") << "n" << "4,2" << QVariant() << false;
    QTest::newRow("empty number") << "n" << "" << QVariant() << false;
    QTest::newRow("decimal comma") << "f" << "3,75" << QVariant(3.75) << true;
    QTest::newRow("negative decimal") << "f" << "-0,5" << QVariant(-0.5) << true;
    QTest::newRow("no decimals") << "f" << "10" << QVariant(10.0) << true;
    QTest::newRow("thousands point") << "f" << "1.234,5" << QVariant() << false;
    QTest::newRow("decimal point") << "f" << "3.75" << QVariant() << false;
    QTest::newRow("other kind") << "d" << "01/01/2024" << QVariant() << true;
}

void TestPersonalizzazioni::values()
{
    QFETCH(QString, tipo);
    QFETCH(QString, valore);
    QFETCH(QVariant, value);
    QFETCH(bool, converts);
    if (!converts) {
        QVERIFY_THROWS_EXCEPTION(SqlError, customisationValue(tipo, valore));
        return;
    }
    QCOMPARE(customisationValue(tipo, valore), value);
}

QTEST_GUILESS_MAIN(TestPersonalizzazioni)
#include "tst_personalizzazioni.moc"
