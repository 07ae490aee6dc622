// The Mass register's rules that need no archive: the offerings typed in the
// Italian form and read into cents, the Italian form written back, the day a
// Mass is a year old, and what one offering, one Mass allows.

#include "MesseImporti.h"
#include "MesseRegole.h"

#include <QtTest>

using MesseRegole::Messa;
using MesseRegole::Offerta;

class TestMesseRegole : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAnItalianAmount_data();
    void readsAnItalianAmount();
    void refusesWhatIsNoAmount_data();
    void refusesWhatIsNoAmount();
    void writesTheItalianForm_data();
    void writesTheItalianForm();
    void aYearOldFromTheDayTheYearRunsOut_data();
    void aYearOldFromTheDayTheYearRunsOut();
    void aCollectiveMassIsAsOldAsItsOldestOffering();
    void oneOfferingOneMass_data();
    void oneOfferingOneMass();
    void aCelebrationIsDatedAndNotHandedOver();
};

void TestMesseRegole::readsAnItalianAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("euros") << "10" << qint64(1000);
    QTest::newRow("one decimal") << "10,5" << qint64(1050);
    QTest::newRow("two decimals") << "10,50" << qint64(1050);
    QTest::newRow("sign after") << "10,50 €" << qint64(1050);
    QTest::newRow("sign after, glued") << "10,50€" << qint64(1050);
    QTest::newRow("sign before") << "€ 10,50" << qint64(1050);
    QTest::newRow("thousands") << "1.234,56" << qint64(123456);
    QTest::newRow("thousands, no decimals") << "10.000" << qint64(1000000);
    QTest::newRow("thousands unmarked") << "1234,56" << qint64(123456);
    QTest::newRow("cents only") << "0,05" << qint64(5);
    QTest::newRow("blanks around") << "  7,1  " << qint64(710);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("leading zeros") << "007" << qint64(700);
    // Where a floating-point reading goes a cent wrong.
    QTest::newRow("0,29") << "0,29" << qint64(29);
    QTest::newRow("4,35") << "4,35" << qint64(435);
    QTest::newRow("the largest") << "999.999,99 €" << MesseImporti::massimoCentesimi;
}

void TestMesseRegole::readsAnItalianAmount()
{
    QFETCH(QString, typed);
    QFETCH(qint64, cents);
    const MesseImporti::ImportoLetto read = MesseImporti::leggi(typed);
    QVERIFY2(read.valido(), qPrintable(read.errore));
    QCOMPARE(read.centesimi, std::optional<qint64>(cents));
}

void TestMesseRegole::refusesWhatIsNoAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");
    const QString decimals = QStringLiteral("dopo la virgola vanno uno o due decimali");
    const QString digits = QStringLiteral("scrivere gli euro in cifre");
    QTest::newRow("three decimals") << "10,505" << decimals;
    QTest::newRow("comma alone") << "10," << decimals;
    QTest::newRow("two commas") << "10,5,0" << decimals;
    QTest::newRow("point for comma") << "10.50" << digits;
    QTest::newRow("point, one decimal") << "1.5" << digits;
    QTest::newRow("bad grouping") << "12.34.567" << digits;
    QTest::newRow("group too long") << "1234.567" << digits;
    QTest::newRow("letters") << "dieci" << digits;
    QTest::newRow("blank inside") << "10 ,50" << digits;
    QTest::newRow("sign twice") << "€ 10 €" << digits;
    QTest::newRow("plus") << "+10" << digits;
    QTest::newRow("negative") << "-10"
                              << "non può essere negativa";
    QTest::newRow("sign alone") << "€"
                                << "manca la cifra";
    QTest::newRow("too large") << "1.000.000"
                               << "l'importo più alto accettato è 999.999,99 €";
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0660") << digits;
}

void TestMesseRegole::refusesWhatIsNoAmount()
{
    QFETCH(QString, typed);
    QFETCH(QString, why);
    const MesseImporti::ImportoLetto read = MesseImporti::leggi(typed);
    QVERIFY(!read.valido());
    QVERIFY(!read.centesimi);
    QVERIFY2(read.errore.startsWith(QStringLiteral("L'offerta «") + typed + QStringLiteral("» non è un importo valido: ")),
             qPrintable(read.errore));
    QVERIFY2(read.errore.contains(why), qPrintable(read.errore));
}

void TestMesseRegole::writesTheItalianForm_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << qint64(0) << "0,00 €";
    QTest::newRow("cents") << qint64(5) << "0,05 €";
    QTest::newRow("tens of cents") << qint64(50) << "0,50 €";
    QTest::newRow("euros") << qint64(1000) << "10,00 €";
    QTest::newRow("thousand") << qint64(123456) << "1.234,56 €";
    QTest::newRow("below a thousand") << qint64(99999) << "999,99 €";
    QTest::newRow("million") << qint64(123456789) << "1.234.567,89 €";
    QTest::newRow("negative") << qint64(-300) << "-3,00 €";
    QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << "-92.233.720.368.547.758,08 €";
}

void TestMesseRegole::writesTheItalianForm()
{
    QFETCH(qint64, cents);
    QFETCH(QString, shown);
    QCOMPARE(MesseImporti::testo(cents), shown);
    // What is written is read back as it was, for the amounts an offering holds.
    if (cents >= 0 && cents <= MesseImporti::massimoCentesimi)
        QCOMPARE(MesseImporti::leggi(shown).centesimi, std::optional<qint64>(cents));
}

void TestMesseRegole::aYearOldFromTheDayTheYearRunsOut_data()
{
    QTest::addColumn<QDate>("asked");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("yearOld");
    QTest::newRow("the day before the anniversary") << QDate(2025, 12, 18) << QDate(2026, 12, 17) << false;
    QTest::newRow("the anniversary") << QDate(2025, 12, 18) << QDate(2026, 12, 18) << true;
    QTest::newRow("asked today") << QDate(2026, 12, 18) << QDate(2026, 12, 18) << false;
    QTest::newRow("years ago") << QDate(2020, 1, 1) << QDate(2026, 12, 18) << true;
    QTest::newRow("29 February, on the 28th") << QDate(2024, 2, 29) << QDate(2025, 2, 28) << false;
    QTest::newRow("29 February, on 1 March") << QDate(2024, 2, 29) << QDate(2025, 3, 1) << true;
    QTest::newRow("28 February, on the 29th") << QDate(2027, 2, 28) << QDate(2028, 2, 29) << true;
    QTest::newRow("1 March, on the 29th") << QDate(2027, 3, 1) << QDate(2028, 2, 29) << false;
    QTest::newRow("1 March, on 1 March") << QDate(2027, 3, 1) << QDate(2028, 3, 1) << true;
    QTest::newRow("over new year") << QDate(2025, 12, 31) << QDate(2026, 12, 31) << true;
    QTest::newRow("not known") << QDate() << QDate(2026, 12, 18) << false;
}

void TestMesseRegole::aYearOldFromTheDayTheYearRunsOut()
{
    QFETCH(QDate, asked);
    QFETCH(QDate, today);
    QFETCH(bool, yearOld);
    QCOMPARE(MesseRegole::unAnnoFa(asked, today), yearOld);
    Messa messa{false, false, {}, {}, {Offerta{asked, {}, {}, 1000, false}}};
    QCOMPARE(MesseRegole::daConsegnare(messa, today), yearOld);
    // Celebrated or handed to the Ordinary, it is no longer to be handed.
    messa.celebrata = true;
    QVERIFY(!MesseRegole::daConsegnare(messa, today));
    messa.celebrata = false;
    messa.consegnaOrdinario = today;
    QVERIFY(!MesseRegole::daConsegnare(messa, today));
}

void TestMesseRegole::aCollectiveMassIsAsOldAsItsOldestOffering()
{
    const Messa messa{true,
                      false,
                      {},
                      {},
                      {Offerta{QDate(2026, 12, 1), QStringLiteral("Parrocchiani"), {}, 500, true},
                       Offerta{QDate(2025, 12, 10), QStringLiteral("Luigi Verdi"), {}, 700, true},
                       Offerta{QDate(), QStringLiteral("Maria Gialli"), {}, std::nullopt, true}}};
    QCOMPARE(MesseRegole::primaRichiesta(messa), QDate(2025, 12, 10));
    QVERIFY(MesseRegole::daConsegnare(messa, QDate(2026, 12, 10)));
    QVERIFY(!MesseRegole::daConsegnare(messa, QDate(2026, 12, 9)));
    QCOMPARE(MesseRegole::totaleCentesimi(messa), qint64(1200));
}

void TestMesseRegole::oneOfferingOneMass_data()
{
    QTest::addColumn<bool>("collective");
    QTest::addColumn<QList<bool>>("consents");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("one offering") << false << QList<bool>{false} << "";
    QTest::newRow("two offerings, not collective")
        << false << QList<bool>{true, true} << "Una Messa non collettiva si celebra per una sola offerta: ha invece 2 offerte.";
    QTest::newRow("collective, all consent") << true << QList<bool>{true, true, true} << "";
    QTest::newRow("collective, the Mass's own without consent")
        << true << QList<bool>{false, true} << "Manca il consenso di Offerente 1 alla Messa collettiva";
    QTest::newRow("collective, a further one without consent")
        << true << QList<bool>{true, true, false} << "Manca il consenso di Offerente 3 alla Messa collettiva";
    QTest::newRow("collective of one, with consent") << true << QList<bool>{true} << "";
}

void TestMesseRegole::oneOfferingOneMass()
{
    QFETCH(bool, collective);
    QFETCH(QList<bool>, consents);
    QFETCH(QString, refusal);
    Messa messa;
    messa.collettiva = collective;
    for (qsizetype i = 0; i < consents.size(); ++i)
        messa.offerte << Offerta{QDate(2026, 12, 1), QStringLiteral("Offerente %1").arg(i + 1), {}, 1000, consents[i]};
    const QString error = MesseRegole::errore(messa);
    if (refusal.isEmpty())
        QVERIFY2(error.isEmpty(), qPrintable(error));
    else
        QVERIFY2(error.startsWith(refusal), qPrintable(error));
}

void TestMesseRegole::aCelebrationIsDatedAndNotHandedOver()
{
    Messa messa{false, true, {}, {}, {Offerta{QDate(2026, 12, 1), {}, {}, 1000, false}}};
    QCOMPARE(MesseRegole::errore(messa), QStringLiteral("Manca la data di celebrazione della Messa."));
    messa.celebrazione = QDate(2026, 12, 8);
    QCOMPARE(MesseRegole::errore(messa), QString());
    messa.consegnaOrdinario = QDate(2026, 12, 9);
    QVERIFY(MesseRegole::errore(messa).startsWith(QStringLiteral("Una Messa consegnata all'Ordinario non è celebrata")));
    messa.celebrata = false;
    messa.celebrazione = QDate();
    QCOMPARE(MesseRegole::errore(messa), QString());
}

QTEST_GUILESS_MAIN(TestMesseRegole)
#include "tst_messeregole.moc"
