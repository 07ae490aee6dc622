#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

// The fingerprint of a print request: a SHA-256 digest of every TempStampa
// column the report program acts on, taken by Pievario from the values it wrote
// and by Stampa from the row it read. Pievario hands it to Stampa outside the
// archive (in Stampa's environment, which other users of the computer cannot
// read), so a row rewritten in the shared archive after Pievario stored it (by
// another computer, by a trigger) no longer matches, and Stampa refuses it.
namespace RequestDigest {

enum class Kind { Text, Integer, YesNo };

struct Column
{
    const char *name;
    Kind kind;
};

// The columns the digest covers, in the order it reads them.
const std::vector<Column> &columns();

// The environment variable through which Pievario hands the digest to Stampa.
const char *environmentVariable();

// The digest, as 64 hexadecimal digits, of the values `valueOf` gives for each
// column: a null QVariant is a null column. A yes/no left null counts as "no"
// (the archive stores such a column as no); a text and a number keep null apart
// from an empty text or a zero.
QByteArray of(const std::function<QVariant(const Column &column)> &valueOf);

} // namespace RequestDigest
