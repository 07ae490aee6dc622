/*
 * Builds fiscal codes from a person's data and compares existing codes with that data. compute()
 * first asks missing() whether the data suffice, then joins the letters of surname and name, date
 * with sex, and place, and adds the check character. check() goes the other way: it tests the
 * form, reads homonymy letters back as digits, and rebuilds the parts from the person with the
 * same helpers, so both directions follow one set of rules. No state is kept between calls.
 */
#include "CodiceFiscale.h"

#include <array>

namespace CodiceFiscale {

namespace {

// The index is the month less one: A is January, D April, T December.
constexpr QLatin1StringView months("ABCDEHLMPRST");
constexpr QLatin1StringView homonymyLetters("LMNPQRSTUV");
// The positions (from 0) of the digits that homonymy may replace.
constexpr std::array<int, 7> digitPositions{6, 7, 9, 10, 12, 13, 14};

// The values of the characters in the odd positions (first, third, ...), for
// the digits 0-9 and for the letters A-Z; in the even ones a digit counts as
// itself and a letter as its place in the alphabet from 0.
constexpr std::array<int, 10> oddDigits{1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
constexpr std::array<int, 26> oddLetters{1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                         20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

// ASCII A to Z and nothing else, which keeps the index into oddLetters within its 26 places;
// QChar's own isUpper() would let accented capitals through.
bool isCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isVowel(QChar c)
{
    return QStringView(u"AEIOU").contains(c);
}

// Consonants and vowels of the letters, each in their order.
std::pair<QString, QString> split(const QString &text)
{
    QString consonants, vowels;
    for (QChar c : normalised(text))
        (isVowel(c) ? vowels : consonants).append(c);
    return {consonants, vowels};
}

QString threeLetters(const QString &consonants, const QString &vowels)
{
    // "Fo" gives F, O and XXX, cut to FOX; "Rossi" gives RSS. The three X fill up even a text
    // without letters.
    return QString(consonants + vowels + QStringLiteral("XXX")).left(3);
}

bool isCadastralCode(const QString &code)
{
    return code.size() == 4 && isCapital(code[0]) && isDigit(code[1]) && isDigit(code[2]) && isDigit(code[3]);
}

bool knownSex(QChar sex)
{
    return sex == u'M' || sex == u'F';
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A woman born on 5 March 1987 gives 87C45. The date must be valid: month() of an invalid one is 0
// and would index months at -1.
QString dateAndSex(const QDate &date, QChar sex)
{
    return twoDigits(date.year() % 100) + months[date.month() - 1] + twoDigits(date.day() + (sex == u'F' ? 40 : 0));
}

QString upper(const QString &code)
{
    return code.trimmed().toUpper();
}

// The day of a code of the right form, with 40 added for a woman.
int dayAndSex(const QString &plain)
{
    return plain.mid(9, 2).toInt();
}

void compareDateAndSex(const QString &plain, const Person &person, QList<Part> &differing)
{
    const int day = dayAndSex(plain);
    const bool woman = day > 40;
    if (person.birthDate.isValid()) {
        // The code's own sex decides whether 40 is taken off, so a wrong sex is not reported as a
        // wrong date too. The century isn't in the code: 1926 and 2026 both give 26 and compare
        // equal.
        const bool sameDate = plain.mid(6, 2) == twoDigits(person.birthDate.year() % 100)
                              && plain[8] == months[person.birthDate.month() - 1]
                              && day - (woman ? 40 : 0) == person.birthDate.day();
        if (!sameDate)
            differing.append(Part::BirthDate);
    }
    if (knownSex(person.sex) && woman != (person.sex == u'F'))
        differing.append(Part::Sex);
}

} // namespace

QString partName(Part part)
{
    switch (part) {
    case Part::Surname:
        return QStringLiteral("cognome");
    case Part::Name:
        return QStringLiteral("nome");
    case Part::BirthDate:
        return QStringLiteral("data di nascita");
    case Part::Sex:
        return QStringLiteral("sesso");
    case Part::Birthplace:
        return QStringLiteral("luogo di nascita");
    case Part::CheckCharacter:
        return QStringLiteral("carattere di controllo");
    }
    return {};
}

// A letter that has no decomposition into a base letter, like Ø, is dropped as a whole.
QString normalised(const QString &text)
{
    QString letters;
    // Decomposed, an accented letter is its base letter and a combining mark.
    for (QChar c : text.normalized(QString::NormalizationForm_D).toUpper())
        if (isCapital(c))
            letters.append(c);
    return letters;
}

QString surnameLetters(const QString &surname)
{
    const auto [consonants, vowels] = split(surname);
    return threeLetters(consonants, vowels);
}

QString nameLetters(const QString &name)
{
    const auto [consonants, vowels] = split(name);
    // "Gianfranco" has the consonants GNFRNC and gives GFR. With three or fewer, as in "Mario"
    // (MR), the surname's rule applies and gives MRA.
    if (consonants.size() >= 4)
        return QString(consonants[0]) + consonants[2] + consonants[3];
    return threeLetters(consonants, vowels);
}

QChar checkCharacter(QStringView first15)
{
    if (first15.size() != 15)
        return {};
    int sum = 0;
    for (int k = 0; k < 15; ++k) {
        const QChar c = first15[k];
        const bool odd = k % 2 == 0; // the first position counts as odd
        if (isDigit(c))
            sum += odd ? oddDigits[c.unicode() - u'0'] : c.unicode() - u'0';
        else if (isCapital(c))
            sum += odd ? oddLetters[c.unicode() - u'A'] : c.unicode() - u'A';
        else
            return {};
    }
    // A sum of 54 leaves 2, which is C.
    return QChar(u'A' + sum % 26);
}

QString withoutHomonymy(const QString &code)
{
    QString plain = code;
    for (int position : digitPositions) {
        if (position >= plain.size())
            break;
        const qsizetype digit = homonymyLetters.indexOf(plain[position]);
        if (digit >= 0)
            plain[position] = QChar(u'0' + int(digit));
    }
    return plain;
}

bool wellFormed(const QString &code)
{
    if (code.size() != 16)
        return false;
    // Reading the homonymy letters back first lets one digit test serve both forms; the positions
    // that must hold letters aren't touched by it.
    const QString plain = withoutHomonymy(code);
    for (int k : {0, 1, 2, 3, 4, 5, 8, 11, 15})
        if (!isCapital(plain[k]))
            return false;
    for (int k : digitPositions)
        if (!isDigit(plain[k]))
            return false;
    // Day 35 fits neither range and fails. Whether the last letter is the right check character is
    // not tested here; check() does that.
    const int day = dayAndSex(plain);
    return months.contains(plain[8]) && ((day >= 1 && day <= 31) || (day >= 41 && day <= 71));
}

QList<Part> missing(const Person &person)
{
    QList<Part> parts;
    if (normalised(person.surname).isEmpty())
        parts.append(Part::Surname);
    if (normalised(person.name).isEmpty())
        parts.append(Part::Name);
    if (!knownSex(person.sex))
        parts.append(Part::Sex);
    if (!person.birthDate.isValid())
        parts.append(Part::BirthDate);
    if (!isCadastralCode(upper(person.birthplace)))
        parts.append(Part::Birthplace);
    return parts;
}

std::optional<QString> compute(const Person &person)
{
    // Guards what follows: a valid date for the month letter and a four-character place, so that 3
    // + 3 + 5 + 4 make the fifteen characters checkCharacter() needs.
    if (!missing(person).isEmpty())
        return std::nullopt;
    const QString first15 = surnameLetters(person.surname) + nameLetters(person.name)
                            + dateAndSex(person.birthDate, person.sex) + upper(person.birthplace);
    return QString(first15 + checkCharacter(first15));
}

Check check(const QString &code, const Person &person)
{
    const QString written = upper(code);
    Check result;
    // Returning here is what allows the fixed positions below, written[15] among them, to be read
    // without further size tests.
    if (!wellFormed(written)) {
        result.wellFormed = false;
        return result;
    }
    const QString plain = withoutHomonymy(written);
    // Data the person lacks is skipped, not counted as a difference; an empty Person leaves just
    // the check character to compare.
    if (!normalised(person.surname).isEmpty() && plain.left(3) != surnameLetters(person.surname))
        result.differing.append(Part::Surname);
    if (!normalised(person.name).isEmpty() && plain.mid(3, 3) != nameLetters(person.name))
        result.differing.append(Part::Name);
    compareDateAndSex(plain, person, result.differing);
    const QString place = upper(person.birthplace);
    if (isCadastralCode(place) && plain.mid(11, 4) != place)
        result.differing.append(Part::Birthplace);
    // The check character is worked out on the code as written, homonymy
    // letters included.
    result.expectedCheck = checkCharacter(QStringView(written).left(15));
    if (written[15] != result.expectedCheck)
        result.differing.append(Part::CheckCharacter);
    return result;
}

} // namespace CodiceFiscale
