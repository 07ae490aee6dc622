// Feeds arbitrary text to the dialect translator, for the file and for a server. It may refuse the text with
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
    // The file's translation, the server's, and the server's of a schema text.
    const auto translations = {+[](const QString &text) { return JetDialect::toSqlite(text); },
                               +[](const QString &text) { return JetDialect::toPostgres(text, 7).sql; },
                               +[](const QString &text) { return JetDialect::schemaToPostgres(text); }};
    for (const auto translate : translations) {
        QString translated;
        try {
            translated = translate(sql);
        } catch (const SqlError &) {
            continue;
        }
        tokenizeSql(translated); // throws, and so aborts the run, if the output is not well formed
    }
    return 0;
}
