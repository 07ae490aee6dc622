#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <QStringView>

// Text comparison as an Italian reader expects it and as the archive's engine
// compares: case is ignored, accents count ('È' equals 'è' but not 'e'), and
// accented letters sort beside their base letter ('Èrica' next to 'Erica').
// The engine's collation, its like() and the dataset's filters and sorts all use
// these functions, so a list and a query never disagree.
namespace ItalianText {

// <0, 0, >0 as a sorts before, equal to, or after b.
int compare(QStringView a, QStringView b);
int compareUtf8(const char *a, int lengthA, const char *b, int lengthB);

// A key that compares as compare() does, computed once; for sorting many rows.
QCollatorSortKey sortKey(const QString &text);

// The form in which two texts that compare equal are equal code point by code point
// (canonical composition, then case folding).
QString folded(QStringView text);

// SQL-style pattern match, ignoring case like compare(): 'many' stands for any run
// of characters, 'one' for exactly one; 'escape' (when not null) makes the next
// pattern character literal.
bool like(QStringView text, QStringView pattern, QChar many = u'%', QChar one = u'_', QChar escape = QChar());

} // namespace ItalianText
