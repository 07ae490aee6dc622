// Feeds arbitrary text to the dialect translator. It may refuse the text with
// SqlError; anything else (a crash, another exception, a hang) is a fault. What it
// accepts must come out as text that tokenizes again, since the engine reads it.

#include "JetDialect.h"
#include "SqlError.h"
#include "SqlTokenizer.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString translated;
    try {
        translated = JetDialect::toSqlite(sql);
    } catch (const SqlError &) {
        return 0;
    }
    tokenizeSql(translated); // throws, and so aborts the run, if the output is not well formed
    return 0;
}
