/*
 * Orders, equates and matches text without regard to case. compare, compareUtf8 and sortKey share
 * one collator, so their orders agree; like() does not use it and compares the folded() forms
 * instead.
 */
#include "ItalianText.h"

#include <QCollator>
#include <QLocale>

namespace ItalianText {

namespace {

const QCollator &collator()
{
    static const QCollator instance = [] {
        QCollator c(QLocale(QLocale::Italian, QLocale::Italy));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return instance;
}

bool isAscii(const char *s, int length)
{
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

int compare(QStringView a, QStringView b)
{
    return collator().compare(a, b);
}

int compareUtf8(const char *a, int lengthA, const char *b, int lengthB)
{
    // Identical bytes are equal without decoding. Lengths are in bytes, and pure ASCII reads the
    // same as Latin-1 or UTF-8, so the simpler decoding serves there.
    if (lengthA == lengthB && std::equal(a, a + lengthA, b))
        return 0;
    if (isAscii(a, lengthA) && isAscii(b, lengthB))
        return compare(QString::fromLatin1(a, lengthA), QString::fromLatin1(b, lengthB));
    return compare(QString::fromUtf8(a, lengthA), QString::fromUtf8(b, lengthB));
}

QCollatorSortKey sortKey(const QString &text)
{
    return collator().sortKey(text);
}

QString folded(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool like(QStringView text, QStringView pattern, QChar many, QChar one, QChar escape)
{
    const QString t = folded(text);
    const QString p = folded(pattern);

    // Greedy matching with one back-tracking point (the last 'many' seen):
    // linear in practice and never exponential, whatever the pattern.
    qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            const QChar pc = p[pi];
            // An escaped character that does not match goes straight to the back-tracking below
            // and is never tried as a wildcard. An escape that ends the pattern is handled like an
            // ordinary character.
            if (!escape.isNull() && pc == escape && pi + 1 < p.size()) {
                if (p[pi + 1] == t[ti]) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (pc == many) {
                starP = pi++;
                starT = ti;
                continue;
            } else if (pc == one || pc == t[ti]) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (starP < 0)
            return false;
        // The last 'many' takes one more character and the rest is tried again: with %ab on "aab",
        // b fails at the second a, then ab matches from there.
        pi = starP + 1;
        ti = ++starT;
    }
    // A 'many' left over matches the empty run, so ab% accepts "ab".
    while (pi < p.size() && p[pi] == many)
        ++pi;
    return pi == p.size();
}

} // namespace ItalianText
