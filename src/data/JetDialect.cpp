#include "JetDialect.h"

#include "SqlError.h"
#include "SqlTokenizer.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace JetDialect {

namespace {

using Tokens = QVector<SqlToken>;

// Raises the error at token i; past the last token it names the end of the text.
[[noreturn]] void fail(const Tokens &tokens, int i, const QString &what)
{
    int position = 0;
    if (i >= 0 && i < tokens.size())
        position = tokens[i].position;
    else if (!tokens.isEmpty())
        position = tokens.last().position + int(tokens.last().text.size());
    throw SqlError(QStringLiteral("Errore di sintassi SQL alla posizione %1: %2.").arg(position + 1).arg(what));
}

// Index of the next token at or after i that is not blank; tokens.size() if none.
int significant(const Tokens &tokens, int i)
{
    while (i < tokens.size() && tokens[i].kind == SqlToken::Space)
        ++i;
    return i;
}

bool wordAt(const Tokens &tokens, int i, const char *word)
{
    return i >= 0 && i < tokens.size() && tokens[i].isWord(word);
}

bool symbolAt(const Tokens &tokens, int i, const char *symbol)
{
    return i >= 0 && i < tokens.size() && tokens[i].isSymbol(symbol);
}

SqlToken word(const QString &text, int position)
{
    return {SqlToken::Word, text, position};
}

// Literals and names: dates to storage text, "text" to 'text', [name] to "name".
void translateLiterals(Tokens &tokens)
{
    for (int i = 0; i < tokens.size(); ++i) {
        SqlToken &t = tokens[i];
        const bool qualified = symbolAt(tokens, i - 1, ".") || symbolAt(tokens, i + 1, ".");
        switch (t.kind) {
        case SqlToken::Date:
            t = {SqlToken::String, dateLiteralToStorage(t.text, t.position), t.position};
            break;
        case SqlToken::Quoted: t.kind = SqlToken::String; break;
        case SqlToken::Bracketed: t.kind = SqlToken::Quoted; break;
        case SqlToken::Word:
            if (t.isWord("@@IDENTITY"))
                t.text = QStringLiteral("last_insert_rowid()");
            else if (!qualified && t.isWord("true"))
                t = {SqlToken::Number, QStringLiteral("-1"), t.position};
            else if (!qualified && t.isWord("false"))
                t = {SqlToken::Number, QStringLiteral("0"), t.position};
            break;
        default: break;
        }
    }
}

// DELETE * FROM t and DELETE t.* FROM t become DELETE FROM t.
void translateDeleteStar(Tokens &tokens)
{
    for (int i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isWord("DELETE"))
            continue;
        const int a = significant(tokens, i + 1);
        if (symbolAt(tokens, a, "*")) {
            tokens.remove(a);
        } else if (a < tokens.size() && symbolAt(tokens, a + 1, ".") && symbolAt(tokens, a + 2, "*")
                   && wordAt(tokens, significant(tokens, a + 3), "FROM")) {
            tokens.remove(a, 3);
        }
    }
}

// Where the SELECT whose body starts at i ends: at the ')' closing its level, at a
// ';' of its level, or at the end of the text.
int selectEnd(const Tokens &tokens, int i)
{
    int depth = 0;
    for (; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol("("))
            ++depth;
        else if (tokens[i].isSymbol(")") && depth-- == 0)
            return i;
        else if (tokens[i].isSymbol(";") && depth == 0)
            return i;
    }
    return i;
}

// Index of the first token in [from, to) at depth 0 that satisfies the test.
template <typename Test>
int findAtTopLevel(const Tokens &tokens, int from, int to, Test test)
{
    int depth = 0;
    for (int i = from; i < to; ++i) {
        if (depth == 0 && test(tokens[i]))
            return i;
        if (tokens[i].isSymbol("("))
            ++depth;
        else if (tokens[i].isSymbol(")"))
            --depth;
    }
    return to;
}

bool isCompoundWord(const SqlToken &t)
{
    return t.isWord("UNION") || t.isWord("EXCEPT") || t.isWord("INTERSECT");
}

// Index of the last token before i that is not blank; -1 if none.
int previousSignificant(const Tokens &tokens, int i)
{
    for (--i; i >= 0 && tokens[i].kind == SqlToken::Space;)
        --i;
    return i;
}

// Whether the SELECT at i follows UNION [ALL], EXCEPT or INTERSECT.
bool followsCompound(const Tokens &tokens, int i)
{
    int before = previousSignificant(tokens, i);
    if (wordAt(tokens, before, "ALL"))
        before = previousSignificant(tokens, before);
    return before >= 0 && isCompoundWord(tokens[before]);
}

// Where one SELECT of a compound, whose body starts at i, ends: at the end of
// its statement (selectEnd) or at the UNION, EXCEPT or INTERSECT of its level.
// The last SELECT of a compound ends before an ORDER BY of its level, which
// orders the whole compound.
int memberEnd(const Tokens &tokens, int i, bool last)
{
    const int end = selectEnd(tokens, i);
    return findAtTopLevel(tokens, i, end, [last](const SqlToken &t) { return isCompoundWord(t) || (last && t.isWord("ORDER")); });
}

void insertLimit(Tokens &tokens, int at, const SqlToken &count)
{
    tokens.insert(at, {SqlToken::Space, QStringLiteral(" "), count.position});
    tokens.insert(at + 1, word(QStringLiteral("LIMIT"), count.position));
    tokens.insert(at + 2, {SqlToken::Space, QStringLiteral(" "), count.position});
    tokens.insert(at + 3, count);
}

// SELECT [DISTINCT] TOP n ... becomes SELECT [DISTINCT] ... LIMIT n, at every
// level. TOP limits its own SELECT only: one SELECT of a UNION (EXCEPT,
// INTERSECT) becomes a sub-query, SELECT * FROM (SELECT ... LIMIT n), since a
// LIMIT there would limit the whole compound.
void translateTop(Tokens &tokens)
{
    for (int i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isWord("SELECT"))
            continue;
        int t = significant(tokens, i + 1);
        if (wordAt(tokens, t, "DISTINCT") || wordAt(tokens, t, "ALL"))
            t = significant(tokens, t + 1);
        if (!wordAt(tokens, t, "TOP"))
            continue;
        const int n = significant(tokens, t + 1);
        if (n >= tokens.size() || tokens[n].kind != SqlToken::Number || tokens[n].text.contains(u'.'))
            fail(tokens, t, QStringLiteral("TOP va seguito da un numero intero"));
        if (wordAt(tokens, significant(tokens, n + 1), "PERCENT"))
            fail(tokens, t, QStringLiteral("TOP ... PERCENT non è supportato"));
        const SqlToken count = tokens[n];
        tokens.remove(t, n + 1 - t);
        const bool last = followsCompound(tokens, i);
        const int end = memberEnd(tokens, t, last);
        const bool inCompound = last || (end < tokens.size() && isCompoundWord(tokens[end]));
        if (!inCompound) {
            insertLimit(tokens, end, count);
            continue;
        }
        const int bodyEnd = previousSignificant(tokens, end) + 1;
        tokens.insert(bodyEnd, {SqlToken::Symbol, QStringLiteral(")"), count.position});
        insertLimit(tokens, bodyEnd, count);
        const Tokens opening = {word(QStringLiteral("SELECT"), count.position), {SqlToken::Space, QStringLiteral(" "), count.position},
                                {SqlToken::Symbol, QStringLiteral("*"), count.position}, {SqlToken::Space, QStringLiteral(" "), count.position},
                                word(QStringLiteral("FROM"), count.position), {SqlToken::Space, QStringLiteral(" "), count.position},
                                {SqlToken::Symbol, QStringLiteral("("), count.position}};
        for (int k = 0; k < opening.size(); ++k)
            tokens.insert(i + k, opening[k]);
        i += int(opening.size());
    }
}

// A table named in an UPDATE over a join: its tokens and the name its columns are
// qualified with (the alias when there is one).
struct TableRef
{
    Tokens tokens;
    QString name;
};

bool isJoinWord(const SqlToken &t)
{
    for (const char *w : {"INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "JOIN", "ON", "SET"})
        if (t.isWord(w))
            return true;
    return false;
}

// Reads "name [AS alias]" from tokens[i..end); i is left after it.
TableRef readTableRef(const Tokens &tokens, int &i, int end)
{
    TableRef ref;
    i = significant(tokens, i);
    if (i >= end || (tokens[i].kind != SqlToken::Word && tokens[i].kind != SqlToken::Quoted))
        fail(tokens, i, QStringLiteral("atteso il nome di una tabella"));
    ref.tokens.append(tokens[i]);
    ref.name = tokens[i].text;
    i = significant(tokens, i + 1);
    const bool as = wordAt(tokens, i, "AS");
    const int alias = as ? significant(tokens, i + 1) : i;
    if (alias < end && (tokens[alias].kind == SqlToken::Word || tokens[alias].kind == SqlToken::Quoted)
        && !isJoinWord(tokens[alias])) {
        ref.tokens.append({SqlToken::Space, QStringLiteral(" "), tokens[alias].position});
        ref.tokens.append(word(QStringLiteral("AS"), tokens[alias].position));
        ref.tokens.append({SqlToken::Space, QStringLiteral(" "), tokens[alias].position});
        ref.tokens.append(tokens[alias]);
        ref.name = tokens[alias].text;
        i = significant(tokens, alias + 1);
    }
    return ref;
}

Tokens slice(const Tokens &tokens, int from, int to)
{
    return tokens.mid(from, to - from);
}

void append(Tokens &out, const Tokens &more)
{
    out += more;
}

void appendWord(Tokens &out, const char *text)
{
    out.append({SqlToken::Space, QStringLiteral(" "), 0});
    out.append(word(QLatin1String(text), 0));
    out.append({SqlToken::Space, QStringLiteral(" "), 0});
}

// The table an assignment's left side names, and the left side without it.
QString assignmentTarget(Tokens &lhs)
{
    const int first = significant(lhs, 0);
    const int dot = significant(lhs, first + 1);
    if (!symbolAt(lhs, dot, "."))
        return QString();
    const QString table = lhs[first].text;
    lhs.remove(first, significant(lhs, dot + 1) - first);
    return table;
}

// UPDATE t1 INNER JOIN t2 ON c SET t1.x = e, ... [WHERE w]
// becomes UPDATE t1 SET x = e, ... FROM t2 WHERE (c) [AND (w)];
// the updated table is the one the assignments name (t1 when unqualified).
void translateUpdateJoin(Tokens &tokens)
{
    const int update = significant(tokens, 0);
    if (!wordAt(tokens, update, "UPDATE"))
        return;
    const int end = selectEnd(tokens, update + 1);
    const int set = findAtTopLevel(tokens, update + 1, end, [](const SqlToken &t) { return t.isWord("SET"); });
    const int join = findAtTopLevel(tokens, update + 1, set, [](const SqlToken &t) { return t.isWord("JOIN"); });
    if (join == set)
        return;
    if (set == end)
        fail(tokens, set, QStringLiteral("UPDATE su più tabelle: manca SET"));

    int i = update + 1;
    TableRef first = readTableRef(tokens, i, set);
    if (wordAt(tokens, i, "INNER"))
        i = significant(tokens, i + 1);
    if (i != join)
        fail(tokens, update, QStringLiteral("UPDATE su più tabelle: è supportato solo INNER JOIN tra due tabelle"));
    ++i;
    TableRef second = readTableRef(tokens, i, set);
    if (!wordAt(tokens, i, "ON"))
        fail(tokens, i, QStringLiteral("UPDATE su più tabelle: atteso ON dopo la seconda tabella"));
    const Tokens condition = slice(tokens, i + 1, set);

    const int where = findAtTopLevel(tokens, set + 1, end, [](const SqlToken &t) { return t.isWord("WHERE"); });
    QVector<Tokens> assignments;
    for (int a = set + 1; a < where;) {
        const int comma = findAtTopLevel(tokens, a, where, [](const SqlToken &t) { return t.isSymbol(","); });
        assignments.append(slice(tokens, a, comma));
        a = comma + 1;
    }

    QString target;
    for (Tokens &assignment : assignments) {
        const int equals = findAtTopLevel(assignment, 0, assignment.size(), [](const SqlToken &t) { return t.isSymbol("="); });
        if (equals == assignment.size())
            fail(tokens, set, QStringLiteral("UPDATE su più tabelle: atteso '=' in ogni assegnazione"));
        Tokens lhs = slice(assignment, 0, equals);
        QString table = assignmentTarget(lhs);
        if (table.isEmpty())
            table = first.name;
        if (!target.isEmpty() && target.compare(table, Qt::CaseInsensitive) != 0)
            fail(tokens, set, QStringLiteral("UPDATE su più tabelle: si può aggiornare una tabella sola"));
        target = table;
        assignment = lhs + slice(assignment, equals, assignment.size());
    }
    const bool firstIsTarget = target.compare(first.name, Qt::CaseInsensitive) == 0;
    if (!firstIsTarget && target.compare(second.name, Qt::CaseInsensitive) != 0)
        fail(tokens, set, QStringLiteral("UPDATE su più tabelle: la tabella %1 non è nella JOIN").arg(target));

    Tokens out = slice(tokens, 0, update + 1);
    out.append({SqlToken::Space, QStringLiteral(" "), 0});
    append(out, firstIsTarget ? first.tokens : second.tokens);
    appendWord(out, "SET");
    for (int a = 0; a < assignments.size(); ++a) {
        if (a > 0)
            out.append({SqlToken::Symbol, QStringLiteral(","), 0});
        append(out, assignments[a]);
    }
    appendWord(out, "FROM");
    append(out, firstIsTarget ? second.tokens : first.tokens);
    appendWord(out, "WHERE");
    out.append({SqlToken::Symbol, QStringLiteral("("), 0});
    append(out, condition);
    out.append({SqlToken::Symbol, QStringLiteral(")"), 0});
    if (where < end) {
        appendWord(out, "AND");
        out.append({SqlToken::Symbol, QStringLiteral("("), 0});
        append(out, slice(tokens, where + 1, end));
        out.append({SqlToken::Symbol, QStringLiteral(")"), 0});
    }
    append(out, slice(tokens, end, tokens.size()));
    tokens = out;
}

QString render(const Tokens &tokens)
{
    QString out;
    for (const SqlToken &t : tokens) {
        if (t.kind == SqlToken::Quoted)
            out += u'"' + QString(t.text).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else if (t.kind == SqlToken::String)
            out += u'\'' + QString(t.text).replace(u'\'', QStringLiteral("''")) + u'\'';
        else
            out += t.text;
    }
    return out;
}

} // namespace

QString dateLiteralToStorage(const QString &literal, int position)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2})[:.](\d{1,2})(?:[:.](\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(literal);
    const QDate date = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt()) : QDate();
    const QTime time = m.hasMatch() ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()) : QTime();
    if (!date.isValid() || !time.isValid())
        throw SqlError(QStringLiteral("Data non valida nel testo SQL alla posizione %1: #%2# (la forma è #mese/giorno/anno#).")
                           .arg(position + 1)
                           .arg(literal));
    return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

QString toSqlite(const QString &sql)
{
    Tokens tokens = tokenizeSql(sql);
    translateLiterals(tokens);
    translateDeleteStar(tokens);
    translateTop(tokens);
    translateUpdateJoin(tokens);
    return render(tokens);
}

} // namespace JetDialect
