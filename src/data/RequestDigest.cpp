/*
 * Computes a SHA-256 digest over a fixed list of named columns, with values supplied by the
 * caller's function. Each column adds its name, an equals sign, the canonical form of its value
 * and a newline, so a true Setup adds "Setup=B1".
 */
#include "RequestDigest.h"

#include <QCryptographicHash>

namespace RequestDigest {

// Names, kinds and order all enter the digest: whoever writes and whoever checks it must use the
// same list, or equal values no longer match.
const std::vector<Column> &columns()
{
    static const std::vector<Column> list = {
        {"NomeComputer", Kind::Text},
        {"NomeProgramma", Kind::Text},
        {"LogoPrimaPagina", Kind::Integer},
        {"NomeReport", Kind::Text},
        {"NomeReportLandscape", Kind::Text},
        {"Query", Kind::Text},
        {"QuerySottoreport1", Kind::Text},
        {"QuerySottoreport2", Kind::Text},
        {"QuerySottoreport3", Kind::Text},
        {"QuerySottoreport4", Kind::Text},
        {"QuerySottoreport5", Kind::Text},
        {"QuerySottoreport6", Kind::Text},
        {"QuerySottoreport7", Kind::Text},
        {"Filtro", Kind::YesNo},
        {"Setup", Kind::YesNo},
        {"PresenzaTestata", Kind::YesNo},
        {"Parametro", Kind::Text},
        {"Esportazione", Kind::YesNo},
        {"FileEsportazione", Kind::Text},
        {"TipoEsportazione", Kind::Integer},
    };
    return list;
}

const char *environmentVariable()
{
    return "PIEVARIO_RICHIESTA_STAMPA";
}

namespace {

// The value as bytes that cannot be confused with another column's or value's:
// a kind letter, then for a text its length before it.
QByteArray canonical(const Column &column, const QVariant &value)
{
    switch (column.kind) {
    case Kind::YesNo: return !value.isNull() && value.toBool() ? QByteArrayLiteral("B1") : QByteArrayLiteral("B0");
    case Kind::Integer: return value.isNull() ? QByteArrayLiteral("N") : QByteArray("I" + QByteArray::number(value.toLongLong()));
    case Kind::Text: break;
    }
    if (value.isNull())
        return QByteArrayLiteral("N");
    // The length counts UTF-8 bytes, not characters: "però" becomes "T5:però". An empty text
    // becomes "T0:", distinct from the "N" of a null.
    const QByteArray text = value.toString().toUtf8();
    return QByteArray("T" + QByteArray::number(text.size()) + ':' + text);
}

} // namespace

QByteArray of(const std::function<QVariant(const Column &column)> &valueOf)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // This line is hashed too, so changing it changes the digest of every request.
    hash.addData(QByteArrayLiteral("Pievario TempStampa 1\n"));
    for (const Column &column : columns()) {
        hash.addData(QByteArray(QByteArray(column.name) + '='));
        hash.addData(canonical(column, valueOf(column)));
        hash.addData(QByteArrayLiteral("\n"));
    }
    return hash.result().toHex();
}

} // namespace RequestDigest
