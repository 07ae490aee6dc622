#include "TextHelpers.h"

#include "DateValue.h"
#include "SqlError.h"

QString RaddoppiaApici(const QString &text)
{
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
    return int(withFinalSeparator(text, separator).count(separator));
}

QString EstraiCampo(const QString &text, int k, QChar separator)
{
    if (text.isEmpty() || k < 1 || k > ContaCampi(text, separator))
        return QString();
    return withFinalSeparator(text, separator).split(separator).at(k - 1);
}

QStringList scriptStatements(const QString &script)
{
    QStringList statements;
    const int count = ContaCampi(script, u';');
    for (int k = 1; k <= count; ++k) {
        const QString piece = EstraiCampo(script, k, u';');
        if (!piece.trimmed().isEmpty())
            statements.append(piece);
    }
    return statements;
}

QString AggiungiSeparatorePercorso(const QString &path)
{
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
