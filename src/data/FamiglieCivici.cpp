/*
 * Cuts a written address into street and house number, and derives two text keys: one that is
 * equal for the same house, one that sorts house numbers. divisoIndirizzo() works on the words
 * from the end backwards, and chiaveIndirizzo() builds its key from the two parts it returns.
 * ordineCivico() takes a number that is already split off. Its result is stored in
 * Famiglie.OrdineCivico, so after a change to its format the stored keys are stale until
 * aggiornaOrdineCivico() has run.
 */
#include "FamiglieCivici.h"

#include "ItalianText.h"

#include <QRegularExpression>
#include <QVector>

namespace FamiglieDati {

namespace {

// The start is an offset into the searched text, which lets the split cut the original with its
// own blanks and commas.
struct Word
{
    QString text;
    qsizetype start;
};

QVector<Word> words(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[^\\s,]+"));
    QVector<Word> out;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(), m.capturedStart()});
    }
    return out;
}

// Makes spellings comparable: "10/A" and "10 a" both become "10a".
QString lettersAndDigits(const QString &text)
{
    QString out;
    for (const QChar c : ItalianText::folded(text))
        if (c.isLetterOrNumber())
            out.append(c);
    return out;
}

// A "n.", "nr.", "n°" written before the number, glued to it or not.
const QRegularExpression &numberPrefix()
{
    // The lookahead demands a digit after the prefix and leaves it in place: "n.5" becomes "5",
    // while "nord" is untouched.
    static const QRegularExpression prefix(QStringLiteral("^(n|nr|num)[.°º]*\\s*(?=\\d)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return prefix;
}

bool startsNumber(const QString &word)
{
    const QString w = QString(word).remove(numberPrefix());
    return !w.isEmpty() && w.front().isDigit();
}

// What may follow the number: a letter, bis or ter, "/A", a second number, "int. 3".
bool followsNumber(const QString &word)
{
    static const QStringList words{QStringLiteral("bis"),       QStringLiteral("ter"),  QStringLiteral("quater"),
                                   QStringLiteral("quinquies"), QStringLiteral("int"),  QStringLiteral("interno"),
                                   QStringLiteral("sc"),        QStringLiteral("scala")};
    const QString w = lettersAndDigits(word);
    // Deliberately broad: the "G." of "Via G. 5" passes as a letter too. That does no harm,
    // because divisoIndirizzo() opens the number at a word that starts with a digit.
    return word.startsWith(u'/') || word.startsWith(u'-') || (w.size() == 1 && w.front().isLetter())
           || (!w.isEmpty() && w.front().isDigit()) || words.contains(w);
}

bool isNumberWord(const QString &word)
{
    const QString w = lettersAndDigits(word);
    return w == QLatin1String("n") || w == QLatin1String("nr") || w == QLatin1String("num");
}

bool withoutNumber(const QString &text)
{
    const QString w = lettersAndDigits(text);
    return w == QLatin1String("sn") || w == QLatin1String("snc");
}

// Blanks and commas before the cut are dropped in turn, so "Via Roma ," gives "Via Roma".
QString street(const QString &text, qsizetype end)
{
    QString s = text.left(end).trimmed();
    while (s.endsWith(u','))
        s = s.chopped(1).trimmed();
    return s;
}

// Nine digits with leading zeros make text order follow number order: 000000002 comes before
// 000000010. Larger values are capped to keep the width.
QString padded(qint64 n)
{
    return QStringLiteral("%1").arg(std::min<qint64>(n, 999999999), 9, 10, QLatin1Char('0'));
}

} // namespace

IndirizzoDiviso divisoIndirizzo(const QString &indirizzo)
{
    const QString text = indirizzo.trimmed();
    const QVector<Word> w = words(text);
    const qsizetype n = w.size();
    // "s.n." or "s. n." at the end.
    for (qsizetype k = std::max<qsizetype>(1, n - 2); k < n; ++k)
        if (withoutNumber(text.mid(w[k].start)))
            return {street(text, w[k].start), text.mid(w[k].start)};
    // Walks back over the words that can belong to a number and never takes the first word, which
    // stays with the street. "Via XX Settembre 12 bis" stops at "Settembre"; "Via 4 Novembre"
    // stops at once, and its 4 stays in the street.
    qsizetype run = n;
    while (run - 1 >= 1 && (followsNumber(w[run - 1].text) || startsNumber(w[run - 1].text)))
        --run;
    // The first word of the run that starts with a digit opens the number, and all after it
    // belongs to it: "Via Roma 5 int. 3" gives "5 int. 3".
    for (qsizetype k = run; k < n; ++k) {
        if (!startsNumber(w[k].text))
            continue;
        // A separate "n." or "nr." before the number goes with neither part.
        const qsizetype end = (k >= 2 && isNumberWord(w[k - 1].text)) ? w[k - 1].start : w[k].start;
        return {street(text, end), text.mid(w[k].start).remove(numberPrefix())};
    }
    return {text, QString()};
}

QString chiaveIndirizzo(const QString &indirizzo)
{
    // The order matters, since the first match wins: a bare "v" tried before "v.le" would match
    // its "v." and turn it into "via le".
    static const QList<std::pair<QRegularExpression, QString>> kinds = [] {
        QList<std::pair<QRegularExpression, QString>> k;
        const auto add = [&](const char *pattern, const char *word) {
            k.append({QRegularExpression(QStringLiteral("^(%1)\\b\\.?").arg(QLatin1String(pattern)),
                                         QRegularExpression::UseUnicodePropertiesOption),
                      QString::fromUtf8(word)});
        };
        add("v\\.?\\s*le|vle", "viale");
        add("p\\.?\\s*le|ple", "piazzale");
        add("p\\.?\\s*zza|p\\.?\\s*za|pzza|pza", "piazza");
        add("c\\.?\\s*so|cso", "corso");
        add("l\\.?\\s*go|lgo", "largo");
        add("loc", "località");
        add("str", "strada");
        add("v", "via");
        return k;
    }();
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const IndirizzoDiviso parts = divisoIndirizzo(indirizzo);
    QString via = ItalianText::folded(parts.via);
    for (const auto &[pattern, word] : kinds) {
        if (via.contains(pattern)) {
            via.replace(pattern, word + u' ');
            break;
        }
    }
    via = via.replace(separators, QStringLiteral(" ")).trimmed();
    const QString civico = withoutNumber(parts.civico) ? QString() : lettersAndDigits(parts.civico);
    // Neither part can contain '|' by now, so a key that begins with it means an address without a
    // street; gruppi() relies on this. "V.le Roma 10/A" gives "viale roma|10a".
    return via + u'|' + civico;
}

// The key is '0', the number in nine digits, then a suffix: '0' for nothing more, '1' and a
// nine-digit rank, or '2' and the remaining text. "10/A" gives 0000000010 followed by 1000000001.
// "12 B" and "12 bis" both rank 2 and get the same key.
QString ordineCivico(const QString &civico)
{
    static const QRegularExpression leading(QStringLiteral("^(\\d+)(.*)$"));
    const QString text = ItalianText::folded(civico.trimmed()).remove(numberPrefix());
    const auto m = leading.match(text);
    // The leading '9' puts what has no number after all the keys that start with '0'; an empty
    // number gives "9", so the key is never empty.
    if (!m.hasMatch())
        return u'9' + lettersAndDigits(text);
    const QString rest = lettersAndDigits(m.captured(2));
    static const QStringList ordinals{QStringLiteral("bis"), QStringLiteral("ter"), QStringLiteral("quater"),
                                      QStringLiteral("quinquies")};
    QString suffix;
    bool allDigits = !rest.isEmpty();
    for (const QChar c : rest)
        allDigits = allDigits && c.isDigit();
    if (rest.isEmpty())
        suffix = QStringLiteral("0");
    else if (ordinals.contains(rest))
        suffix = u'1' + padded(ordinals.indexOf(rest) + 2);
    else if (rest.size() == 1 && rest.front() >= u'a' && rest.front() <= u'z')
        suffix = u'1' + padded(rest.front().unicode() - u'a' + 1);
    else if (allDigits)
        suffix = u'1' + padded(rest.left(9).toLongLong());
    else
        suffix = u'2' + rest;
    // Cutting to nine digits keeps the conversion from overflowing.
    return u'0' + padded(m.captured(1).right(9).toLongLong()) + suffix;
}

} // namespace FamiglieDati
