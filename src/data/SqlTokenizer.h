#pragma once

#include <QString>
#include <QVector>

// One lexical piece of an SQL text in the archive's dialect.
struct SqlToken
{
    enum Kind {
        Space,       // blanks, line breaks and comments, kept as written
        Word,        // a keyword or a plain name
        Bracketed,   // [a name]; text holds the name without brackets
        Quoted,      // "a name or, in the dialect, a text"; text without quotes
        String,      // 'a text'; text holds the value, apostrophes undoubled
        Number,
        Date,        // #...#; text holds what stands between the marks
        Parameter,   // ?
        Symbol,      // operators and punctuation
    };

    Kind kind;
    QString text;
    int position; // offset in the original text, for messages

    bool isWord(const char *word) const;
    bool isSymbol(const char *symbol) const;
};

// Splits a text into tokens; raises SqlError on an unterminated literal or name.
QVector<SqlToken> tokenizeSql(const QString &sql);

// Writes tokens back as SQL text; String tokens are quoted again with
// apostrophes doubled, so a value can never end its literal early.
QString joinSqlTokens(const QVector<SqlToken> &tokens);
