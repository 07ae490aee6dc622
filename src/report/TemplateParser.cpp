/*
 * Turns the XML of a print template into a ReportTemplate, or throws a ReportError naming the
 * place of the mistake. One parser object reads one template, always forward: a read method starts
 * on its element's start tag, takes the attributes, then consumes everything up to the matching
 * end tag. An include swaps in the fragment's own reader through FragmentScope, so the same
 * methods serve template and fragment. Fonts and parameters named on the way are collected and
 * checked after the last element, since a declaration may follow its use.
 */
#include "TemplateParser.h"

#include "FragmentPlacement.h"
#include "ListColumns.h"
#include "ReportError.h"
#include "TemplateFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

const char *const supportedVersion = "1";
// Nothing on paper measures ten metres: a larger number is a typing slip.
const double largestMeasure = 10000;

struct SectionName
{
    const char *name;
    SectionKind kind;
};

// The section elements, in the order a template must list them.
const SectionName sectionNames[] = {
    {"reportHeader", SectionKind::ReportHeader}, {"pageHeader", SectionKind::PageHeader},
    {"columnHeader", SectionKind::ColumnHeader}, {"detail", SectionKind::Detail},
    {"summary", SectionKind::Summary},           {"pageFooter", SectionKind::PageFooter},
    {"noData", SectionKind::NoData},
};

// Leaves `kind` untouched when the name is no section, so callers may use it only after a true
// result.
bool sectionKindOf(QStringView name, SectionKind *kind)
{
    for (const SectionName &section : sectionNames) {
        if (name == QLatin1String(section.name)) {
            *kind = section.kind;
            return true;
        }
    }
    return false;
}

// A sub-report prints in its place inside a section of the report: no pages of
// its own, so no page header or footer.
bool allowedInSubreport(SectionKind kind)
{
    return kind != SectionKind::PageHeader && kind != SectionKind::PageFooter;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool readPageSize(const QString &text, QPageSize *size)
{
    static const struct
    {
        const char *name;
        QPageSize::PageSizeId id;
    } named[] = {
        {"A3", QPageSize::A3}, {"A4", QPageSize::A4},         {"A5", QPageSize::A5},
        {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
    };
    for (const auto &entry : named) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            *size = QPageSize(entry.id);
            return true;
        }
    }
    // Two numbers in millimetres, width first, with a point for decimals: "210x297" and "99.5 x
    // 210" both match. A sign or a unit does not.
    static const QRegularExpression custom(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*x\\s*(\\d+(?:\\.\\d+)?)\\s*$"));
    const QRegularExpressionMatch match = custom.match(text);
    if (!match.hasMatch())
        return false;
    const QSizeF mm(match.captured(1).toDouble(), match.captured(2).toDouble());
    // Sheets under 10 mm on a side are refused here, before margins are considered. The exact
    // match below keeps an unusual size as written instead of rounding it to a standard sheet
    // close to it.
    if (mm.width() < 10 || mm.height() < 10)
        return false;
    *size = QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return true;
}

} // namespace

ReportTemplate TemplateParser::readFile(const QString &fileName, const QString &deliveredFolder)
{
    const TemplateFile file = TemplateFile::read(fileName);
    // The fault text is the end of a sentence that begins with the file's name, so the two are
    // joined without further punctuation.
    if (file.fault() != TemplateFile::Fault::None)
        throw ReportError(QStringLiteral("Il modello di stampa \"%1\" %2").arg(fileName, file.faultText()));
    return read(file.bytes(), fileName, deliveredFolder);
}

ReportTemplate TemplateParser::read(const QByteArray &xml, const QString &fileName, const QString &deliveredFolder)
{
    // The parser collects fonts, references and counters in its members while it reads, so each
    // template gets a new one.
    TemplateParser parser(xml, fileName, deliveredFolder);
    return parser.readReport();
}

// While a fragment is read, the parser reads from its file; afterwards from the
// file that included it again.
class TemplateParser::FragmentScope
{
public:
    // Saves the reader, the source file and the default font of the including file, then installs
    // the fragment's. The default font starts empty, so a fragment does not inherit the one of the
    // file that includes it.
    FragmentScope(TemplateParser &parser, QXmlStreamReader &xml, const Inclusion &inclusion)
        : m_parser(parser), m_xml(parser.m_xml), m_source(parser.m_source), m_font(parser.m_fragmentFont)
    {
        parser.m_xml = &xml;
        parser.m_source = inclusion.file;
        parser.m_fragmentFont.clear();
        parser.m_inclusions.append(inclusion);
    }
    // Runs on an exception too. failAt has composed its message by then, so the chain of
    // inclusions it needs is still complete when it reads it.
    ~FragmentScope()
    {
        m_parser.m_xml = m_xml;
        m_parser.m_source = m_source;
        m_parser.m_fragmentFont = m_font;
        m_parser.m_inclusions.removeLast();
    }
    FragmentScope(const FragmentScope &) = delete;
    FragmentScope &operator=(const FragmentScope &) = delete;

private:
    TemplateParser &m_parser;
    QXmlStreamReader *m_xml;
    QString m_source;
    QString m_font;
};

// The title starts as the file name without its last extension ("invoice.v2.xml" gives
// "invoice.v2") and is replaced if the template declares one. The byte count starts with the
// template itself, to which each included fragment is added.
TemplateParser::TemplateParser(const QByteArray &xml, const QString &fileName, const QString &deliveredFolder)
    : m_templateXml(xml),
      m_xml(&m_templateXml),
      m_source(fileName),
      m_expandedBytes(xml.size()),
      m_fileName(fileName),
      m_deliveredFolder(deliveredFolder),
      m_title(QFileInfo(fileName).completeBaseName())
{
}

// The root element of a template or fragment, after whatever may come before it.
void TemplateParser::readRoot(const char *name)
{
    bool found = false;
    while (!found && !m_xml->atEnd())
        found = readToken() == QXmlStreamReader::StartElement;
    if (!found) {
        // A file that ends before any element, such as an empty one, is reported as holding no
        // template rather than as broken XML.
        if (m_xml->hasError() && m_xml->error() != QXmlStreamReader::PrematureEndOfDocumentError)
            failXml();
        fail(QStringLiteral("il file non contiene un modello <%1>.").arg(QLatin1String(name)));
    }
    if (m_xml->name() != QLatin1String(name))
        fail(QStringLiteral("l'elemento principale deve essere <%1>, non <%2>.").arg(QLatin1String(name), elementName()));
}

void TemplateParser::readVersion()
{
    // Versions are compared as text, so "1.0" is not taken for "1".
    const QString version = requiredAttribute("version");
    if (version != QLatin1String(supportedVersion))
        fail(QStringLiteral("versione %1 del formato non prevista: questo programma legge la versione %2.")
                 .arg(version, QLatin1String(supportedVersion)));
}

ReportTemplate TemplateParser::readReport()
{
    readRoot("report");
    allowAttributes({"version", "title", "list"});
    readVersion();
    if (hasAttribute("title"))
        m_title = attribute("title");
    const bool list = flag("list", false);

    // The kinds are numbered in their required order, so one comparison catches both a misplaced
    // and a repeated section: a detail (3) after a summary (4) fails, and so does a second detail
    // (3 after 3).
    int lastSection = -1;
    while (nextChild()) {
        SectionKind kind;
        if (m_xml->name() == QLatin1String("page")) {
            readPage();
        } else if (m_xml->name() == QLatin1String("font")) {
            readFont();
        } else if (m_xml->name() == QLatin1String("parameter")) {
            readParameter();
        } else if (sectionKindOf(m_xml->name(), &kind)) {
            if (int(kind) <= lastSection)
                fail(QStringLiteral("la sezione <%1> è fuori posto: le sezioni vanno in quest'ordine, ognuna "
                                    "una volta sola: reportHeader, pageHeader, columnHeader, detail, summary, "
                                    "pageFooter, noData.")
                         .arg(elementName()));
            lastSection = int(kind);
            m_body.sections.append(readSection(kind, false));
        } else {
            fail(QStringLiteral("elemento <%1> sconosciuto in <report>.").arg(elementName()));
        }
    }
    // Has to wait until here: a font or parameter may be declared below the sections that use it,
    // and fonts may also come from fragments.
    checkReferences();
    // Columns are looked for only in a template marked as a list; any other gets none, which is
    // how ReportTemplate tells the two apart.
    const QVector<ListColumn> columns = list ? ListColumns::find(m_body, m_fileName) : QVector<ListColumn>();
    return ReportTemplate(m_fileName, m_title, m_page, m_fonts, m_parameters, m_body, columns);
}

void TemplateParser::readPage()
{
    if (m_pageSeen)
        fail(QStringLiteral("<page> compare due volte."));
    m_pageSeen = true;
    allowAttributes({"size", "orientation", "marginTop", "marginBottom", "marginLeft", "marginRight"});
    if (hasAttribute("size") && !readPageSize(attribute("size"), &m_page.size))
        fail(QStringLiteral("formato di pagina \"%1\" sconosciuto: si usano A3, A4, A5, Letter, Legal "
                            "oppure larghezza x altezza in millimetri, come 210x297.")
                 .arg(attribute("size")));
    checkSheetSize();
    const QString orientation = hasAttribute("orientation") ? attribute("orientation") : QStringLiteral("portrait");
    if (orientation == QLatin1String("portrait"))
        m_page.orientation = QPageLayout::Portrait;
    else if (orientation == QLatin1String("landscape"))
        m_page.orientation = QPageLayout::Landscape;
    else
        fail(QStringLiteral("orientamento \"%1\" sconosciuto: portrait (verticale) o landscape (orizzontale).")
                 .arg(orientation));
    // A margin the template leaves out keeps the value m_page already has.
    m_page.margins = QMarginsF(length("marginLeft", m_page.margins.left()), length("marginTop", m_page.margins.top()),
                               length("marginRight", m_page.margins.right()),
                               length("marginBottom", m_page.margins.bottom()));
    // Checked after size, orientation and margins have all been set, since a change in one of them
    // can use up the room the others left.
    if (m_page.contentRect().width() < 10 || m_page.contentRect().height() < 10)
        fail(QStringLiteral("i margini non lasciano spazio sulla pagina."));
    finishEmptyElement();
}

void TemplateParser::checkSheetSize() const
{
    const QSizeF largest = PageSetup::largestSheet();
    if (!PageSetup::fitsLargestSheet(m_page.size.size(QPageSize::Millimeter)))
        fail(QStringLiteral("il formato di pagina \"%1\" è più grande di un foglio A0 (%2 x %3 millimetri), il più "
                            "grande che si stampa.")
                 .arg(attribute("size"))
                 .arg(largest.width())
                 .arg(largest.height()));
}

void TemplateParser::readFont()
{
    allowAttributes({"id", "family", "size", "bold", "italic", "underline"});
    TemplateFont font;
    font.sourceFile = m_source;
    // Kept now because finishEmptyElement moves the reader on, and the message about a duplicate
    // must point to this declaration.
    font.sourceLine = line();
    font.id = requiredAttribute("id");
    font.family = requiredAttribute("family");
    font.pointSize = number("size", 0, true, {1, 200, " punti"});
    font.bold = flag("bold", false);
    font.italic = flag("italic", false);
    font.underline = flag("underline", false);
    // The first font a fragment declares becomes the default for its texts. This comes before the
    // search for duplicates, so a font already known from elsewhere still becomes the default when
    // the method returns early.
    if (!m_inclusions.isEmpty() && m_fragmentFont.isEmpty())
        m_fragmentFont = font.id;
    finishEmptyElement();
    // Inside a fragment an identical declaration is dropped quietly, and one with the same id but
    // another family, size or style is an error. In the template's own file even an identical
    // repetition is an error.
    for (const TemplateFont &other : std::as_const(m_fonts)) {
        if (other.id != font.id)
            continue;
        // Fragments may share a font, and a fragment may be included twice.
        if (!m_inclusions.isEmpty() && other.sameAs(font))
            return;
        failAt(font.sourceLine, QStringLiteral("il carattere \"%1\" è dichiarato due volte.").arg(font.id));
    }
    m_fonts.append(font);
}

void TemplateParser::readParameter()
{
    allowAttributes({"name"});
    QString name = requiredAttribute("name").trimmed();
    // "?Data" and "Data" name the same parameter. The mark is removed before the search, so the
    // two spellings also count as a duplicate, and references are compared without it.
    if (name.startsWith(QLatin1Char('?')))
        name = name.mid(1);
    if (m_parameters.contains(name))
        fail(QStringLiteral("il parametro \"%1\" è dichiarato due volte.").arg(name));
    m_parameters.append(name);
    finishEmptyElement();
}

ReportSection TemplateParser::readSection(SectionKind kind, bool inSubreport)
{
    if (inSubreport && !allowedInSubreport(kind))
        fail(QStringLiteral("un sottoreport non ha la sezione <%1>: stampa nel posto che occupa, senza pagine "
                            "proprie.")
                 .arg(elementName()));
    // Page headers and footers accept only a height. The two flags read below are then absent and
    // stay false.
    const bool pageBand = kind == SectionKind::PageHeader || kind == SectionKind::PageFooter;
    if (pageBand)
        allowAttributes({"height"});
    else
        allowAttributes({"height", "newPageAfter", "keepTogether"});

    ReportSection section;
    section.kind = kind;
    section.sourceLine = line();
    const QString height = attribute("height");
    // A missing height and "auto" mean the same: section.height stays 0 and the layout takes the
    // bottom of the lowest object instead.
    section.autoHeight = height.isEmpty() || height == QLatin1String("auto");
    if (!section.autoHeight)
        section.height = length("height", 0);
    section.newPageAfter = flag("newPageAfter", false);
    section.keepTogether = flag("keepTogether", false);

    // Must be set before the content is read, because appendPlaceholder consults it for each
    // placeholder it meets. It holds until the next section starts, which is why readSubreport has
    // to put it back.
    m_pageValuesAllowed = pageBand && !inSubreport;
    while (nextChild())
        readContent(section.objects, inSubreport);
    return section;
}

void TemplateParser::readContent(QVector<ReportObject> &objects, bool inSubreport)
{
    // Includes and groups yield several objects, which are added flat to the section's list in
    // reading order. Only the group number on each object remembers that they belonged together.
    if (m_xml->name() == QLatin1String("include"))
        objects += readInclude(inSubreport);
    else if (m_xml->name() == QLatin1String("group"))
        objects += readGroup(inSubreport);
    else
        objects.append(readObject(inSubreport));
}

ReportObject TemplateParser::readObject(bool inSubreport)
{
    ReportObject object;
    // Taken before the object is read, since by its end the reader stands on a later line. Inside
    // a fragment the source is the fragment's file.
    object.sourceFile = m_source;
    object.sourceLine = line();
    const QStringView name = m_xml->name();
    if (name == QLatin1String("text")) {
        readText(object);
    } else if (name == QLatin1String("image")) {
        readImage(object);
    } else if (name == QLatin1String("line")) {
        readLine(object);
    } else if (name == QLatin1String("box")) {
        readBox(object);
    } else if (name == QLatin1String("subreport")) {
        // Refused before anything is read, so the counter of sub-reports and the single saved flag
        // in readSubreport never have to deal with nesting.
        if (inSubreport)
            fail(QStringLiteral("un sottoreport non può contenere un altro sottoreport."));
        readSubreport(object);
    } else {
        fail(QStringLiteral("oggetto <%1> sconosciuto: in una sezione vanno text, image, line, box, subreport "
                            "e include.")
                 .arg(elementName()));
    }
    return object;
}

void TemplateParser::readRect(ReportObject &object, bool widthRequired, bool heightRequired)
{
    object.rect = QRectF(length("x", 0), length("y", 0), length("width", 0, widthRequired),
                         length("height", 0, heightRequired));
}

void TemplateParser::readText(ReportObject &object)
{
    allowAttributes({"name", "x", "y", "width", "height", "font", "align", "grow", "collapse", "lineSpacing",
                     "padding", "border", "color"});
    object.kind = ObjectKind::Text;
    object.name = attribute("name");
    object.grow = flag("grow", true);
    object.collapse = flag("collapse", false);
    // A text that grows may omit its height, which then is 0 and comes from its lines. One of
    // fixed size must state it, as the layout cuts its lines to that height.
    readRect(object, true, !object.grow);
    // Own font first, then the default of the fragment being read. Outside a fragment that default
    // is normally empty; an empty id is passed on as it is and not checked as a reference.
    object.fontId = hasAttribute("font") ? attribute("font") : m_fragmentFont;
    if (!object.fontId.isEmpty())
        m_fontReferences.append({object.fontId, m_source, line()});
    const QString align = hasAttribute("align") ? attribute("align") : QStringLiteral("left");
    static const QHash<QString, TextAlign> aligns = {{QStringLiteral("left"), TextAlign::Left},
                                                     {QStringLiteral("center"), TextAlign::Center},
                                                     {QStringLiteral("right"), TextAlign::Right},
                                                     {QStringLiteral("justify"), TextAlign::Justify}};
    if (!aligns.contains(align))
        fail(QStringLiteral("allineamento \"%1\" sconosciuto: left, center, right o justify.").arg(align));
    object.align = aligns.value(align);
    object.lineSpacing = number("lineSpacing", 1.0, false, {0.5, 5, " (1 è l'interlinea normale)"});
    object.padding = length("padding", 0);
    object.border = length("border", 0);
    object.color = colour("color", Qt::black);

    // The inline methods add to these shared members, so what the previous text left must go.
    // Starting as if after a space drops the line break and indentation that follow the start tag.
    m_pieces.clear();
    m_buffer.clear();
    m_lastWasSpace = true;
    Style style;
    readInline(style);
    // With a line break on either side, "Total: <b>{?Data}</b>" ends as two pieces, the literal
    // "Total: " and the field: the space made from the last line break is removed here.
    trimTrailingSpace();
    object.pieces = m_pieces;
}

void TemplateParser::readImage(ReportObject &object)
{
    allowAttributes({"name", "field", "x", "y", "width", "height", "align"});
    object.kind = ObjectKind::Image;
    object.name = attribute("name");
    object.field = requiredAttribute("field");
    readRect(object, true, true);
    // Pictures are centred when nothing is said, while texts start at the left. Justify has no
    // meaning for a picture and is refused.
    const QString align = hasAttribute("align") ? attribute("align") : QStringLiteral("center");
    if (align == QLatin1String("left"))
        object.align = TextAlign::Left;
    else if (align == QLatin1String("center"))
        object.align = TextAlign::Center;
    else if (align == QLatin1String("right"))
        object.align = TextAlign::Right;
    else
        fail(QStringLiteral("allineamento \"%1\" sconosciuto per un'immagine: left, center o right.").arg(align));
    finishEmptyElement();
}

void TemplateParser::readLine(ReportObject &object)
{
    allowAttributes({"name", "x1", "y1", "x2", "y2", "thickness", "color"});
    object.kind = ObjectKind::Line;
    object.name = attribute("name");
    object.line = QLineF(length("x1", 0, true), length("y1", 0, true), length("x2", 0, true), length("y2", 0, true));
    // The ends may be given in either direction. A line from (100, 20) to (10, 5) gets the
    // rectangle at (10, 5), 90 wide and 15 high, so the layout can rely on its top and bottom.
    object.rect = QRectF(object.line.p1(), object.line.p2()).normalized();
    object.thickness = length("thickness", 0.5);
    object.color = colour("color", Qt::black);
    finishEmptyElement();
}

void TemplateParser::readBox(ReportObject &object)
{
    allowAttributes({"name", "x", "y", "width", "height", "border", "color", "fill"});
    object.kind = ObjectKind::Box;
    object.name = attribute("name");
    readRect(object, true, true);
    object.border = length("border", 0.5);
    object.color = colour("color", Qt::black);
    // Without the attribute the colour is invalid, which the painter takes as no fill at all.
    object.fill = colour("fill", QColor());
    finishEmptyElement();
}

void TemplateParser::readSubreport(ReportObject &object)
{
    allowAttributes({"name", "x", "y", "width", "height"});
    object.kind = ObjectKind::Subreport;
    object.name = requiredAttribute("name");
    readRect(object, true, false);
    // Numbered in reading order, which is also the order of sections and objects that
    // ReportTemplate::subreports follows. Callers bind data by this position, so both must stay in
    // step.
    object.subreportIndex = m_subreportCount++;

    // Reading the inner sections switches page values off. Without the restore below, a {#page}
    // placed after a sub-report in the same page header would be refused.
    const bool pageValuesAllowed = m_pageValuesAllowed;
    auto body = std::make_shared<ReportBody>();
    int lastSection = -1;
    while (nextChild()) {
        SectionKind kind;
        if (!sectionKindOf(m_xml->name(), &kind))
            fail(QStringLiteral("elemento <%1> sconosciuto in <subreport>: vi vanno solo sezioni.").arg(elementName()));
        if (int(kind) <= lastSection)
            fail(QStringLiteral("la sezione <%1> del sottoreport è fuori posto.").arg(elementName()));
        lastSection = int(kind);
        body->sections.append(readSection(kind, true));
    }
    m_pageValuesAllowed = pageValuesAllowed;
    object.body = body;
}

// <group>: objects (and includes) that the page flow never divides; when
// they do not fit in the rest of a page they move on together.
QVector<ReportObject> TemplateParser::readGroup(bool inSubreport)
{
    allowAttributes({});
    QVector<ReportObject> objects;
    while (nextChild())
        readContent(objects, inSubreport);
    // Runs after the content is read, so an outer group overwrites the numbers its inner groups
    // have just given: nested groups end up as one.
    keepTogether(objects);
    return objects;
}

void TemplateParser::keepTogether(QVector<ReportObject> &objects)
{
    const int group = m_groupCount++;
    for (ReportObject &object : objects)
        object.keepGroup = group;
}

QVector<ReportObject> TemplateParser::readInclude(bool inSubreport)
{
    allowAttributes({"file", "x", "y", "width", "keepTogether"});
    const bool together = flag("keepTogether", false);
    // The include's own line, used in each message about it from here on: the reader moves past
    // the element before the fragment is opened.
    const int at = line();
    const QString file = requiredAttribute("file");
    const QPointF offset(length("x", 0), length("y", 0));
    // Zero stands for "no width asked", so a width written in the template has to be greater than
    // zero to be told apart from it.
    const double width = hasAttribute("width") ? length("width", 0) : 0;
    if (hasAttribute("width") && width <= 0)
        fail(QStringLiteral("l'attributo width di <include> deve essere maggiore di zero."));
    // The attributes belong to the start tag the reader stands on, so all of them have to be read
    // before this call moves it on.
    finishEmptyElement();

    const Inclusion inclusion = inclusionOf(file, at);
    const QByteArray xml = readFragmentFile(inclusion.file, file, at);
    Fragment fragment;
    {
        // The scope is declared after the reader and so ends before it. m_xml therefore points to
        // the including file's reader again by the time this one is destroyed.
        QXmlStreamReader reader(xml);
        FragmentScope scope(*this, reader, inclusion);
        fragment = readFragment(inSubreport);
    }
    // Outside the scope, so the message points to the include in the including file and not to a
    // line of the fragment.
    if (width > 0 && fragment.width <= 0)
        failAt(at, QStringLiteral("il frammento \"%1\" non dichiara la larghezza per cui è disegnato "
                                  "(<fragment width=\"...\">): senza, non si può distendere su %2 mm.")
                       .arg(file, QString::number(width)));
    // An include 83 mm wide of a fragment drawn for 166 mm gets the factor 0.5; without a width
    // the factor is 1.
    FragmentPlacement::place(fragment.objects, offset, width > 0 ? width / fragment.width : 1);
    // Replaces the group numbers set inside the fragment, so that it moves as one piece.
    if (together)
        keepTogether(fragment.objects);
    return fragment.objects;
}

// The fragment an <include> names, refused when it would include itself or go
// deeper than the limit.
TemplateParser::Inclusion TemplateParser::inclusionOf(const QString &file, int at) const
{
    Inclusion inclusion;
    inclusion.file = fragmentPath(file);
    // The canonical path resolves links and "..", so a file reached under two different names is
    // still recognised as the same one. It is empty when the file does not exist.
    inclusion.canonicalFile = QFileInfo(inclusion.file).canonicalFilePath();
    inclusion.includedFrom = m_source;
    inclusion.includedAt = at;
    // Counts only the inclusions open at this moment, one inside the other. Any number of
    // fragments side by side does not add to the depth.
    if (m_inclusions.size() == maxIncludeDepth)
        failAt(at, QStringLiteral("i frammenti si includono uno dentro l'altro per più di %1 livelli.").arg(maxIncludeDepth));
    // The template is compared separately because m_inclusions lists only the fragments.
    bool cycle = QFileInfo(m_fileName).canonicalFilePath() == inclusion.canonicalFile;
    for (const Inclusion &open : m_inclusions)
        cycle = cycle || open.canonicalFile == inclusion.canonicalFile;
    // A missing file has an empty canonical path, which proves nothing about a cycle. It passes
    // here and is reported as missing when readFragmentFile tries to open it.
    if (cycle && !inclusion.canonicalFile.isEmpty())
        failAt(at, QStringLiteral("il frammento \"%1\" include se stesso (attraverso i frammenti che include): "
                                  "l'inclusione non finirebbe mai.")
                       .arg(file));
    return inclusion;
}

// A fragment is named from the folder of the file that includes it; one that is
// not there, below the template's folder, is taken from the same place below the
// delivered folder.
QString TemplateParser::fragmentPath(const QString &file) const
{
    // Relative to the file being read, so a fragment in a subfolder names its neighbours from that
    // subfolder and not from the template's.
    const QString beside = QDir::cleanPath(QFileInfo(m_source).absoluteDir().filePath(file));
    if (m_deliveredFolder.isEmpty() || QFileInfo::exists(beside))
        return beside;
    // For a template including "parts/head.xml", this is "parts/head.xml" again, which is then
    // looked up below the delivered folder. A path that climbs out of the template's folder has no
    // counterpart there and is left as it is.
    const QString below = QFileInfo(m_fileName).absoluteDir().relativeFilePath(beside);
    if (below.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(below))
        return beside;
    const QString delivered = QDir::cleanPath(QDir(m_deliveredFolder).filePath(below));
    // When neither exists the first path is returned, so the error names the place where the
    // fragment was expected.
    return QFileInfo::exists(delivered) ? delivered : beside;
}

QByteArray TemplateParser::readFragmentFile(const QString &path, const QString &file, int at)
{
    const TemplateFile fragment = TemplateFile::read(path);
    // A missing fragment gets its own message with both the name as written and the path tried, as
    // the two can differ by folder.
    if (fragment.fault() == TemplateFile::Fault::Missing)
        failAt(at, QStringLiteral("il frammento \"%1\" non esiste (cercato come \"%2\").").arg(file, path));
    if (fragment.fault() != TemplateFile::Fault::None)
        failAt(at, QStringLiteral("il frammento \"%1\" %2").arg(file, fragment.faultText()));
    // Counted before the bytes are parsed, so an expansion over the limit stops before this
    // fragment adds any objects.
    countExpansion(fragment.bytes().size(), at);
    return fragment.bytes();
}

// Every inclusion counts the whole fragment again: a few fragments that each
// include another several times would otherwise make a template of gigabytes.
void TemplateParser::countExpansion(qint64 bytes, int at)
{
    m_expandedBytes += bytes;
    if (m_expandedBytes > maximumExpansion)
        failAt(at, QStringLiteral("con i frammenti che include (ognuno contato ogni volta che è incluso) il modello "
                                  "supera i %1: si includono troppi frammenti, o troppe volte.")
                       .arg(TemplateFile::megabytes(maximumExpansion)));
}

// <fragment version="1" width="166">: fonts, then objects and includes.
TemplateParser::Fragment TemplateParser::readFragment(bool inSubreport)
{
    readRoot("fragment");
    allowAttributes({"version", "width"});
    readVersion();
    Fragment fragment;
    // Zero means the fragment declares no width; it can then be included only without asking for
    // one.
    fragment.width = length("width", 0);
    while (nextChild()) {
        // Fonts and content may be mixed, but a text without a font takes the default known when
        // it is read. A font declared below that text does not reach it.
        if (m_xml->name() == QLatin1String("font"))
            readFont();
        else
            readContent(fragment.objects, inSubreport);
    }
    return fragment;
}

void TemplateParser::readInline(const Style &style)
{
    while (!m_xml->atEnd()) {
        switch (readToken()) {
        case QXmlStreamReader::Characters:
            // The reader may deliver one stretch of text in several parts, for instance around a
            // comment. Collecting them until the next tag lets flushText see a placeholder whole.
            m_buffer += m_xml->text();
            break;
        case QXmlStreamReader::StartElement:
            // What was collected so far belongs to the outer style, so it has to become pieces
            // before the inner element adds its own.
            flushText(style);
            readInlineElement(style);
            break;
        case QXmlStreamReader::EndElement:
            // This end tag closes the element whose content this call reads, since inner elements
            // consume their own. The caller goes on with its own style.
            flushText(style);
            return;
        default:
            break;
        }
    }
    // Reached when the input ends or breaks before the end tag; a well-formed text leaves through
    // the return above.
    failXml();
}

void TemplateParser::readInlineElement(const Style &style)
{
    const QStringView name = m_xml->name();
    Style inner = style;
    if (name == QLatin1String("br")) {
        allowAttributes({});
        // Blanks on both sides of a break vanish: the one before it is trimmed here, and the flag
        // set below drops those that follow.
        trimTrailingSpace();
        TextPiece piece;
        piece.kind = TextPiece::Kind::LineBreak;
        m_pieces.append(piece);
        m_lastWasSpace = true;
        // Consumes the end tag that the reader reports even for <br/>. Left in place, it would be
        // taken by readInline as the end of the surrounding element.
        if (m_xml->readNext() != QXmlStreamReader::EndElement)
            fail(QStringLiteral("<br/> va scritto vuoto."));
        return;
    }
    if (name == QLatin1String("b")) {
        allowAttributes({});
        inner.bold = true;
    } else if (name == QLatin1String("i")) {
        allowAttributes({});
        inner.italic = true;
    } else if (name == QLatin1String("u")) {
        allowAttributes({});
        inner.underline = true;
    } else if (name == QLatin1String("span")) {
        allowAttributes({"font"});
        // A span starts from a plain style: inside <b> its text gets only the span's font, without
        // the bold flag of the element around it. Bold, italic and underline, in contrast, add to
        // the outer style.
        inner = Style();
        inner.fontId = requiredAttribute("font");
        m_fontReferences.append({inner.fontId, m_source, line()});
    } else {
        fail(QStringLiteral("<%1> non va dentro un testo: vi vanno b, i, u, span e br.").arg(elementName()));
    }
    // Each level is a further recursion of readInline, so the limit also bounds the stack that a
    // deeply nested text can use.
    if (m_inlineDepth == maxInlineDepth)
        failAt(line(),
               QStringLiteral("gli stili del testo (b, i, u, span) vanno uno dentro l'altro per più di %1 livelli: "
                              "chiudere gli elementi lasciati aperti.")
                   .arg(maxInlineDepth),
               int(m_xml->columnNumber()));
    ++m_inlineDepth;
    readInline(inner);
    --m_inlineDepth;
}

// Runs of blanks become one space and placeholders become pieces of their own.
void TemplateParser::flushText(const Style &style)
{
    if (m_buffer.isEmpty())
        return;
    QString text;
    for (const QChar c : std::as_const(m_buffer)) {
        // Only space, tab and line ends count as blanks, so a no-break space written as &#160; is
        // kept. The flag lives on between calls: a space before <b> and another just inside it
        // print as one.
        if (isBlank(c)) {
            if (!m_lastWasSpace)
                text += QLatin1Char(' ');
            m_lastWasSpace = true;
        } else {
            text += c;
            m_lastWasSpace = false;
        }
    }
    m_buffer.clear();

    QString literal;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool brace = c == QLatin1Char('{') || c == QLatin1Char('}');
        // A doubled brace prints one brace: "{{?Data}}" gives the literal "{?Data}", with the
        // second brace of each pair skipped below. A single opening brace starts a placeholder
        // that runs to the next closing one.
        const bool doubled = brace && i + 1 < text.size() && text.at(i + 1) == c;
        if (c == QLatin1Char('{') && !doubled) {
            const int close = text.indexOf(QLatin1Char('}'), i + 1);
            if (close < 0)
                fail(QStringLiteral("una graffa aperta non è chiusa; per stampare una graffa si scrive {{."));
            // The literal before the placeholder is added first to keep the printing order. If
            // there is none, appendLiteral adds no piece.
            appendLiteral(literal, style);
            literal.clear();
            appendPlaceholder(text.mid(i + 1, close - i - 1), style);
            // Continues on the closing brace, which the loop's own step then passes.
            i = close;
        } else if (c == QLatin1Char('}') && !doubled) {
            fail(QStringLiteral("una graffa chiusa non ha la sua apertura; per stampare una graffa si scrive }}."));
        } else {
            literal += c;
            if (doubled)
                ++i;
        }
    }
    appendLiteral(literal, style);
}

void TemplateParser::appendLiteral(const QString &text, const Style &style)
{
    if (text.isEmpty())
        return;
    TextPiece piece;
    piece.kind = TextPiece::Kind::Literal;
    piece.literal = text;
    piece.fontId = style.fontId;
    piece.bold = style.bold;
    piece.italic = style.italic;
    piece.underline = style.underline;
    m_pieces.append(piece);
}

void TemplateParser::appendPlaceholder(const QString &inner, const Style &style)
{
    // Catches a brace left open earlier: in "{a {b}" the first closing brace is the one after b,
    // so the inner text is "a {b".
    if (inner.contains(QLatin1Char('{')))
        fail(QStringLiteral("una graffa dentro il segnaposto {%1.").arg(inner));
    TextPiece piece;
    QString error;
    if (!Placeholder::parse(inner, &piece.placeholder, &error))
        fail(error + QLatin1Char('.'));
    // The flag is that of the section being read, so a fragment with {#page} can be included in a
    // page footer but not in a detail.
    if (piece.placeholder.isPageValue() && !m_pageValuesAllowed)
        fail(QStringLiteral("{#page} e {#pages} si stampano solo in pageHeader e pageFooter."));
    // Whether the parameter exists is decided in checkReferences; the file and line are stored
    // because the reader will be elsewhere by then.
    if (piece.placeholder.source == Placeholder::Source::Parameter)
        m_parameterReferences.append({piece.placeholder.name, m_source, line()});
    piece.kind = TextPiece::Kind::Field;
    piece.fontId = style.fontId;
    piece.bold = style.bold;
    piece.italic = style.italic;
    piece.underline = style.underline;
    m_pieces.append(piece);
}

// A text does not end, nor a line end, with the space left from the line breaks
// of the file.
void TemplateParser::trimTrailingSpace()
{
    if (m_pieces.isEmpty() || m_pieces.last().kind != TextPiece::Kind::Literal)
        return;
    QString &literal = m_pieces.last().literal;
    // One character is enough, since flushText has already reduced each run of blanks to a single
    // space. A literal left empty is removed, so that no piece without text remains.
    if (literal.endsWith(QLatin1Char(' ')))
        literal.chop(1);
    if (literal.isEmpty())
        m_pieces.removeLast();
}

void TemplateParser::checkReferences() const
{
    // The errors are raised with the stored file and line, not through fail: the reader has
    // reached the end of the template and the fragments are closed, so its current line would
    // mislead.
    for (const Reference &font : m_fontReferences) {
        bool known = false;
        for (const TemplateFont &declared : m_fonts)
            known = known || declared.id == font.name;
        if (!known)
            throw ReportError::atSource(m_fileName, font.file, font.line,
                                        QStringLiteral("il carattere \"%1\" non è dichiarato con <font id=\"%1\" .../>.")
                                            .arg(font.name));
    }
    for (const Reference &parameter : m_parameterReferences) {
        if (!m_parameters.contains(parameter.name))
            throw ReportError::atSource(m_fileName, parameter.file, parameter.line,
                                        QStringLiteral("il parametro {?%1} non è dichiarato con <parameter name=\"%1\"/>.")
                                            .arg(parameter.name));
    }
}

QXmlStreamReader::TokenType TemplateParser::readToken()
{
    const QXmlStreamReader::TokenType token = m_xml->readNext();
    // Document types and entities are refused as soon as their token appears, before any of their
    // content can reach a text.
    if (token == QXmlStreamReader::DTD)
        fail(QStringLiteral("una dichiarazione <!DOCTYPE> non è ammessa in un modello, né le entità che vi si "
                            "dichiarano: per i caratteri speciali si scrivono &amp; &lt; &gt; &quot; &apos; "
                            "oppure il numero del carattere, come &#160;."));
    if (token == QXmlStreamReader::EntityReference)
        fail(QStringLiteral("l'entità &%1; non è ammessa: si scrivono solo &amp; &lt; &gt; &quot; &apos; "
                            "oppure il numero del carattere, come &#160;.")
                 .arg(m_xml->name()));
    return token;
}

bool TemplateParser::nextChild()
{
    // Moves to the next child's start tag, or returns false on the end tag of the current element.
    // The caller must read each child to its end tag before calling again; otherwise the child's
    // end would pass for the parent's. Comments and blanks between elements are skipped.
    while (!m_xml->atEnd()) {
        switch (readToken()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
            return false;
        case QXmlStreamReader::Characters:
            if (!m_xml->isWhitespace())
                fail(QStringLiteral("testo fuori posto: \"%1\"; uno scritto va dentro un elemento <text>.")
                         .arg(m_xml->text().trimmed().toString()));
            break;
        default:
            break;
        }
    }
    failXml();
}

void TemplateParser::finishEmptyElement()
{
    // Copied first, because nextChild moves the reader on and the message needs both the outer and
    // the inner name.
    const QString name = elementName();
    if (nextChild())
        fail(QStringLiteral("<%1> non può contenere <%2>.").arg(name, elementName()));
}

void TemplateParser::allowAttributes(std::initializer_list<const char *> names)
{
    // An unknown name stops the reading, so a misspelt optional attribute does not silently fall
    // back to its default. An empty list allows no attribute at all.
    for (const QXmlStreamAttribute &attribute : m_xml->attributes()) {
        bool known = false;
        for (const char *name : names)
            known = known || attribute.name() == QLatin1String(name);
        if (!known)
            fail(QStringLiteral("attributo \"%1\" sconosciuto in <%2>.").arg(attribute.name(), elementName()));
    }
}

bool TemplateParser::hasAttribute(const char *name) const
{
    return m_xml->attributes().hasAttribute(QLatin1String(name));
}

QString TemplateParser::attribute(const char *name) const
{
    return m_xml->attributes().value(QLatin1String(name)).toString();
}

QString TemplateParser::requiredAttribute(const char *name)
{
    // An attribute with only blanks counts as missing, and callers get the value without blanks
    // around it.
    const QString value = attribute(name).trimmed();
    if (value.isEmpty())
        fail(QStringLiteral("manca l'attributo %1 in <%2>.").arg(QLatin1String(name), elementName()));
    return value;
}

double TemplateParser::number(const char *name, double fallback, bool required, const Range &range)
{
    // The fallback is returned without being checked against the range.
    if (!hasAttribute(name)) {
        if (required)
            fail(QStringLiteral("manca l'attributo %1 in <%2>.").arg(QLatin1String(name), elementName()));
        return fallback;
    }
    bool ok = false;
    const double value = attribute(name).trimmed().toDouble(&ok);
    // The conversion can accept "nan" and "inf". They are stopped here because a NaN would also
    // slip through both range comparisons, each of which is false for it.
    if (!ok || !std::isfinite(value))
        fail(QStringLiteral("l'attributo %1 di <%2> vuole un numero (con il punto per i decimali), non \"%3\".")
                 .arg(QLatin1String(name), elementName(), attribute(name)));
    // Where the range starts at 0, a negative value gets a plainer message. A font size of -3 gets
    // the range message instead, as its range starts at 1.
    if (range.minimum == 0 && value < 0)
        fail(QStringLiteral("l'attributo %1 di <%2> non può essere negativo.").arg(QLatin1String(name), elementName()));
    if (value < range.minimum || value > range.maximum)
        fail(QStringLiteral("l'attributo %1 di <%2> va da %3 a %4%5, non \"%6\".")
                 .arg(QLatin1String(name), elementName(), QString::number(range.minimum),
                      QString::number(range.maximum), QString::fromUtf8(range.unit), attribute(name).trimmed()));
    return value;
}

double TemplateParser::number(const char *name, double fallback, bool required)
{
    return number(name, fallback, required, {-largestMeasure, largestMeasure, ""});
}

// A position, size or thickness: a number that cannot be negative.
double TemplateParser::length(const char *name, double fallback, bool required)
{
    return number(name, fallback, required, {0, largestMeasure, ""});
}

bool TemplateParser::flag(const char *name, bool fallback)
{
    if (!hasAttribute(name))
        return fallback;
    // Exactly these two words, in lower case; "1", "yes", "True" or an empty value end in the
    // error below.
    const QString value = attribute(name).trimmed();
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    fail(QStringLiteral("l'attributo %1 di <%2> vale true o false, non \"%3\".")
             .arg(QLatin1String(name), elementName(), value));
}

QColor TemplateParser::colour(const char *name, const QColor &fallback)
{
    if (!hasAttribute(name))
        return fallback;
    // Qt's own colour names, such as "red", are understood as well as the #RRGGBB form.
    const QColor value = QColor::fromString(attribute(name).trimmed());
    if (!value.isValid())
        fail(QStringLiteral("colore \"%1\" non valido in <%2>: si scrive come #RRGGBB.")
                 .arg(attribute(name), elementName()));
    return value;
}

QString TemplateParser::elementName() const
{
    return m_xml->name().toString();
}

int TemplateParser::line() const
{
    // Where the reader stands now, not where the element began, so a method that reports later has
    // to keep the value it got at the start tag.
    return int(m_xml->lineNumber());
}

void TemplateParser::fail(const QString &what) const
{
    failAt(line(), what);
}

// In a fragment, the message names the fragment and its line, then where the
// template included it.
void TemplateParser::failAt(int line, const QString &what, int column) const
{
    if (m_inclusions.isEmpty())
        throw ReportError::atLine(m_fileName, line, what, column);
    QStringList where;
    // From the innermost inclusion outwards, so the message leads step by step from the faulty
    // fragment back to the template.
    for (auto inclusion = m_inclusions.crbegin(); inclusion != m_inclusions.crend(); ++inclusion)
        where.append(QStringLiteral("incluso alla riga %1 di \"%2\"").arg(inclusion->includedAt).arg(inclusion->includedFrom));
    QString text = what;
    // The full stop moves behind the added parenthesis: "text." becomes "text (...)."
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    throw ReportError::inFragment(m_fileName, m_source, line,
                                  text + QStringLiteral(" (") + where.join(QStringLiteral(", ")) + QStringLiteral(")."),
                                  column);
}

void TemplateParser::failXml() const
{
    fail(QStringLiteral("XML non valido: %1.").arg(m_xml->errorString()));
}
