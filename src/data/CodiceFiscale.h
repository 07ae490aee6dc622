#pragma once

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The Italian fiscal code of a person, by the rules of DM 23/12/1976 and the
// later instructions: three letters of the surname, three of the name, the
// year (two digits), a letter for the month, the day (plus 40 for a woman),
// the cadastral code of the birthplace (a "Z" code for a foreign state) and a
// check character. When two persons would get the same code, the office
// replaces digits of the later one with letters (homonymy); such a code is as
// valid as the first and reads back to the same data.
namespace CodiceFiscale {

// What the code is computed from; a member left empty (or an invalid date,
// a sex other than 'M' or 'F') is not known.
struct Person
{
    QString surname;
    QString name;
    QChar sex;
    QDate birthDate;
    QString birthplace; // the cadastral code: a letter and three digits, "L219", "Z110"
};

// The parts of a code, in the order they stand in it.
enum class Part {
    Surname,
    Name,
    BirthDate,
    Sex,
    Birthplace,
    CheckCharacter,
};

// The Italian name of a part, as messages write it ("data di nascita").
QString partName(Part part);

// The letters of a surname or name that count: upper case, accents dropped
// ("Nicolò" gives "NICOLO"), anything that is no letter dropped ("D'Amico"
// gives "DAMICO").
QString normalised(const QString &text);
// Consonants, then vowels, then X up to three letters; a name with four
// consonants or more gives its first, third and fourth.
QString surnameLetters(const QString &surname);
QString nameLetters(const QString &name);

// The check character of the first fifteen characters of a code; a null
// character when they are not fifteen digits and capital letters.
QChar checkCharacter(QStringView first15);

// The code with the homonymy letters of positions 7, 8, 10, 11, 13, 14 and 15
// (L M N P Q R S T U V) read back as the digits 0 to 9; other characters stay.
QString withoutHomonymy(const QString &code);

// Sixteen characters of the code's form (letters, digits or homonymy letters
// where they go, a month letter, a day of 1-31 or 41-71), in capitals.
bool wellFormed(const QString &code);

// The data the computation lacks, in the order surname, name, sex, birth date,
// birthplace (a surname or name without letters counts as missing, and so
// does a birthplace that is no cadastral code).
QList<Part> missing(const Person &person);

// The code of the person; nothing when missing() names anything.
std::optional<QString> compute(const Person &person);

// How a code disagrees with the person: the parts whose letters differ from
// those the person's known data give (homonymy letters read back first), and
// the check character when it does not fit the code. Empty when the code
// agrees. Blanks around the code and small letters are not held against it.
struct Check
{
    bool wellFormed = true; // false: nothing else was compared
    QList<Part> differing;
    QChar expectedCheck; // the check character the code's first fifteen give

    bool agrees() const { return wellFormed && differing.isEmpty(); }
};
Check check(const QString &code, const Person &person);

} // namespace CodiceFiscale
