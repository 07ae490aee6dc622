/*
 * Turns typed euro text into whole cents and cents back into text, with integer arithmetic only.
 * Reading strips the euro sign, splits at the first comma, checks the two halves separately and
 * only then computes the value. A refusal carries its message and no value.
 */
#include "MesseImporti.h"

#include <QList>
#include <QStringView>

namespace MesseImporti {

namespace {

const QChar euro(0x20AC);

// ASCII digits only; an empty text fails, which is how ",50" and ".234" are refused.
bool soloCifre(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The euros written with or without the points of the thousands: "1234" or
// "1.234", never "1.2" nor "12.34" (a point put for the comma).
bool euroValidi(QStringView text)
{
    if (!text.contains(u'.'))
        return soloCifre(text);
    const auto groups = text.split(u'.');
    if (groups.front().size() > 3 || !soloCifre(groups.front()))
        return false;
    // Only the first group may be shorter than three digits: "12.34" fails here on "34".
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != 3 || !soloCifre(groups[i]))
            return false;
    }
    return true;
}

ImportoLetto rifiuto(const QString &testo, const QString &perche)
{
    return {std::nullopt, QStringLiteral("L'offerta «%1» non è un importo valido: %2.").arg(testo, perche)};
}

// Takes off one sign, at the front or at the end; a second one stays and fails the digit check.
QString senzaEuro(QString text)
{
    text = text.trimmed();
    if (text.startsWith(euro))
        text = text.mid(1).trimmed();
    else if (text.endsWith(euro))
        text.chop(1);
    return text.trimmed();
}

} // namespace

ImportoLetto leggi(const QString &testo)
{
    const QString text = senzaEuro(testo);
    if (text.isEmpty()) {
        if (testo.contains(euro))
            return rifiuto(testo, QStringLiteral("manca la cifra"));
        // No value and no error: an empty field is valid and means no offering.
        return {};
    }
    if (text.startsWith(u'-'))
        return rifiuto(testo, QStringLiteral("un'offerta non può essere negativa"));
    const qsizetype comma = text.indexOf(u',');
    const QStringView whole = comma < 0 ? QStringView(text) : QStringView(text).left(comma);
    const QStringView cents = comma < 0 ? QStringView() : QStringView(text).mid(comma + 1);
    // A second comma ends up in the cents and is refused with them.
    if (comma >= 0 && (cents.isEmpty() || cents.size() > 2 || !soloCifre(cents)))
        return rifiuto(testo, QStringLiteral("dopo la virgola vanno uno o due decimali, come in 10,50"));
    if (!euroValidi(whole))
        return rifiuto(testo, QStringLiteral("scrivere gli euro in cifre, i decimali dopo la virgola, come in 10,50 o 1.234,56"));
    QString digits = whole.toString().remove(u'.');
    // Leading zeros go first, so that the length test below measures the size of the number.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    // Six digits of euros plus two decimals reach exactly massimoCentesimi, so no further range
    // check is needed.
    if (digits.size() > 6)
        return rifiuto(testo, QStringLiteral("l'importo più alto accettato è %1").arg(MesseImporti::testo(massimoCentesimi)));
    qint64 value = digits.toLongLong() * 100;
    // A single decimal counts tens of cents: "10,5" gives 1050, "10,05" gives 1005.
    if (!cents.isEmpty())
        value += cents.size() == 1 ? cents.toInt() * 10 : cents.toInt();
    return {value, QString()};
}

QString testo(qint64 centesimi)
{
    const bool negative = centesimi < 0;
    // The magnitude as unsigned: the lowest qint64 has no positive twin.
    const quint64 magnitude = negative ? 0 - quint64(centesimi) : quint64(centesimi);
    QString euros = QString::number(magnitude / 100);
    // Inserts from the right, so earlier positions stay valid: 1234567 becomes 1234.567, then
    // 1.234.567.
    for (qsizetype at = euros.size() - 3; at > 0; at -= 3)
        euros.insert(at, u'.');
    return (negative ? QStringLiteral("-") : QString()) + euros + u','
           + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0')) + u' ' + euro;
}

} // namespace MesseImporti
