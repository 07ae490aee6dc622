/*
 * Small text functions without shared state. The list functions agree on one rule, that a
 * separator closes each piece, so the index range of EstraiCampo comes from ContaCampi.
 */
#include "TextHelpers.h"

#include "DateValue.h"
#include "SqlError.h"

QString RaddoppiaApici(const QString &text)
{
    // Works on a copy, because QString::replace changes the string it is called on.
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

QString TestoPerLike(const QString &text)
{
    return RaddoppiaApici(text).replace(u'*', u'%');
}

QString DataPerSql(const QString &text)
{
    const auto value = DateValue::fromItalian(text);
    if (!value)
        throw SqlError(QStringLiteral("«%1» non è una data valida.").arg(text));
    const QDate date = DateValue::toDateTime(*value).date();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

namespace {

QString withFinalSeparator(const QString &text, QChar separator)
{
    return text.endsWith(separator) ? text : text + separator;
}

} // namespace

int ContaCampi(const QString &text, QChar separator)
{
    if (text.isEmpty())
        return 0;
    // With ';' both "a;b" and "a;b;" count 2, while "a;;b" counts 3 because the empty piece in the
    // middle counts too.
    return int(withFinalSeparator(text, separator).count(separator));
}

QString EstraiCampo(const QString &text, int k, QChar separator)
{
    if (text.isEmpty() || k < 1 || k > ContaCampi(text, separator))
        return QString();
    // The split also yields an empty string after the final separator; the check on k keeps it out
    // of reach.
    return withFinalSeparator(text, separator).split(separator).at(k - 1);
}

// The pieces EstraiCampo gives for k = 1 .. ContaCampi, in one pass over the text.
QStringList scriptStatements(const QString &script)
{
    QStringList statements;
    qsizetype start = 0;
    while (start < script.size()) {
        qsizetype end = script.indexOf(u';', start);
        if (end < 0)
            end = script.size();
        const QStringView piece = QStringView(script).mid(start, end - start);
        if (!piece.trimmed().isEmpty())
            statements.append(piece.toString());
        // After a last piece without ';' this is size + 1, which ends the loop.
        start = end + 1;
    }
    return statements;
}

QString AggiungiSeparatorePercorso(const QString &path)
{
    // An empty path stays empty, and one without any separator comes back unchanged, as there is
    // nothing to copy.
    if (path.isEmpty() || path.endsWith(u'\\') || path.endsWith(u'/'))
        return path;
    for (const QChar c : path)
        if (c == u'\\' || c == u'/')
            return path + c;
    return path;
}

QString EstensioneFile(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}
