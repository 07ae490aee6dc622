/*
 * Writes the help document and reads it back with patterns that expect that same shape. compose
 * puts each topic in a section whose id comes from anchorName; parse finds the sections by that
 * id, and read replaces the whole object with what parse made of a file. Titles are escaped on
 * writing and turned back into plain text on reading, while bodies pass through as HTML.
 */
#include "HelpFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>

namespace {

// sectionPattern spells this prefix out as well, so the two must change together.
const QString anchorPrefix = QStringLiteral("topic-");

// The element patterns of the format. The file is written by the build from the
// topic files, so its shape is known; these are not a general HTML parser.
const QRegularExpression &sectionPattern()
{
    // The lazy match ends at the first closing tag, so a topic's body must not contain a section
    // of its own.
    static const QRegularExpression pattern(
        QStringLiteral(R"re(<section\b[^>]*?\bid\s*=\s*"topic-(\d+)"[^>]*>(.*?)</section\s*>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

const QRegularExpression &headingPattern()
{
    // Anchored at the start: only a heading that opens the section is its title, and a later h1
    // stays in the body.
    static const QRegularExpression pattern(
        QStringLiteral(R"re(^\s*<h1\b[^>]*>(.*?)</h1\s*>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

QString firstElementText(const QString &text, const QString &tag)
{
    const QRegularExpression pattern(QStringLiteral("<%1\\b[^>]*>(.*?)</%1\\s*>").arg(tag),
                                     QRegularExpression::CaseInsensitiveOption
                                         | QRegularExpression::DotMatchesEverythingOption);
    // Without a match captured gives an empty string, so a missing title or style comes out empty.
    return pattern.match(text).captured(1);
}

QString plainText(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

} // namespace

QString HelpFile::pathIn(const QString &folder)
{
    return QFileInfo(folder + QLatin1Char('/') + fileName()).absoluteFilePath();
}

bool HelpFile::exists(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

QString HelpFile::anchorName(int contextId)
{
    return anchorPrefix + QString::number(contextId);
}

int HelpFile::contextOfAnchor(const QString &anchorName)
{
    if (!anchorName.startsWith(anchorPrefix))
        return 0;
    bool ok = false;
    const int id = anchorName.mid(anchorPrefix.size()).toInt(&ok);
    // "topic-3200" gives 3200, while "topic-12a" fails the conversion and "topic-0" is not above
    // zero, so both give 0.
    return ok && id > 0 ? id : 0;
}

QString HelpFile::compose(const QString &title, const QString &styleSheet, const QList<Topic> &topics)
{
    QString text = QStringLiteral("<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n<title>")
        + title.toHtmlEscaped() + QStringLiteral("</title>\n");
    if (!styleSheet.isEmpty())
        text += QStringLiteral("<style>\n") + styleSheet + QStringLiteral("\n</style>\n");
    text += QStringLiteral("</head>\n<body>\n");
    for (const Topic &topic : topics) {
        text += QStringLiteral("<section id=\"") + anchorName(topic.contextId) + QStringLiteral("\">\n<h1>")
            + topic.title.toHtmlEscaped() + QStringLiteral("</h1>\n") + topic.body
            + QStringLiteral("\n</section>\n");
    }
    text += QStringLiteral("</body>\n</html>\n");
    return text;
}

HelpFile HelpFile::parse(const QString &documentText)
{
    HelpFile file;
    file.m_title = plainText(firstElementText(documentText, QStringLiteral("title")));
    file.m_styleSheet = firstElementText(documentText, QStringLiteral("style")).trimmed();

    QSet<int> seen;
    auto sections = sectionPattern().globalMatch(documentText);
    while (sections.hasNext()) {
        const auto section = sections.next();
        Topic topic;
        topic.contextId = section.captured(1).toInt();
        // A number too large for int converts to 0 and is skipped too. Of two sections with the
        // same id the first is kept.
        if (topic.contextId <= 0 || seen.contains(topic.contextId))
            continue;
        seen.insert(topic.contextId);

        QString content = section.captured(2);
        const auto heading = headingPattern().match(content);
        if (heading.hasMatch()) {
            topic.title = plainText(heading.captured(1));
            // topicHtml puts the heading back, so leaving it in the body would show the title
            // twice.
            content = content.mid(heading.capturedEnd());
        }
        if (topic.title.isEmpty())
            topic.title = QStringLiteral("Argomento %1").arg(topic.contextId);
        topic.body = content.trimmed();
        file.m_topics.append(topic);
    }
    return file;
}

bool HelpFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *this = HelpFile();
        // Set after the reset, which would otherwise wipe it.
        m_error = file.errorString();
        return false;
    }
    *this = parse(QString::fromUtf8(file.readAll()));
    return true;
}

// The pointer refers into m_topics, so it must not be kept across a read, even one that fails.
const HelpFile::Topic *HelpFile::topic(int contextId) const
{
    for (const Topic &topic : m_topics) {
        if (topic.contextId == contextId)
            return &topic;
    }
    return nullptr;
}

QString HelpFile::topicHtml(const Topic &topic)
{
    return QStringLiteral("<h1>") + topic.title.toHtmlEscaped() + QStringLiteral("</h1>\n") + topic.body;
}
