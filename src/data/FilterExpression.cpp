/*
 * Compiles a filter text into a tree of conditions and tries that tree on rows held in memory. The
 * constructor runs the parser once, by recursive descent: "or" binds loosest, then "and", then
 * "not" and parentheses, and field names become column indexes. matches() afterwards only walks
 * the tree down to the leaves, which look at one cell each. Leaves that test texts remember their
 * answers by text id, and they do so inside const calls, so one expression must not be tried from
 * two threads at once.
 */
#include "FilterExpression.h"

#include "DateValue.h"
#include "EngineErrorText.h"
#include "ItalianText.h"
#include "JetDialect.h"
#include "RowStore.h"
#include "SqlError.h"
#include "SqlTokenizer.h"

namespace {

enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

// A constant of the filter. 'kind' tells which member holds it: text for Text, date for Date,
// number for both Number and Boolean.
struct Literal
{
    enum Kind { Text, Number, Date, Boolean } kind;
    QString text;
    double number = 0;
    qint64 date = 0;
};

// 'sign' is negative, zero or positive as the cell is less than, equal to or greater than the
// literal: with -1, LessEqual holds and Equal does not.
bool holds(Op op, int sign)
{
    switch (op) {
    case Op::Equal: return sign == 0;
    case Op::NotEqual: return sign != 0;
    case Op::Less: return sign < 0;
    case Op::Greater: return sign > 0;
    case Op::LessEqual: return sign <= 0;
    case Op::GreaterEqual: return sign >= 0;
    }
    return false;
}

template <typename T>
int sign(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A per-text memo: most columns repeat a few texts over many rows, so each
// distinct text is compared once.
class TextMemo
{
public:
    // The text id is the index into the answers: -1 is not computed yet, 0 is false, 1 is true.
    // 'compute' must depend on the text alone, since its answer is reused for every row with that
    // id.
    template <typename Compute>
    bool get(const StringPool &pool, quint32 id, Compute compute) const
    {
        // An id stands for a text only within one pool and one generation of it, so a change of
        // either drops the answers; kept, they would be given for other texts.
        if (pool.generation() != m_generation || &pool != m_pool) {
            m_values.clear();
            m_generation = pool.generation();
            m_pool = &pool;
        }
        // Grows only as far as the ids asked for: id 7 on an empty memo makes 8 entries, all
        // unknown until computed.
        if (id >= m_values.size())
            m_values.resize(id + 1, -1);
        if (m_values[id] < 0)
            m_values[id] = compute() ? 1 : 0;
        return m_values[id] == 1;
    }

private:
    mutable std::vector<qint8> m_values;
    mutable quint64 m_generation = 0;
    mutable const StringPool *m_pool = nullptr;
};

} // namespace

// The header only declares this type, so the kinds of node stay private to the implementation. The
// virtual destructor lets a pointer to Node destroy the derived nodes and their children.
struct FilterExpression::Node
{
    virtual ~Node() = default;
    virtual bool matches(const RowStore &rows, int row) const = 0;
};

namespace {

using NodePtr = std::unique_ptr<FilterExpression::Node>;

// "a and b and c ..." (or "or") as one node with all its terms, so that a long
// chain of conditions is a wide node, not a deep one.
struct Logical : FilterExpression::Node
{
    bool isAnd;
    std::vector<NodePtr> terms;
    explicit Logical(bool a) : isAnd(a) {}
    bool matches(const RowStore &rows, int row) const override
    {
        // The first term that differs from isAnd settles the answer: a false one ends an "and"
        // with false, a true one ends an "or" with true. The terms after it are not tried.
        for (const NodePtr &term : terms)
            if (term->matches(rows, row) != isAnd)
                return !isAnd;
        return isAnd;
    }
};

struct Negation : FilterExpression::Node
{
    NodePtr inner;
    explicit Negation(NodePtr n) : inner(std::move(n)) {}
    // A plain reversal of the inner answer: a comparison is false on a null cell, so its negation
    // is true there.
    bool matches(const RowStore &rows, int row) const override { return !inner->matches(rows, row); }
};

struct IsNull : FilterExpression::Node
{
    int column;
    explicit IsNull(int c) : column(c) {}
    bool matches(const RowStore &rows, int row) const override { return rows.isNull(row, column); }
};

// The text of a cell that is not a text, for comparing it with a text.
QString cellAsText(const RowStore &rows, int row, int column)
{
    switch (rows.kind(row, column)) {
    case CellKind::Integer: return QString::number(rows.integer(row, column));
    // Fifteen significant digits keep 0.1 as "0.1"; seventeen would show 0.10000000000000001.
    case CellKind::Real: return QString::number(rows.real(row, column), 'g', 15);
    case CellKind::DateTime: return DateValue::toDisplay(rows.dateTime(row, column));
    case CellKind::Text: return rows.text(row, column);
    default: return QString();
    }
}

// The kind of the stored cell, not the declared type of the field, chooses how to compare; 'type'
// matters only for telling yes/no fields from other numbers.
struct Comparison : FilterExpression::Node
{
    int column;
    FieldType type;
    Op op;
    Literal literal;
    TextMemo memo;

    Comparison(int c, FieldType t, Op o, Literal l) : column(c), type(t), op(o), literal(std::move(l)) {}

    bool matches(const RowStore &rows, int row) const override
    {
        switch (rows.kind(row, column)) {
        case CellKind::Null:
        // Null and blob cells fail every operator, <> included.
        case CellKind::Blob: return false;
        case CellKind::Text: return compareText(rows, row);
        case CellKind::DateTime: return compareDate(rows.dateTime(row, column));
        case CellKind::Integer: return compareNumber(double(rows.integer(row, column)), rows, row);
        case CellKind::Real: return compareNumber(rows.real(row, column), rows, row);
        }
        return false;
    }

    bool compareText(const RowStore &rows, int row) const
    {
        // Operator and literal are fixed for this node, so the answer depends only on the text and
        // can be remembered by its id.
        const quint32 id = rows.textId(row, column);
        return memo.get(rows.strings(), id, [&] { return holds(op, ItalianText::compare(rows.strings().at(id), literalText())); });
    }

    QString literalText() const
    {
        // Numbers and dates are written here in the same form as in cellAsText, so that the two
        // sides can be compared as texts.
        switch (literal.kind) {
        case Literal::Number: return QString::number(literal.number, 'g', 15);
        case Literal::Date: return DateValue::toDisplay(literal.date);
        case Literal::Boolean: return literal.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
        case Literal::Text: break;
        }
        return literal.text;
    }

    bool compareDate(qint64 value) const
    {
        // Stays empty for a number, a boolean or a text that is not a date; then no operator
        // holds, not even <>.
        std::optional<qint64> wanted;
        if (literal.kind == Literal::Date)
            wanted = literal.date;
        else if (literal.kind == Literal::Text)
            wanted = DateValue::fromItalian(literal.text);
        return wanted && holds(op, sign(value, *wanted));
    }

    bool compareNumber(double value, const RowStore &rows, int row) const
    {
        // Both sides are reduced to 0 or 1, so a cell holding 1 and one holding -1 both equal
        // true. A text literal satisfies no operator on a yes/no field.
        if (type == FieldType::Boolean || literal.kind == Literal::Boolean) {
            if (literal.kind == Literal::Text)
                return false;
            return holds(op, sign(value != 0 ? 1 : 0, literal.number != 0 ? 1 : 0));
        }
        if (literal.kind == Literal::Number)
            return holds(op, sign(value, literal.number));
        bool isNumber = false;
        // A quoted number still compares as a number: 9 < '12' holds, whereas as texts "9" would
        // come after "12".
        const double wanted = literal.text.toDouble(&isNumber);
        if (isNumber)
            return holds(op, sign(value, wanted));
        // What is left is a date or a text that is no number, and these are compared as texts.
        return holds(op, ItalianText::compare(cellAsText(rows, row, column), literalText()));
    }
};

struct Like : FilterExpression::Node
{
    int column;
    QString pattern;
    TextMemo memo;

    // The two wild cards become one here, once, so 'ROS*' is kept as 'ROS%' and test() has a
    // single one to pass on.
    Like(int c, QString p) : column(c), pattern(std::move(p)) { pattern.replace(u'*', u'%'); }

    bool matches(const RowStore &rows, int row) const override
    {
        switch (rows.kind(row, column)) {
        case CellKind::Null:
        case CellKind::Blob: return false;
        case CellKind::Text: {
            const quint32 id = rows.textId(row, column);
            return memo.get(rows.strings(), id, [&] { return test(rows.strings().at(id)); });
        }
        // Numbers and dates are matched on their text form, without the memo: like '12*' finds the
        // number 120.
        default: return test(cellAsText(rows, row, column));
        }
    }

    bool test(const QString &text) const { return ItalianText::like(text, pattern, u'%', QChar()); }
};

// Each parsing method starts at m_pos and leaves it just after what it has read. Errors are
// thrown, so a half-built tree never leaves the parser.
class Parser
{
public:
    Parser(const QString &text, const std::vector<std::unique_ptr<Field>> &fields) : m_text(text), m_fields(fields)
    {
        // Spaces are dropped here so that looking one token ahead is enough everywhere below. The
        // tokens keep their positions in the text for the error messages.
        for (const SqlToken &t : tokenizeFilter())
            if (t.kind != SqlToken::Space)
                m_tokens.append(t);
    }

    NodePtr parse()
    {
        NodePtr root = orExpression();
        // A complete expression followed by more tokens, as in "a = 1 b", is an error and not a
        // shorter filter.
        if (m_pos < m_tokens.size())
            fail(QStringLiteral("testo inatteso «%1»").arg(current().text));
        return root;
    }

private:
    QVector<SqlToken> tokenizeFilter()
    {
        try {
            return tokenizeSql(m_text);
        } catch (const SqlError &e) {
            // The tokenizer knows nothing of filters, so its message is raised again with the
            // filter's text in front.
            throw SqlError(QStringLiteral("Filtro non valido «%1»: %2").arg(EngineErrorText::shortened(m_text), e.message()));
        }
    }

    [[noreturn]] void fail(const QString &what) const
    {
        // When the tokens have run out, the error points just past the end of the text. Positions
        // count from 0 here and are shown from 1.
        const int position = m_pos < m_tokens.size() ? m_tokens[m_pos].position : int(m_text.size());
        throw SqlError(QStringLiteral("Filtro non valido «%1»: %2 alla posizione %3.")
                           .arg(EngineErrorText::shortened(m_text), what)
                           .arg(position + 1));
    }

    // Needs m_pos inside the list; atWord and atSymbol check that first and answer false at the
    // end.
    const SqlToken &current() const { return m_tokens[m_pos]; }
    bool atWord(const char *w) const { return m_pos < m_tokens.size() && current().isWord(w); }
    bool atSymbol(const char *s) const { return m_pos < m_tokens.size() && current().isSymbol(s); }

    NodePtr orExpression() { return chain(false); }
    NodePtr andExpression() { return chain(true); }

    // Terms joined by "and" (tighter) or by "or".
    NodePtr chain(bool isAnd)
    {
        // For "a or b and c" the "or" level reads a, then asks the "and" level for its next term,
        // which takes "b and c" whole: the result is or(a, and(b, c)).
        const char *joiner = isAnd ? "and" : "or";
        NodePtr first = isAnd ? unary() : andExpression();
        // A single term is returned as it is, without a Logical node around it.
        if (!atWord(joiner))
            return first;
        auto node = std::make_unique<Logical>(isAnd);
        node->terms.push_back(std::move(first));
        while (atWord(joiner)) {
            ++m_pos;
            node->terms.push_back(isAnd ? unary() : andExpression());
        }
        return node;
    }

    NodePtr unary()
    {
        if (!atWord("not") && !atSymbol("("))
            return condition();
        // Each "not" and each parenthesis is a level of the parse: bounded, so
        // that no filter can exhaust the stack.
        if (m_depth >= maxDepth)
            fail(QStringLiteral("troppi livelli di parentesi o di not annidati (al massimo %1)").arg(maxDepth));
        ++m_depth;
        NodePtr inner;
        if (atWord("not")) {
            ++m_pos;
            // "not" takes only the next term: "not a and b" means (not a) and b.
            inner = std::make_unique<Negation>(unary());
        } else {
            ++m_pos;
            // A parenthesis starts again from the loosest level, which is how it overrides the
            // precedence.
            inner = orExpression();
            if (!atSymbol(")"))
                fail(QStringLiteral("manca la parentesi chiusa"));
            ++m_pos;
        }
        // Reached only on success; a failure throws and the whole parser is abandoned, so the
        // count needs no restoring.
        --m_depth;
        return inner;
    }

    NodePtr condition()
    {
        const Field &field = fieldName();
        const int column = field.index();
        if (atWord("is")) {
            ++m_pos;
            const bool negated = atWord("not");
            if (negated)
                ++m_pos;
            if (!atWord("null"))
                fail(QStringLiteral("atteso null dopo is"));
            ++m_pos;
            NodePtr node = std::make_unique<IsNull>(column);
            return negated ? std::make_unique<Negation>(std::move(node)) : std::move(node);
        }
        // This is the "not" after a field name, as in "Cognome not like 'ROS*'"; the one before a
        // condition is read by unary().
        const bool notLike = atWord("not");
        if (notLike)
            ++m_pos;
        if (atWord("like")) {
            ++m_pos;
            const Literal pattern = literal();
            if (pattern.kind != Literal::Text)
                fail(QStringLiteral("like vuole un testo tra apici"));
            NodePtr node = std::make_unique<Like>(column, pattern.text);
            return notLike ? std::make_unique<Negation>(std::move(node)) : std::move(node);
        }
        if (notLike)
            fail(QStringLiteral("atteso like dopo not"));
        // Read in its own statement because C++ leaves the order of evaluating arguments open, and
        // the operator must be consumed before literal() reads the value.
        const Op op = comparison();
        return std::make_unique<Comparison>(column, field.type(), op, literal());
    }

    const Field &fieldName()
    {
        if (m_pos >= m_tokens.size())
            fail(QStringLiteral("manca il nome di un campo"));
        const SqlToken &t = current();
        if (t.kind != SqlToken::Word && t.kind != SqlToken::Bracketed)
            fail(QStringLiteral("atteso il nome di un campo invece di «%1»").arg(t.text));
        // Names are compared without regard to case, and the first field that fits wins when
        // several share a name.
        for (const auto &f : m_fields) {
            if (f->name().compare(t.text, Qt::CaseInsensitive) == 0) {
                ++m_pos;
                return *f;
            }
        }
        fail(QStringLiteral("il campo «%1» non esiste").arg(t.text));
    }

    Op comparison()
    {
        static const std::pair<const char *, Op> ops[] = {{"=", Op::Equal},      {"<>", Op::NotEqual},   {"!=", Op::NotEqual},
                                                           {"<", Op::Less},      {">", Op::Greater},     {"<=", Op::LessEqual},
                                                           {">=", Op::GreaterEqual}};
        for (const auto &[symbol, op] : ops) {
            if (atSymbol(symbol)) {
                ++m_pos;
                return op;
            }
        }
        fail(QStringLiteral("atteso un operatore di confronto (=, <>, <, >, <=, >=, like)"));
    }

    Literal literal()
    {
        if (m_pos >= m_tokens.size())
            fail(QStringLiteral("manca un valore"));
        const SqlToken &t = current();
        Literal l{Literal::Text, QString()};
        bool negative = false;
        // The minus is a token of its own and is accepted only before a number. After this step
        // current() is the number, with the sign kept in 'negative'.
        if (t.isSymbol("-") && m_pos + 1 < m_tokens.size() && m_tokens[m_pos + 1].kind == SqlToken::Number) {
            negative = true;
            ++m_pos;
        }
        const SqlToken &v = current();
        switch (v.kind) {
        case SqlToken::String:
        case SqlToken::Quoted: l.text = v.text; break;
        case SqlToken::Number:
            l.kind = Literal::Number;
            l.number = (negative ? -1 : 1) * v.text.toDouble();
            break;
        case SqlToken::Date:
            l.kind = Literal::Date;
            // The month/day/year text is first turned into the storage form, then into a date
            // value. The Latin-1 bytes are a temporary that lives to the end of this statement,
            // long enough for the view on them.
            l.date = *DateValue::fromStorage(QByteArrayView(date(v).toLatin1()));
            break;
        case SqlToken::Word:
            if (v.isWord("true") || v.isWord("false")) {
                l.kind = Literal::Boolean;
                // Only zero or not zero counts when this meets a number cell, so -1 matches a true
                // stored as 1 as well.
                l.number = v.isWord("true") ? -1 : 0;
                break;
            }
            // Any other word is no value, so an unquoted text such as Rossi ends in the error
            // below.
            [[fallthrough]];
        default: fail(QStringLiteral("atteso un valore (un testo tra apici, un numero, una #data#, true o false)"));
        }
        ++m_pos;
        return l;
    }

    QString date(const SqlToken &t) const
    {
        try {
            return JetDialect::dateLiteralToStorage(t.text, t.position);
        } catch (const SqlError &) {
            fail(QStringLiteral("data non valida #%1# (la forma è #mese/giorno/anno#)").arg(t.text));
        }
    }

    static constexpr int maxDepth = 200;

    // References to the caller's text and fields, valid while the parser lives.
    const QString &m_text;
    const std::vector<std::unique_ptr<Field>> &m_fields;
    QVector<SqlToken> m_tokens;
    int m_pos = 0;
    int m_depth = 0;
};

} // namespace

// The parser is a temporary that ends with this initialiser. The nodes keep copies of the column
// index, type and literal, so the tree needs neither the text nor the fields afterwards.
FilterExpression::FilterExpression(const QString &text, const std::vector<std::unique_ptr<Field>> &fields)
    : m_root(Parser(text, fields).parse())
{
}

// Defined here, where Node is complete, because unique_ptr must know the full type to delete it.
FilterExpression::~FilterExpression() = default;

bool FilterExpression::matches(const RowStore &rows, int row) const
{
    return m_root->matches(rows, row);
}
