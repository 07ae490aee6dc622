// What a placeholder prints for a value: the Italian forms of dates, numbers
// and yes/no, whatever the machine's locale, and the text formats after them.

#include "Placeholder.h"
#include "ValueFormatter.h"

#include <QtTest>

using Type = ReportDataSet::ColumnType;
// Lets the enum travel inside a QVariant, which addColumn and QFETCH need; it has to stand before
// their first use with this type.
Q_DECLARE_METATYPE(ReportDataSet::ColumnType)

class TestReportFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there.
    void formatsValues_data();
    void formatsValues();
    void readsDatesWithoutTimeZone_data();
    void readsDatesWithoutTimeZone();
};

// Each row gives a raw value, its column type, the formats as they stand after the field name in a
// placeholder, and the text expected. Formats are separated by '|' and work from left to right,
// each on the result of the one before.
void TestReportFormats::formatsValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<ReportDataSet::ColumnType>("type");
    QTest::addColumn<QString>("formats");
    QTest::addColumn<QString>("expected");

    const QString birth = QStringLiteral("1990-05-12 00:00:00");
    // Without a format a time of midnight is dropped, so 1990-05-12 00:00:00 prints as the day
    // alone, while 14:30:05 in the next row is printed after the date.
    QTest::newRow("date as stored") << QVariant(birth) << Type::DateTime << QString() << QStringLiteral("12/05/1990");
    QTest::newRow("date with its time")
        << QVariant(QStringLiteral("2024-03-09 14:30:05")) << Type::DateTime << QString()
        << QStringLiteral("09/03/2024 14:30:05");
    // A real QDateTime must print the same as the stored text for that day.
    QTest::newRow("date from QDateTime")
        << QVariant(QDateTime(QDate(1990, 5, 12), QTime(0, 0))) << Type::DateTime << QString()
        << QStringLiteral("12/05/1990");
    QTest::newRow("month by name") << QVariant(birth) << Type::DateTime << QStringLiteral("date:d MMMM yyyy")
                                   << QStringLiteral("12 maggio 1990");
    QTest::newRow("weekday and month")
        << QVariant(QDate(2024, 3, 9)) << Type::DateTime << QStringLiteral("date:dddd d MMMM yyyy")
        << QStringLiteral("sabato 9 marzo 2024");
    // After a lone d the degree sign is printed only on the first of the month: day 1 gives "1°",
    // day 5 in the next row gives "5".
    QTest::newRow("first of the month with the degree sign")
        << QVariant(QStringLiteral("2024-03-01 00:00:00")) << Type::DateTime << QStringLiteral("date:d° MMMM yyyy")
        << QStringLiteral("1° marzo 2024");
    QTest::newRow("other days without it")
        << QVariant(QStringLiteral("2024-03-05 00:00:00")) << Type::DateTime << QStringLiteral("date:d° MMMM yyyy")
        << QStringLiteral("5 marzo 2024");
    // With dd the sign is ordinary text and stays on every day, here "09°".
    QTest::newRow("the sign only after a lone day")
        << QVariant(QDate(2024, 3, 9)) << Type::DateTime << QStringLiteral("date:dd° MMMM")
        << QStringLiteral("09° marzo");
    // Day 10 loses the sign after the unquoted d, but the quoted part is copied literally: neither
    // its d becomes a number nor its sign goes away.
    QTest::newRow("quoted text kept as written")
        << QVariant(QDate(2024, 3, 10)) << Type::DateTime << QStringLiteral("date:d° MMMM yyyy 'd°'")
        << QStringLiteral("10 marzo 2024 d°");
    // The date format looks at the value, not at the column type: text that reads as a stored date
    // is formatted in a Text column too.
    QTest::newRow("date format on a text column")
        << QVariant(birth) << Type::Text << QStringLiteral("date:d/M/yy") << QStringLiteral("12/5/90");
    // Text that cannot be read as a date passes through unchanged instead of becoming empty.
    QTest::newRow("date format on what is not a date")
        << QVariant(QStringLiteral("ignota")) << Type::DateTime << QStringLiteral("date:d MMMM yyyy")
        << QStringLiteral("ignota");
    QTest::newRow("upper case keeps accents")
        << QVariant(QStringLiteral("Niccolò d'Aragona")) << Type::Text << QStringLiteral("upper")
        << QStringLiteral("NICCOLÒ D'ARAGONA");
    // Order matters: upper works on "12 maggio 1990", the result of the date format, and not on
    // the stored text.
    QTest::newRow("date then upper case")
        << QVariant(birth) << Type::DateTime << QStringLiteral("date:d MMMM yyyy|upper")
        << QStringLiteral("12 MAGGIO 1990");
    // A null value and an empty text count alike as nothing to print, and both take the default.
    QTest::newRow("null takes the default")
        << QVariant() << Type::Text << QStringLiteral("default:..........") << QStringLiteral("..........");
    QTest::newRow("empty text takes the default")
        << QVariant(QString()) << Type::Text << QStringLiteral("default:—") << QStringLiteral("—");
    // The date format has to leave a null empty, so that the default after it still finds nothing
    // and steps in.
    QTest::newRow("null date takes the default")
        << QVariant() << Type::DateTime << QStringLiteral("date:d MMMM yyyy|default:....") << QStringLiteral("....");
    QTest::newRow("value keeps it") << QVariant(QStringLiteral("Rossi")) << Type::Text
                                    << QStringLiteral("default:....") << QStringLiteral("Rossi");
    // Yes arrives both as -1 and as true; both have to print the yes text.
    QTest::newRow("yes stored as -1") << QVariant(-1) << Type::YesNo << QString() << QStringLiteral("Sì");
    QTest::newRow("no stored as 0") << QVariant(0) << Type::YesNo << QString() << QStringLiteral("No");
    QTest::newRow("yes/no texts") << QVariant(true) << Type::YesNo << QStringLiteral("yesno:presente/assente")
                                  << QStringLiteral("presente");
    QTest::newRow("integer") << QVariant(2024) << Type::Integer << QString() << QStringLiteral("2024");
    // Without a format 1234.5 gets a decimal comma but no thousands separator; number:2 in the
    // next row adds the point and pads to two decimals, "1.234,50".
    QTest::newRow("real with a comma") << QVariant(1234.5) << Type::Real << QString() << QStringLiteral("1234,5");
    QTest::newRow("fixed decimals") << QVariant(1234.5) << Type::Real << QStringLiteral("number:2")
                                    << QStringLiteral("1.234,50");
    // The hexadecimal escape ends at the P, which is no hexadecimal digit, so the array holds one
    // byte 0x89 followed by the letters PNG.
    QTest::newRow("bytes print nothing") << QVariant(QByteArray("\x89PNG")) << Type::Bytes << QString() << QString();
    // Entries are separated by ';' and the key '*' catches what no other key matches: "F" finds
    // F=a and prints "a".
    QTest::newRow("map by sex") << QVariant(QStringLiteral("F")) << Type::Text
                                << QStringLiteral("map:M=o;F=a;*=o/a") << QStringLiteral("a");
    QTest::newRow("map ignores case") << QVariant(QStringLiteral("m")) << Type::Text
                                      << QStringLiteral("map:M=o;F=a;*=o/a") << QStringLiteral("o");
    // A null matches neither M nor F and takes the '*' entry, so a map can give text to a missing
    // value.
    QTest::newRow("map falls back") << QVariant() << Type::Text << QStringLiteral("map:M=o;F=a;*=o/a")
                                    << QStringLiteral("o/a");
    QTest::newRow("map without fallback keeps the value")
        << QVariant(QStringLiteral("X")) << Type::Text << QStringLiteral("map:M=o;F=a") << QStringLiteral("X");
    // The argument of prefix is kept with its leading space, so "MI" becomes " (MI)" and can
    // follow another word directly.
    QTest::newRow("prefix and suffix around a value")
        << QVariant(QStringLiteral("MI")) << Type::Text << QStringLiteral("prefix: (|suffix:)")
        << QStringLiteral(" (MI)");
    // With nothing to wrap, neither part is printed, which avoids a stray pair of brackets.
    QTest::newRow("prefix and suffix skip an empty value")
        << QVariant() << Type::Text << QStringLiteral("prefix: (|suffix:)") << QString();

    // The article before a date: elided before the days read with a vowel.
    const QString article = QStringLiteral("date:d° MMMM yyyy|article");
    // The article follows the number as it is spoken: 8 and 11 begin with a vowel and take "l'",
    // while 18, although written with an 8, takes "il" as 1 does.
    QTest::newRow("l'8") << QVariant(QStringLiteral("2024-03-08 00:00:00")) << Type::DateTime << article
                         << QStringLiteral("l'8 marzo 2024");
    QTest::newRow("l'11") << QVariant(QStringLiteral("2023-10-11 00:00:00")) << Type::DateTime << article
                          << QStringLiteral("l'11 ottobre 2023");
    QTest::newRow("il 1°") << QVariant(QStringLiteral("2024-03-01 00:00:00")) << Type::DateTime << article
                           << QStringLiteral("il 1° marzo 2024");
    QTest::newRow("il 18") << QVariant(QStringLiteral("2024-03-18 00:00:00")) << Type::DateTime << article
                           << QStringLiteral("il 18 marzo 2024");
    // The argument chooses a preposition joined to the article, which is elided by the same rule:
    // "del" becomes "dell'" before 8, and "al" stays whole before 5.
    QTest::newRow("dell'8") << QVariant(QStringLiteral("2024-03-08 00:00:00")) << Type::DateTime
                            << QStringLiteral("date:d MMMM|article:del") << QStringLiteral("dell'8 marzo");
    QTest::newRow("al 5") << QVariant(QStringLiteral("2024-03-05 00:00:00")) << Type::DateTime
                          << QStringLiteral("date:d MMMM|article:al") << QStringLiteral("al 5 marzo");
    // The + binds tighter than <<, so the longer format is a single cell of the row. The missing
    // date gets no article, so the "il" printed comes from the default alone.
    QTest::newRow("no date, no article") << QVariant() << Type::DateTime << article + QStringLiteral("|default:il ......")
                                         << QStringLiteral("il ......");

    // A place with its preposition; the argument stands for the province's value.
    QTest::newRow("municipality") << QVariant(QStringLiteral("Torino")) << Type::Text << QStringLiteral("place:TO")
                                  << QStringLiteral("a Torino (TO)");
    // The preposition gains a d before a name beginning with A, giving "ad Ancona" against "a
    // Torino".
    QTest::newRow("municipality beginning with a")
        << QVariant(QStringLiteral("Ancona")) << Type::Text << QStringLiteral("place:AN") << QStringLiteral("ad Ancona (AN)");
    // EE marks a place abroad: a bare name is taken as a state, with "in" and no province in
    // brackets. In the next row a name that already carries its state in brackets is a city and
    // takes "a".
    QTest::newRow("foreign state") << QVariant(QStringLiteral("Argentina")) << Type::Text << QStringLiteral("place:EE")
                                   << QStringLiteral("in Argentina");
    QTest::newRow("city abroad as the register has it") << QVariant(QStringLiteral("Madrid (Spagna)")) << Type::Text
                                                        << QStringLiteral("place:EE") << QStringLiteral("a Madrid (Spagna)");
    QTest::newRow("no place") << QVariant() << Type::Text << QStringLiteral("place:TO|default:a .....")
                              << QStringLiteral("a .....");

    // Both endings, in the form of the person's sex.
    QTest::newRow("impiegata") << QVariant(QStringLiteral("Impiegato/a")) << Type::Text << QStringLiteral("sex:F|lower")
                               << QStringLiteral("impiegata");
    QTest::newRow("impiegato") << QVariant(QStringLiteral("Impiegato/a")) << Type::Text << QStringLiteral("sex:M")
                               << QStringLiteral("Impiegato");
    // The letter for the sex is accepted in lower case too.
    QTest::newRow("vedova") << QVariant(QStringLiteral("Vedovo/a")) << Type::Text << QStringLiteral("sex:f")
                            << QStringLiteral("Vedova");
    // Here the ending is added to the whole word, "Studente" plus "ssa", so replacing the last
    // letter every time would give a wrong word.
    QTest::newRow("studentessa") << QVariant(QStringLiteral("Studente/ssa")) << Type::Text << QStringLiteral("sex:F")
                                 << QStringLiteral("Studentessa");
    // When whole words stand on both sides of the slash, the second one is taken as it is.
    QTest::newRow("nubile") << QVariant(QStringLiteral("celibe/nubile")) << Type::Text << QStringLiteral("sex:F")
                            << QStringLiteral("nubile");
    // Any letter not known as a sex leaves the text whole, slash included.
    QTest::newRow("sex unknown keeps both") << QVariant(QStringLiteral("Impiegato/a")) << Type::Text << QStringLiteral("sex:X")
                                            << QStringLiteral("Impiegato/a");
}

// Sends each row through the placeholder parser before formatting, so the rows check how the
// formats are written as well as what they print.
void TestReportFormats::formatsValues()
{
    QFETCH(QVariant, value);
    QFETCH(ReportDataSet::ColumnType, type);
    QFETCH(QString, formats);
    QFETCH(QString, expected);
    Placeholder placeholder;
    QString error;
    // Without formats the '|' is left out too, so the parser gets a bare field name.
    const QString inner = formats.isEmpty() ? QStringLiteral("Campo") : QStringLiteral("Campo|") + formats;
    QVERIFY2(Placeholder::parse(inner, &placeholder, &error), qPrintable(error));
    QCOMPARE(ValueFormatter::format(value, type, placeholder.formats), expected);
}

// The rows with valid set to false carry a null date and time only to fill the columns; the test
// does not compare them.
void TestReportFormats::readsDatesWithoutTimeZone_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    // Midnight of a day when Italy moved its clocks at midnight: read as written.
    QTest::newRow("stored text") << QVariant(QStringLiteral("1966-05-22 00:00:00")) << true << QDate(1966, 5, 22)
                                 << QTime(0, 0);
    // A date without a time is read as midnight of that day.
    QTest::newRow("date only") << QVariant(QStringLiteral("2001-12-31")) << true << QDate(2001, 12, 31) << QTime(0, 0);
    QTest::newRow("with time") << QVariant(QStringLiteral("2001-12-31 23:59:58")) << true << QDate(2001, 12, 31)
                               << QTime(23, 59, 58);
    // 30 February is refused rather than carried over into March.
    QTest::newRow("impossible day") << QVariant(QStringLiteral("2001-02-30 00:00:00")) << false << QDate() << QTime();
    // Only the year-first form is read; day/month/year is how dates are printed, not how they are
    // stored.
    QTest::newRow("Italian form is not storage") << QVariant(QStringLiteral("31/12/2001")) << false << QDate()
                                                  << QTime();
}

void TestReportFormats::readsDatesWithoutTimeZone()
{
    QFETCH(QVariant, value);
    QFETCH(bool, valid);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QDate readDate;
    QTime readTime;
    QCOMPARE(ValueFormatter::readDateTime(value, &readDate, &readTime), valid);
    // After a refusal only the returned false is checked; what the two outputs hold then is not
    // part of the test.
    if (valid) {
        QCOMPARE(readDate, date);
        QCOMPARE(readTime, time);
    }
}

// Supplies main() for this one class. The moc file is included after it because the class with
// Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestReportFormats)
#include "tst_reportformats.moc"
