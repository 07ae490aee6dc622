// The fiscal code: the letters of surname and name, the date and sex, the
// birthplace, the check character, homonymy letters, and how a code that
// disagrees with the person is told apart. The expected codes were worked out
// by hand from the published tables.

#include "CodiceFiscale.h"

#include <QtTest>

using namespace CodiceFiscale;

// Lets a Person be a column of test data. The macro has to stand outside any namespace and needs
// the full name of the type, even with the using directive above.
Q_DECLARE_METATYPE(CodiceFiscale::Person)

namespace {

// Surname and name are read as UTF-8 because some rows have accents, such as Nicolò and Müller.
// Nothing is checked here, so a row may pass a sex of 'X', a null date or an empty place on
// purpose.
Person person(const char *surname, const char *name, char sex, const QDate &born, const char *place)
{
    return {QString::fromUtf8(surname), QString::fromUtf8(name), QChar::fromLatin1(sex), born, QString::fromLatin1(place)};
}

// Rossi Mario, born in Rome on 1 January 1980.
Person mario()
{
    return person("Rossi", "Mario", 'M', QDate(1980, 1, 1), "H501");
}

// Turns the parts into the names that partName gives them, in the same order, so that a failed
// comparison shows words such as "cognome" instead of numbers.
QStringList names(const QList<Part> &parts)
{
    QStringList shown;
    for (Part part : parts)
        shown.append(partName(part));
    return shown;
}

} // namespace

// Needs no archive and no application object: each test takes its values from its own table of
// rows.
class TestCodiceFiscale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalisedLetters_data();
    void normalisedLetters();
    void computed_data();
    void computed();
    void homonymyReadBack_data();
    void homonymyReadBack();
    void checked_data();
    void checked();
    void malformed_data();
    void malformed();
    void missingData_data();
    void missingData();
};

void TestCodiceFiscale::normalisedLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");

    QTest::newRow("an apostrophe") << "D'Amico" << "DAMICO" << "DMC" << "DMC";
    // The accented letter becomes its plain one and is not dropped; the apostrophe above and the
    // blank below simply disappear.
    QTest::newRow("an accent") << "Nicolò" << "NICOLO" << "NCL" << "NCL";
    QTest::newRow("a blank") << "De Luca" << "DELUCA" << "DLC" << "DLC";
    // MULLER has the consonants M, L, L, R. The surname takes the first three, MLL; the name,
    // having four, takes the 1st, 3rd and 4th, MLR.
    QTest::newRow("small letters and an umlaut") << "müller" << "MULLER" << "MLL" << "MLR";
    QTest::newRow("three consonants") << "Marco" << "MARCO" << "MRC" << "MRC";
    // The consonants are G, N, F, R, N, C: GNF for the surname, and G, F, R for the name.
    QTest::newRow("four consonants: the name takes 1st, 3rd, 4th") << "Gianfranco" << "GIANFRANCO" << "GNF" << "GFR";
    QTest::newRow("four consonants, a doubled one") << "Giovanna" << "GIOVANNA" << "GVN" << "GNN";
    // With fewer than three consonants the vowels follow them, whatever their place in the word:
    // D, R, then A.
    QTest::newRow("two consonants, then vowels") << "Dario" << "DARIO" << "DRA" << "DRA";
    QTest::newRow("two letters: X after them") << "Fo" << "FO" << "FOX" << "FOX";
    QTest::newRow("one vowel") << "O" << "O" << "OXX" << "OXX";
    // Hyphen, blank and digit are dropped and the two names are read as one word. R, S, S, B then
    // gives RSS as a surname and RSB as a name.
    QTest::newRow("a hyphen and digits") << "Rossi-Bianchi 2" << "ROSSIBIANCHI" << "RSS" << "RSB";
}

void TestCodiceFiscale::normalisedLetters()
{
    QFETCH(QString, text);
    QFETCH(QString, letters);
    QFETCH(QString, surname);
    QFETCH(QString, name);
    // Each text goes through both rules, so a row shows where they part: only from four consonants
    // on.
    QCOMPARE(normalised(text), letters);
    QCOMPARE(surnameLetters(text), surname);
    QCOMPARE(nameLetters(text), name);
}

void TestCodiceFiscale::computed_data()
{
    QTest::addColumn<Person>("person");
    QTest::addColumn<QString>("code");

    QTest::newRow("a man born in Rome") << mario() << "RSSMRA80A01H501U";
    // A woman's day is raised by 40: 31 + 40 = 71.
    QTest::newRow("a woman born on the 31st: day 71")
        << person("Bianchi", "Anna", 'F', QDate(1985, 12, 31), "F205") << "BNCNNA85T71F205P";
    QTest::newRow("a name of three consonants")
        << person("Verdi", "Marco", 'M', QDate(1970, 3, 15), "L219") << "VRDMRC70C15L219A";
    QTest::newRow("a name of four consonants or more")
        << person("Esposito", "Gianfranco", 'M', QDate(1962, 8, 7), "F839") << "SPSGFR62M07F839T";
    QTest::newRow("a surname of two letters")
        << person("Fo", "Dario", 'M', QDate(1926, 3, 24), "H501") << "FOXDRA26C24H501G";
    QTest::newRow("an apostrophe in the surname")
        << person("D'Amico", "Luca", 'M', QDate(1980, 5, 3), "L219") << "DMCLCU80E03L219D";
    QTest::newRow("an accent in the surname, a woman")
        << person("Nicolò", "Giovanna", 'F', QDate(1990, 1, 12), "G273") << "NCLGNN90A52G273S";
    QTest::newRow("born abroad: the state's Z code")
        << person("Müller", "Hans", 'M', QDate(1975, 6, 21), "Z112") << "MLLHNS75H21Z112U";
    // The same person as in the third row with "l219" for the place: the code must come out the
    // same.
    QTest::newRow("a cadastral code in small letters")
        << person("Verdi", "Marco", 'M', QDate(1970, 3, 15), "l219") << "VRDMRC70C15L219A";
}

void TestCodiceFiscale::computed()
{
    QFETCH(Person, person);
    QFETCH(QString, code);
    // When compute gives no code the comparison is made with an empty text, so the test fails
    // there and shows the expected code.
    QCOMPARE(compute(person).value_or(QString()), code);
    // The sixteenth character is worked out from the first fifteen. The code is then checked
    // against the same person, so computing and checking cannot drift apart.
    QCOMPARE(checkCharacter(QStringView(code).left(15)), code[15]);
    QVERIFY(wellFormed(code));
    QVERIFY(check(code, person).agrees());
}

// The digits are replaced starting from the last. The seven are the year, the day and the three of
// the birthplace: 80, 01 and 501 become UL, LM and RLM.
void TestCodiceFiscale::homonymyReadBack_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("plain");

    // Rossi Mario's code with its last digit, its last two, and all seven
    // replaced; each with its own check character.
    QTest::newRow("the last digit") << "RSSMRA80A01H50MM" << "RSSMRA80A01H501M";
    QTest::newRow("the last two") << "RSSMRA80A01H5LMX" << "RSSMRA80A01H501X";
    QTest::newRow("all seven") << "RSSMRAULALMHRLMD" << "RSSMRA80A01H501D";
}

void TestCodiceFiscale::homonymyReadBack()
{
    QFETCH(QString, code);
    QFETCH(QString, plain);
    // Only the digits are put back. The last character stays as it was, so the plain form ends in
    // M, X or D and not in the U of Mario's own code.
    QCOMPARE(withoutHomonymy(code), plain);
    // The check character is worked out on the letters as they stand, before the digits are put
    // back.
    QCOMPARE(checkCharacter(QStringView(code).left(15)), code[15]);
    QVERIFY(wellFormed(code));
    const Check result = check(code, mario());
    // On failure the message names the parts that were found to differ.
    QVERIFY2(result.agrees(), qPrintable(names(result.differing).join(u',')));
}

void TestCodiceFiscale::checked_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<Person>("person");
    QTest::addColumn<QStringList>("differing");
    QTest::addColumn<QString>("expectedCheck");

    // check takes off the blanks at the ends and raises the letters itself; a blank inside is
    // another matter, as malformed_data shows.
    QTest::newRow("typed in small letters, with blanks") << " rssmra80a01h501u " << mario() << QStringList{} << "U";
    QTest::newRow("another surname") << "RSSMRA80A01H501U" << person("Rizzi", "Mario", 'M', QDate(1980, 1, 1), "H501")
                                     << QStringList{"cognome"} << "U";
    QTest::newRow("another day") << "RSSMRA80A01H501U" << person("Rossi", "Mario", 'M', QDate(1980, 1, 2), "H501")
                                 << QStringList{"data di nascita"} << "U";
    QTest::newRow("another month") << "RSSMRA80A01H501U" << person("Rossi", "Mario", 'M', QDate(1980, 2, 1), "H501")
                                   << QStringList{"data di nascita"} << "U";
    // The code holds only the last two digits of the year, so 1880 and 1980 cannot be told apart.
    QTest::newRow("another century, the same two digits")
        << "RSSMRA80A01H501U" << person("Rossi", "Mario", 'M', QDate(1880, 1, 1), "H501") << QStringList{} << "U";
    // Maria gives MRA like Mario, so the name agrees. The day 01 is right for the date but lacks
    // the 40 of a woman: only the sex is reported, not the date.
    QTest::newRow("a woman with a man's day") << "RSSMRA80A01H501U" << person("Rossi", "Maria", 'F', QDate(1980, 1, 1), "H501")
                                              << QStringList{"sesso"} << "U";
    QTest::newRow("another birthplace") << "RSSMRA80A01H501U" << person("Rossi", "Mario", 'M', QDate(1980, 1, 1), "L219")
                                        << QStringList{"luogo di nascita"} << "U";
    QTest::newRow("a wrong check character") << "RSSMRA80A01H501X" << mario() << QStringList{"carattere di controllo"} << "U";
    // The character expected is M, for the code with its homonymy letter, and not the U that
    // belongs to the code with plain digits.
    QTest::newRow("homonymy letters with a wrong check character")
        << "RSSMRA80A01H50MU" << mario() << QStringList{"carattere di controllo"} << "M";
    QTest::newRow("several parts, in the code's order")
        << "RSSMRA80A01H501U" << person("Verdi", "Carla", 'F', QDate(1980, 1, 1), "H501")
        << QStringList{"cognome", "nome", "sesso"} << "U";
    // An empty person differs in nothing, but the check character is still worked out, as it
    // depends on the code alone.
    QTest::newRow("unknown data are not compared") << "RSSMRA80A01H501U" << Person{} << QStringList{} << "U";
    // Day 71 is read as 31 for a woman: the date agrees and the sex alone differs.
    QTest::newRow("a woman's day for a man") << "BNCNNA85T71F205P" << person("Bianchi", "Anna", 'M', QDate(1985, 12, 31), "F205")
                                             << QStringList{"sesso"} << "P";
}

void TestCodiceFiscale::checked()
{
    QFETCH(QString, code);
    QFETCH(Person, person);
    QFETCH(QStringList, differing);
    QFETCH(QString, expectedCheck);
    const Check result = check(code, person);
    QVERIFY(result.wellFormed);
    QCOMPARE(names(result.differing), differing);
    QCOMPARE(QString(result.expectedCheck), expectedCheck);
    // agrees has to be true exactly when no part differs.
    QCOMPARE(result.agrees(), differing.isEmpty());
}

void TestCodiceFiscale::malformed_data()
{
    QTest::addColumn<QString>("code");

    QTest::newRow("empty") << "";
    QTest::newRow("fifteen characters") << "RSSMRA80A01H501";
    QTest::newRow("seventeen characters") << "RSSMRA80A01H501UU";
    QTest::newRow("a digit among the surname's letters") << "R5SMRA80A01H501U";
    // The year may hold letters in place of its digits, but A stands for no digit.
    QTest::newRow("a letter for the year that no homonymy uses") << "RSSMRAA0A01H501U";
    QTest::newRow("no month letter") << "RSSMRA80F01H501U";
    // A day is valid up to 31, or up to 71 with the 40 added for a woman. 32, 40 and 72 lie just
    // outside these ranges.
    QTest::newRow("day 32") << "RSSMRA80A32H501U";
    QTest::newRow("day 40") << "RSSMRA80A40H501U";
    QTest::newRow("day 72") << "RSSMRA80A72H501U";
    QTest::newRow("a digit for the birthplace's letter") << "RSSMRA80A011501U";
    // Sixteen characters with the blank, so the length is right and the code has to be refused for
    // what it holds.
    QTest::newRow("a blank inside") << "RSSMRA80A01 H501";
}

void TestCodiceFiscale::malformed()
{
    QFETCH(QString, code);
    QVERIFY(!wellFormed(code));
    const Check result = check(code, mario());
    QVERIFY(!result.wellFormed);
    // A malformed code must not pass for one that agrees, even if no differing part is listed.
    QVERIFY(!result.agrees());
}

void TestCodiceFiscale::missingData_data()
{
    QTest::addColumn<Person>("person");
    QTest::addColumn<QStringList>("missing");

    QTest::newRow("nothing") << mario() << QStringList{};
    // The parts come in this order: surname, name, sex, date, birthplace.
    QTest::newRow("everything") << Person{} << QStringList{"cognome", "nome", "sesso", "data di nascita", "luogo di nascita"};
    QTest::newRow("date and birthplace") << person("Rossi", "Mario", 'M', QDate(), "")
                                         << QStringList{"data di nascita", "luogo di nascita"};
    // The surname is not empty, but no letter is left once the apostrophe, blank and hyphen are
    // dropped, so it counts as missing. So does a sex other than M or F.
    QTest::newRow("a surname without letters, a sex that is neither")
        << person("' -", "Mario", 'X', QDate(1980, 1, 1), "H501") << QStringList{"cognome", "sesso"};
    // H50 has two digits after its letter instead of three.
    QTest::newRow("a birthplace that is no cadastral code")
        << person("Rossi", "Mario", 'M', QDate(1980, 1, 1), "H50") << QStringList{"luogo di nascita"};
}

void TestCodiceFiscale::missingData()
{
    QFETCH(Person, person);
    QFETCH(QStringList, missing);
    // The full name is needed because the local variable fetched above hides the function.
    QCOMPARE(names(CodiceFiscale::missing(person)), missing);
    // compute gives a code exactly when nothing is missing, never a partial one.
    QCOMPARE(compute(person).has_value(), missing.isEmpty());
}

// No application object is made, so code tested here must not rely on one.
QTEST_APPLESS_MAIN(TestCodiceFiscale)
#include "tst_codicefiscale.moc"
