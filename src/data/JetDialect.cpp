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

// The engine a text is translated for: names and the last counter differ.
struct Target
{
    bool server = false;
    qint64 lastInsertId = 0;
};

// Literals and names: dates to storage text, "text" to 'text', [name] to "name"
// (on the server the name in lower case, as every name of its archive is).
void translateLiterals(Tokens &tokens, const Target &target)
{
    for (int i = 0; i < tokens.size(); ++i) {
        SqlToken &t = tokens[i];
        const bool qualified = symbolAt(tokens, i - 1, ".") || symbolAt(tokens, i + 1, ".");
        switch (t.kind) {
        case SqlToken::Date:
            t = {SqlToken::String, dateLiteralToStorage(t.text, t.position), t.position};
            break;
        case SqlToken::Quoted: t.kind = SqlToken::String; break;
        case SqlToken::Bracketed:
            t.kind = SqlToken::Quoted;
            if (target.server)
                t.text = t.text.toLower();
            break;
        case SqlToken::Word:
            if (t.isWord("@@IDENTITY") && target.server)
                t = {SqlToken::Number, QString::number(target.lastInsertId), t.position};
            else if (t.isWord("@@IDENTITY"))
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

// The server's passes. Everything below speaks PostgreSQL.

SqlToken symbol(const QString &text, int position)
{
    return {SqlToken::Symbol, text, position};
}

SqlToken blank(int position)
{
    return {SqlToken::Space, QStringLiteral(" "), position};
}

// Index of the parenthesis matching the one at i, searching in 'step' direction.
int matching(const Tokens &tokens, int i, int step)
{
    const char *open = step > 0 ? "(" : ")";
    const char *close = step > 0 ? ")" : "(";
    int depth = 0;
    for (; i >= 0 && i < tokens.size(); i += step) {
        if (tokens[i].isSymbol(open))
            ++depth;
        else if (tokens[i].isSymbol(close) && --depth == 0)
            return i;
    }
    fail(tokens, i, QStringLiteral("parentesi non chiusa"));
}

bool isOperandToken(const SqlToken &t)
{
    switch (t.kind) {
    case SqlToken::Word:
    case SqlToken::Quoted:
    case SqlToken::String:
    case SqlToken::Number:
    case SqlToken::Parameter: return true;
    default: return false;
    }
}

// The first token of the operand that ends at 'end': a value, a name qualified
// or not, a call or a parenthesised expression.
int operandStart(const Tokens &tokens, int end)
{
    if (end < 0 || end >= tokens.size())
        fail(tokens, end, QStringLiteral("manca un operando"));
    int start = end;
    if (tokens[end].isSymbol(")")) {
        start = matching(tokens, end, -1);
        const int name = previousSignificant(tokens, start);
        if (name >= 0 && tokens[name].kind == SqlToken::Word && name == start - 1)
            start = name;
        return start;
    }
    if (!isOperandToken(tokens[end]))
        fail(tokens, end, QStringLiteral("manca un operando"));
    while (symbolAt(tokens, start - 1, ".") && start >= 2 && isOperandToken(tokens[start - 2]))
        start -= 2;
    return start;
}

// The last token of the operand that starts at 'start'.
int operandEnd(const Tokens &tokens, int start)
{
    if (start >= tokens.size())
        fail(tokens, start, QStringLiteral("manca un operando"));
    if (tokens[start].isSymbol("("))
        return matching(tokens, start, 1);
    if (!isOperandToken(tokens[start]))
        fail(tokens, start, QStringLiteral("manca un operando"));
    int end = start;
    while (symbolAt(tokens, end + 1, ".") && end + 2 < tokens.size() && isOperandToken(tokens[end + 2]))
        end += 2;
    if (tokens[end].kind == SqlToken::Word && symbolAt(tokens, end + 1, "("))
        end = matching(tokens, end + 1, 1);
    return end;
}

// The operand [start, end] read as text: (operand)::text.
void castToText(Tokens &tokens, int start, int end)
{
    tokens.insert(end + 1, symbol(QStringLiteral(")::text"), tokens[end].position));
    tokens.insert(start, symbol(QStringLiteral("("), tokens[start].position));
}

// a like b: on the file like ignores case and keeps accents, with no escape
// character. The server's like refuses the archive's collation (it is not
// deterministic), so: (a)::text ILIKE b COLLATE italiano_like ESCAPE '', a
// deterministic Italian collation in which ILIKE ignores case the same way.
void translateLike(Tokens &tokens)
{
    for (int i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isWord("LIKE"))
            continue;
        tokens[i].text = QStringLiteral("ILIKE");
        const int patternEnd = operandEnd(tokens, significant(tokens, i + 1));
        QVector<SqlToken> collate = {blank(0), word(QStringLiteral("COLLATE"), 0), blank(0),
                                     word(QStringLiteral("italiano_like"), 0)};
        if (!wordAt(tokens, significant(tokens, patternEnd + 1), "ESCAPE"))
            collate += {blank(0), word(QStringLiteral("ESCAPE"), 0), blank(0), {SqlToken::String, QString(), 0}};
        for (int k = 0; k < collate.size(); ++k)
            tokens.insert(patternEnd + 1 + k, collate[k]);
        int left = previousSignificant(tokens, i);
        if (wordAt(tokens, left, "NOT"))
            left = previousSignificant(tokens, left);
        const int start = operandStart(tokens, left);
        castToText(tokens, start, left);
        i += 2;
    }
}

// a IS b (b not NULL) compares values, nulls equal: IS NOT DISTINCT FROM.
// A comparison whose right side is COLLATE BINARY compares byte for byte:
// both sides as text under "C", whatever their type.
void translateComparisons(Tokens &tokens)
{
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isWord("IS")) {
            int n = significant(tokens, i + 1);
            const bool negated = wordAt(tokens, n, "NOT");
            if (negated)
                n = significant(tokens, n + 1);
            if (wordAt(tokens, n, "NULL") || wordAt(tokens, n, "DISTINCT"))
                continue;
            tokens[i].text = negated ? QStringLiteral("IS DISTINCT FROM") : QStringLiteral("IS NOT DISTINCT FROM");
            if (negated)
                tokens.remove(i + 1, significant(tokens, i + 1) + 1 - (i + 1));
            continue;
        }
        if (!tokens[i].isWord("COLLATE") || !wordAt(tokens, significant(tokens, i + 1), "BINARY"))
            continue;
        const int name = significant(tokens, i + 1);
        tokens[name] = {SqlToken::Quoted, QStringLiteral("C"), tokens[name].position};
        const int rightEnd = previousSignificant(tokens, i);
        const int rightStart = operandStart(tokens, rightEnd);
        const int op = previousSignificant(tokens, rightStart);
        const bool comparison =
            op >= 0
            && (tokens[op].text.startsWith(QLatin1String("IS ")) || tokens[op].isSymbol("=") || tokens[op].isSymbol("<>"));
        if (!comparison)
            continue;
        castToText(tokens, rightStart, rightEnd);
        const int leftEnd = previousSignificant(tokens, op);
        castToText(tokens, operandStart(tokens, leftEnd), leftEnd);
        i += 4;
    }
}

bool endsFromItem(const SqlToken &t)
{
    for (const char *w : {"WHERE", "GROUP", "ORDER", "HAVING", "LIMIT", "OFFSET", "UNION",   "EXCEPT", "INTERSECT", "LEFT",
                          "RIGHT", "INNER", "FULL",  "CROSS",  "JOIN",  "ON",     "NATURAL", "WINDOW", "FETCH",     "FOR"})
        if (t.isWord(w))
            return true;
    return false;
}

// FROM (SELECT ...) without a name: the server wants one for every sub-query.
void nameSubqueries(Tokens &tokens)
{
    int named = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isSymbol("(") || !wordAt(tokens, significant(tokens, i + 1), "SELECT"))
            continue;
        const int before = previousSignificant(tokens, i);
        if (!(wordAt(tokens, before, "FROM") || wordAt(tokens, before, "JOIN") || symbolAt(tokens, before, ",")))
            continue;
        const int close = matching(tokens, i, 1);
        const int after = significant(tokens, close + 1);
        const bool hasName =
            after < tokens.size()
            && (tokens[after].kind == SqlToken::Quoted || (tokens[after].kind == SqlToken::Word && !endsFromItem(tokens[after])));
        if (hasName)
            continue;
        const int position = tokens[close].position;
        tokens.insert(close + 1, blank(position));
        tokens.insert(close + 2, word(QStringLiteral("AS pievario_sottoquery_%1").arg(++named), position));
    }
}

// '?' marks become $1, $2 ...; a second statement after ';' is refused, as on the file.
void numberParameters(Tokens &tokens)
{
    int n = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == SqlToken::Parameter) {
            tokens[i].text = u'$' + QString::number(++n);
        } else if (tokens[i].isSymbol(";")) {
            if (significant(tokens, i + 1) < tokens.size())
                throw SqlError(QStringLiteral("Il testo SQL contiene più di un'istruzione: se ne esegue una per volta."));
            tokens.remove(i);
            --i;
        }
    }
}

// The spellings the text gives its result columns, as the file reports them:
// a name after AS; and a name that ends an item of a sub-query's list (before
// ',' or FROM), since the file names a sub-query's columns as written, while
// at the outer level it names a column as its table does.
QHash<QString, QString> aliasSpellings(const Tokens &tokens)
{
    QHash<QString, QString> spellings;
    int depth = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        const SqlToken &t = tokens[i];
        depth += t.isSymbol("(") ? 1 : t.isSymbol(")") ? -1 : 0;
        if (t.kind != SqlToken::Word && t.kind != SqlToken::Bracketed)
            continue;
        const int next = significant(tokens, i + 1);
        const bool alias = wordAt(tokens, previousSignificant(tokens, i), "AS");
        const bool endsItem = depth > 0 && (symbolAt(tokens, next, ",") || wordAt(tokens, next, "FROM"));
        if ((alias || endsItem) && !(alias && spellings.contains(t.text.toLower())))
            spellings.insert(t.text.toLower(), t.text);
    }
    return spellings;
}

// The type of a column definition in the file's schema (or of the dialect's
// own DDL, as an update script writes it), as the server declares it.
QString serverType(const Tokens &tokens, int i)
{
    const SqlToken &t = tokens[i];
    const bool primary = wordAt(tokens, significant(tokens, i + 1), "PRIMARY");
    if ((t.isWord("INTEGER") && primary) || t.isWord("COUNTER"))
        return QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY");
    for (const char *w : {"INTEGER", "LONG", "SHORT", "BYTE"})
        if (t.isWord(w))
            return QStringLiteral("bigint");
    if (t.isWord("DATETIME") || t.isWord("DATE"))
        return QStringLiteral("timestamp(0)");
    // Yes/no stays the integer -1/0 the file holds.
    if (t.isWord("BOOLEAN") || t.isWord("YESNO") || t.isWord("BIT"))
        return QStringLiteral("smallint");
    for (const char *w : {"BLOB", "LONGBINARY", "OLEOBJECT", "IMAGE"})
        if (t.isWord(w))
            return QStringLiteral("bytea");
    for (const char *w : {"REAL", "DOUBLE", "FLOAT", "SINGLE", "CURRENCY"})
        if (t.isWord(w))
            return QStringLiteral("double precision");
    if (t.isWord("MEMO") || t.isWord("LONGTEXT"))
        return QStringLiteral("text");
    // TEXT(n) is a short text of n characters.
    if (t.isWord("TEXT") && symbolAt(tokens, significant(tokens, i + 1), "("))
        return QStringLiteral("varchar");
    return QString();
}

// The types of a CREATE TABLE or ALTER TABLE as the server declares them: a
// word after a column's name ('(' or ',' or ADD [COLUMN] before the name).
void translateTypes(Tokens &tokens)
{
    for (int i = 0; i < tokens.size(); ++i) {
        SqlToken &t = tokens[i];
        if (t.isWord("AUTOINCREMENT")) {
            t.text.clear();
            continue;
        }
        if (t.kind != SqlToken::Word)
            continue;
        const int name = previousSignificant(tokens, i);
        const int before = previousSignificant(tokens, name);
        const bool typePosition = name >= 0 && tokens[name].kind != SqlToken::Symbol
                                  && (symbolAt(tokens, before, "(") || symbolAt(tokens, before, ",")
                                      || wordAt(tokens, before, "COLUMN") || wordAt(tokens, before, "ADD"));
        const QString type = typePosition ? serverType(tokens, i) : QString();
        if (!type.isEmpty())
            t.text = type;
    }
}

bool isDefinition(const Tokens &tokens)
{
    const int first = significant(tokens, 0);
    return wordAt(tokens, first, "CREATE") || wordAt(tokens, first, "ALTER");
}

// Where the ORDER BY list that starts at i ends: at a ')' closing its level,
// a ';', LIMIT or OFFSET of its level, or the end of the text.
int orderListEnd(const Tokens &tokens, int i)
{
    int depth = 0;
    for (; i < tokens.size(); ++i) {
        const SqlToken &t = tokens[i];
        if (t.isSymbol("("))
            ++depth;
        else if (t.isSymbol(")") && depth-- == 0)
            return i;
        else if (depth == 0 && (t.isSymbol(";") || t.isWord("LIMIT") || t.isWord("OFFSET")))
            return i;
    }
    return i;
}

// On the file a NULL is the smallest value, first in an ascending order and
// last in a descending one; the server puts it the other way round. Each item
// of every ORDER BY that does not say where its NULLs go is told the file's place.
void translateNullOrder(Tokens &tokens)
{
    for (int i = tokens.size() - 1; i >= 0; --i) {
        if (!tokens[i].isWord("ORDER") || !wordAt(tokens, significant(tokens, i + 1), "BY"))
            continue;
        const int start = significant(tokens, i + 1) + 1;
        const int end = orderListEnd(tokens, start);
        // Item ends in order; they are done last first, so that inserting keeps
        // the earlier ones' places.
        const auto comma = [](const SqlToken &t) { return t.isSymbol(","); };
        QVector<int> itemEnds;
        for (int at = findAtTopLevel(tokens, start, end, comma); at < end; at = findAtTopLevel(tokens, at + 1, end, comma))
            itemEnds.append(at);
        itemEnds.append(end);
        for (int k = int(itemEnds.size()) - 1; k >= 0; --k) {
            const int last = previousSignificant(tokens, itemEnds[k]);
            if (last < start || wordAt(tokens, last, "FIRST") || wordAt(tokens, last, "LAST"))
                continue;
            const int position = tokens[last].position;
            tokens.insert(last + 1, word(wordAt(tokens, last, "DESC") ? QStringLiteral("NULLS LAST") : QStringLiteral("NULLS FIRST"),
                                         position));
            tokens.insert(last + 1, {SqlToken::Space, QStringLiteral(" "), position});
        }
    }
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

ServerText toPostgres(const QString &sql, qint64 lastInsertId)
{
    Tokens tokens = tokenizeSql(sql);
    ServerText out;
    out.aliases = aliasSpellings(tokens);
    translateLiterals(tokens, Target{true, lastInsertId});
    translateDeleteStar(tokens);
    translateTop(tokens);
    translateUpdateJoin(tokens);
    if (isDefinition(tokens))
        translateTypes(tokens);
    translateLike(tokens);
    translateComparisons(tokens);
    translateNullOrder(tokens);
    nameSubqueries(tokens);
    numberParameters(tokens);
    out.sql = render(tokens);
    return out;
}

QString schemaToPostgres(const QString &sql)
{
    Tokens tokens = tokenizeSql(sql);
    for (SqlToken &t : tokens) {
        if (t.kind == SqlToken::Bracketed || t.kind == SqlToken::Quoted)
            t = {SqlToken::Quoted, t.text.toLower(), t.position};
        else if (t.kind == SqlToken::Date)
            t = {SqlToken::String, dateLiteralToStorage(t.text, t.position), t.position};
    }
    translateTypes(tokens);
    return render(tokens);
}

QVector<DefinedName> namesDefined(const QString &sql)
{
    QVector<SqlToken> words;
    for (const SqlToken &t : tokenizeSql(sql))
        if (t.kind != SqlToken::Space)
            words.append(t);
    const auto isName = [&](int i) {
        return i < words.size()
               && (words[i].kind == SqlToken::Word || words[i].kind == SqlToken::Bracketed || words[i].kind == SqlToken::Quoted);
    };
    QVector<DefinedName> names;
    if (words.size() > 3 && words[0].isWord("CREATE") && words[1].isWord("TABLE")) {
        int i = 2;
        while (words[i].isWord("IF") || words[i].isWord("NOT") || words[i].isWord("EXISTS"))
            if (++i >= words.size())
                return names;
        if (!isName(i))
            return names;
        const QString table = words[i].text;
        names.append({table, QString()});
        int depth = 0;
        for (int k = i + 1; k < words.size(); ++k) {
            const bool itemStart = (depth == 1 && words[k - 1].isSymbol(",")) || (depth == 1 && words[k - 1].isSymbol("("));
            depth += words[k].isSymbol("(") ? 1 : words[k].isSymbol(")") ? -1 : 0;
            const bool constraint = words[k].isWord("PRIMARY") || words[k].isWord("UNIQUE") || words[k].isWord("CHECK")
                                    || words[k].isWord("FOREIGN") || words[k].isWord("CONSTRAINT");
            if (itemStart && isName(k) && !constraint)
                names.append({table, words[k].text});
        }
    } else if (words.size() > 4 && words[0].isWord("ALTER") && words[1].isWord("TABLE") && isName(2) && words[3].isWord("ADD")) {
        const int column = words[4].isWord("COLUMN") ? 5 : 4;
        if (isName(column))
            names.append({words[2].text, words[column].text});
    }
    return names;
}

QString toSqlite(const QString &sql)
{
    Tokens tokens = tokenizeSql(sql);
    translateLiterals(tokens, Target());
    translateDeleteStar(tokens);
    translateTop(tokens);
    translateUpdateJoin(tokens);
    return render(tokens);
}

} // namespace JetDialect
