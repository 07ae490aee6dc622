/*
 * Cuts an SQL text into tokens and writes tokens back as text. The Lexer looks at the character
 * under m_pos, picks the reader for that kind of piece, and the reader moves m_pos past it. Blanks
 * and comments become tokens too, so joining the tokens again gives an equivalent text. Delimiters
 * are taken off on reading and put back by joinSqlTokens().
 */
#include "SqlTokenizer.h"

#include "SqlError.h"

bool SqlToken::isWord(const char *word) const
{
    // Only plain words match: a name written [select] is Bracketed and is not mistaken for the
    // keyword.
    return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool SqlToken::isSymbol(const char *symbol) const
{
    return kind == Symbol && text == QLatin1String(symbol);
}

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'@' || c == u'$';
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'$';
}

class Lexer
{
public:
    explicit Lexer(const QString &sql) : m_sql(sql) {}

    // The loop ends because each reader either moves m_pos forward by at least one character or
    // raises.
    QVector<SqlToken> run()
    {
        QVector<SqlToken> tokens;
        while (m_pos < m_sql.size())
            tokens.append(next());
        return tokens;
    }

private:
    // Past the end it gives the null character, so the readers can look one or two characters
    // ahead without checking the length.
    QChar at(int i) const { return i < m_sql.size() ? m_sql[i] : QChar(); }

    [[noreturn]] void fail(const QString &what, int start) const
    {
        // Offsets count from 0, the position shown to the user from 1.
        throw SqlError(QStringLiteral("Errore di sintassi SQL alla posizione %1: %2.").arg(start + 1).arg(what));
    }

    SqlToken make(SqlToken::Kind kind, int start, const QString &text) const { return {kind, text, start}; }

    SqlToken next()
    {
        const int start = m_pos;
        const QChar c = m_sql[m_pos];
        if (c.isSpace())
            return space(start);
        // Tested before symbol(), which would make two minus signs of it.
        if (c == u'-' && at(m_pos + 1) == u'-')
            return lineComment(start);
        if (c == u'\'')
            return delimited(start, u'\'', SqlToken::String, QStringLiteral("testo tra apici non chiuso"));
        if (c == u'"')
            return delimited(start, u'"', SqlToken::Quoted, QStringLiteral("testo tra virgolette non chiuso"));
        if (c == u'[')
            return bracketed(start);
        if (c == u'#')
            return date(start);
        // A point starts a number only before a digit: ".5" is a number, while the point in "a.b"
        // is a symbol.
        if (c.isDigit() || (c == u'.' && at(m_pos + 1).isDigit()))
            return number(start);
        if (isWordStart(c)) {
            while (m_pos < m_sql.size() && isWordPart(m_sql[m_pos]))
                ++m_pos;
            return make(SqlToken::Word, start, m_sql.mid(start, m_pos - start));
        }
        if (c == u'?') {
            ++m_pos;
            return make(SqlToken::Parameter, start, QStringLiteral("?"));
        }
        return symbol(start);
    }

    SqlToken space(int start)
    {
        while (m_pos < m_sql.size() && m_sql[m_pos].isSpace())
            ++m_pos;
        return make(SqlToken::Space, start, m_sql.mid(start, m_pos - start));
    }

    // The line break is left out and becomes part of the next Space token.
    SqlToken lineComment(int start)
    {
        while (m_pos < m_sql.size() && m_sql[m_pos] != u'\n')
            ++m_pos;
        return make(SqlToken::Space, start, m_sql.mid(start, m_pos - start));
    }

    // 'text' or "text", the delimiter doubled inside stands for itself.
    SqlToken delimited(int start, QChar quote, SqlToken::Kind kind, const QString &unterminated)
    {
        // Read character by character because a doubled delimiter does not close: 'dell''anno'
        // gives the value dell'anno. At the end of the text at() returns no quote, so the last
        // delimiter closes.
        QString value;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_sql.size())
                fail(unterminated, start);
            const QChar c = m_sql[m_pos++];
            if (c != quote) {
                value += c;
            } else if (at(m_pos) == quote) {
                value += quote;
                ++m_pos;
            } else {
                return make(kind, start, value);
            }
        }
    }

    SqlToken bracketed(int start)
    {
        // The first closing bracket ends the name; there is no way to write one inside it.
        const int close = m_sql.indexOf(u']', m_pos + 1);
        if (close < 0)
            fail(QStringLiteral("nome tra parentesi quadre non chiuso"), start);
        m_pos = close + 1;
        return make(SqlToken::Bracketed, start, m_sql.mid(start + 1, close - start - 1));
    }

    SqlToken date(int start)
    {
        const int close = m_sql.indexOf(u'#', m_pos + 1);
        if (close < 0)
            fail(QStringLiteral("data tra # non chiusa"), start);
        m_pos = close + 1;
        return make(SqlToken::Date, start, m_sql.mid(start + 1, close - start - 1));
    }

    SqlToken number(int start)
    {
        // Takes any run of digits and points without judging it: "1.2.3" comes out as one Number.
        while (at(m_pos).isDigit() || at(m_pos) == u'.')
            ++m_pos;
        // The letter belongs to the number only when digits follow, with or without a sign: "2E-3"
        // is one token, "3em" is the number 3 and the word em.
        if ((at(m_pos) == u'e' || at(m_pos) == u'E')
            && (at(m_pos + 1).isDigit() || ((at(m_pos + 1) == u'+' || at(m_pos + 1) == u'-') && at(m_pos + 2).isDigit()))) {
            m_pos += 2;
            while (at(m_pos).isDigit())
                ++m_pos;
        }
        return make(SqlToken::Number, start, m_sql.mid(start, m_pos - start));
    }

    SqlToken symbol(int start)
    {
        // Pairs are tried before single characters, or "<=" would come out as "<" and "=".
        static const char *const pairs[] = {"<>", "<=", ">=", "!=", "||", "=="};
        for (const char *pair : pairs) {
            if (m_sql.mid(m_pos, 2) == QLatin1String(pair)) {
                m_pos += 2;
                return make(SqlToken::Symbol, start, QLatin1String(pair));
            }
        }
        ++m_pos;
        return make(SqlToken::Symbol, start, m_sql.mid(start, 1));
    }

    // A reference: the text must live as long as the Lexer, as it does in tokenizeSql().
    const QString &m_sql;
    int m_pos = 0;
};

QString quoted(const QString &value, QChar quote)
{
    // Undoes what delimited() did: dell'anno is written 'dell''anno' again.
    QString doubled = value;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

} // namespace

QVector<SqlToken> tokenizeSql(const QString &sql)
{
    return Lexer(sql).run();
}

QString joinSqlTokens(const QVector<SqlToken> &tokens)
{
    QString out;
    for (const SqlToken &t : tokens) {
        switch (t.kind) {
        case SqlToken::String: out += quoted(t.text, u'\''); break;
        case SqlToken::Quoted: out += quoted(t.text, u'"'); break;
        case SqlToken::Bracketed: out += u'[' + t.text + u']'; break;
        case SqlToken::Date: out += u'#' + t.text + u'#'; break;
        default: out += t.text; break;
        }
    }
    return out;
}
