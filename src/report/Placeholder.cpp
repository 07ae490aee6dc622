/*
 * Turns the text between the braces into a source and an ordered list of formats. The text is cut
 * at each '|': the first part goes to readSource, the later ones to readFormat, which looks the
 * name up in formatNames and lets checkArgument judge what follows the colon. The first fault ends
 * the reading with an Italian message in *error, and the caller's *result is written only when the
 * whole text was accepted.
 */
#include "Placeholder.h"

#include <QHash>

namespace {

using Kind = Placeholder::Format::Kind;

// One row of the table that readFormat searches. A new format needs a row here, and a test in
// checkArgument if its argument must have a certain shape.
struct FormatName
{
    const char *name;
    Kind kind;
    // When false, a colon after the name is refused, even with nothing behind it.
    bool needsArgument;
    // The argument may be left out (article, article:del).
    bool argumentOptional = false;
};

// Names are matched with case: "date" is found, "Date" is an unknown format.
const FormatName formatNames[] = {
    {"date", Kind::Date, true},     {"number", Kind::Number, true},
    {"yesno", Kind::YesNo, true},   {"upper", Kind::Upper, false},
    {"lower", Kind::Lower, false},  {"default", Kind::Default, true},
    {"map", Kind::Map, true},       {"prefix", Kind::Prefix, true},
    {"suffix", Kind::Suffix, true}, {"article", Kind::Article, true, true},
    {"place", Kind::Place, true},   {"sex", Kind::Sex, true},
};

// The formats of which parse accepts one per placeholder; the others may be repeated and combined.
bool isValueFormat(Kind kind)
{
    return kind == Kind::Date || kind == Kind::Number || kind == Kind::YesNo;
}

// The source of a name: '?' starts a parameter, '#' a value of the report.
bool readSource(const QString &name, Placeholder *result, QString *error)
{
    // The keys keep their '#' and match with case, so #pageofpages is not found.
    static const QHash<QString, Placeholder::Source> reportValues = {
        {QStringLiteral("#page"), Placeholder::Source::PageNumber},
        {QStringLiteral("#pages"), Placeholder::Source::PageCount},
        {QStringLiteral("#pageOfPages"), Placeholder::Source::PageOfPages},
        {QStringLiteral("#date"), Placeholder::Source::PrintDate},
        {QStringLiteral("#count"), Placeholder::Source::RowCount},
        {QStringLiteral("#title"), Placeholder::Source::Title},
    };
    if (name.isEmpty()) {
        *error = QStringLiteral("un segnaposto senza nome: {}");
        return false;
    }
    if (name.startsWith(QLatin1Char('#'))) {
        if (!reportValues.contains(name)) {
            *error = QStringLiteral("valore sconosciuto {%1}: si possono usare {#page}, {#pages}, {#pageOfPages}, "
                                    "{#date}, {#count} e {#title}")
                         .arg(name);
            return false;
        }
        result->source = reportValues.value(name);
        return true;
    }
    if (name.startsWith(QLatin1Char('?'))) {
        result->source = Placeholder::Source::Parameter;
        // Trimmed again after the '?' is cut off, so {? Data} names "Data" just as {?Data} does.
        result->name = name.mid(1).trimmed();
        if (result->name.isEmpty()) {
            *error = QStringLiteral("un parametro senza nome: {?}");
            return false;
        }
        return true;
    }
    result->source = Placeholder::Source::Field;
    result->name = name;
    return true;
}

// Sees the argument as written, before readFormat trims it. Kinds without a test here, such as
// map, default and prefix, pass with whatever they hold.
bool checkArgument(const FormatName &format, const QString &argument, QString *error)
{
    if (format.kind == Kind::Number) {
        bool ok = false;
        const int decimals = argument.toInt(&ok);
        if (!ok || decimals < 0 || decimals > 9) {
            *error = QStringLiteral("il formato number vuole il numero di decimali da 0 a 9, non \"%1\"").arg(argument);
            return false;
        }
    }
    // Exactly one slash: "Sì/No" passes, "Sì" and "a/b/c" do not. Either side may be empty, as in
    // "/No".
    if (format.kind == Kind::YesNo && argument.count(QLatin1Char('/')) != 1) {
        *error = QStringLiteral("il formato yesno vuole i due testi separati da '/', come yesno:Sì/No");
        return false;
    }
    if ((format.kind == Kind::Place || format.kind == Kind::Sex) && argument.trimmed().isEmpty()) {
        *error = QStringLiteral("il formato %1 vuole il campo da cui legge, come %1:%2")
                     .arg(QLatin1String(format.name),
                          format.kind == Kind::Place ? QStringLiteral("ProvinciaNascita") : QStringLiteral("Sesso"));
        return false;
    }
    // An empty argument passes, whether the colon was left out or has nothing after it.
    if (format.kind == Kind::Article && !argument.isEmpty() && !argument.trimmed().endsWith(QLatin1Char('l'))) {
        *error = QStringLiteral("il formato article vuole un articolo o una preposizione in \"l\" (il, del, al, "
                                "dal, nel, sul), non \"%1\"")
                     .arg(argument);
        return false;
    }
    if (format.kind == Kind::Date && argument.trimmed().isEmpty()) {
        *error = QStringLiteral("il formato date vuole il modello della data, come date:d MMMM yyyy");
        return false;
    }
    return true;
}

bool readFormat(const QString &text, Placeholder::Format *result, QString *error)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    // Only the first colon divides, so "date:HH:mm" has the argument "HH:mm".
    const QString name = (colon < 0 ? text : text.left(colon)).trimmed();
    const QString argument = colon < 0 ? QString() : text.mid(colon + 1);
    for (const FormatName &format : formatNames) {
        if (name != QLatin1String(format.name))
            continue;
        // Tests for the colon, not for text after it: "prefix" is refused here, "prefix:" goes on
        // with an empty argument.
        if (format.needsArgument && colon < 0 && !format.argumentOptional) {
            *error = QStringLiteral("il formato %1 vuole un valore dopo i due punti").arg(name);
            return false;
        }
        if (!format.needsArgument && colon >= 0) {
            *error = QStringLiteral("il formato %1 non vuole valori").arg(name);
            return false;
        }
        if (!checkArgument(format, argument, error))
            return false;
        // These arguments are a word or a field name, so blanks around them are dropped: "place:
        // Provincia" gives "Provincia". Elsewhere blanks may be meant for printing, as in
        // "prefix:n. ", and stay.
        const bool named = format.kind == Kind::Article || format.kind == Kind::Place || format.kind == Kind::Sex;
        *result = {format.kind, named ? argument.trimmed() : argument};
        return true;
    }
    *error = QStringLiteral("formato sconosciuto \"%1\"").arg(name);
    return false;
}

} // namespace

bool Placeholder::parse(const QString &inner, Placeholder *result, QString *error)
{
    // Cut before the formats are read, so an argument cannot contain '|'. An empty text still
    // gives one empty part, which readSource refuses as nameless.
    const QStringList parts = inner.split(QLatin1Char('|'));
    Placeholder placeholder;
    if (!readSource(parts.first().trimmed(), &placeholder, error))
        return false;
    bool valueFormatSeen = false;
    for (int i = 1; i < parts.size(); ++i) {
        Format format;
        if (!readFormat(parts.at(i), &format, error))
            return false;
        if (isValueFormat(format.kind)) {
            // "date:d|number:2" is refused, "date:d|upper" is accepted.
            if (valueFormatSeen) {
                *error = QStringLiteral("in {%1} si può usare uno solo dei formati date, number e yesno").arg(inner);
                return false;
            }
            valueFormatSeen = true;
        }
        placeholder.formats.append(format);
    }
    *result = placeholder;
    return true;
}
