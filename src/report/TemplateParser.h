#pragma once

#include "ReportTemplate.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>

#include <initializer_list>

// Reads a template file in the engine's XML format (src/report/README.md) into
// a ReportTemplate, with the fragments it includes. Anything it cannot read
// raises ReportError with the file, the line and what is wrong there: a
// technician edits these files by hand.
class TemplateParser
{
public:
    // How deep text styles (<b>, <i>, <u>, <span>) go one inside the other, and
    // fragments include one another: far more than any document needs, far less
    // than would exhaust the program's stack.
    static constexpr int maxInlineDepth = 200;
    static constexpr int maxIncludeDepth = 8;
    // The template with its fragments, each counted as often as it is included.
    static constexpr qint64 maximumExpansion = 10 * 1024 * 1024;

    // 'deliveredFolder', when given, is where a fragment missing beside the
    // template is looked for, at the same place relative to it: a technician's
    // own copy of a template includes the delivered fragments it did not copy.
    static ReportTemplate readFile(const QString &fileName, const QString &deliveredFolder = QString());
    // The same from bytes already read; fileName names the template in messages,
    // and its folder is where included fragments are looked for.
    static ReportTemplate read(const QByteArray &xml, const QString &fileName, const QString &deliveredFolder = QString());

private:
    struct Style
    {
        QString fontId;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    struct Reference
    {
        QString name;
        QString file;
        int line;
    };
    // A fragment being read, and the place of the <include> that brought it in.
    struct Inclusion
    {
        QString file;
        QString canonicalFile;
        QString includedFrom;
        int includedAt = 0;
    };
    // The objects of a fragment and the width it was drawn for (0: not given).
    struct Fragment
    {
        QVector<ReportObject> objects;
        double width = 0;
    };
    class FragmentScope;

    TemplateParser(const QByteArray &xml, const QString &fileName, const QString &deliveredFolder);

    ReportTemplate readReport();
    void readRoot(const char *name);
    void readVersion();
    void readPage();
    void checkSheetSize() const;
    void readFont();
    void readParameter();
    ReportSection readSection(SectionKind kind, bool inSubreport);
    void readContent(QVector<ReportObject> &objects, bool inSubreport);
    ReportObject readObject(bool inSubreport);
    void readText(ReportObject &object);
    void readImage(ReportObject &object);
    void readLine(ReportObject &object);
    void readBox(ReportObject &object);
    void readSubreport(ReportObject &object);
    void readRect(ReportObject &object, bool widthRequired, bool heightRequired);

    // <include file="..."/>: the fragment's objects, placed.
    QVector<ReportObject> readInclude(bool inSubreport);
    QVector<ReportObject> readGroup(bool inSubreport);
    // Gives the objects a group of their own, kept on one page.
    void keepTogether(QVector<ReportObject> &objects);
    Inclusion inclusionOf(const QString &file, int at) const;
    QString fragmentPath(const QString &file) const;
    QByteArray readFragmentFile(const QString &path, const QString &file, int at);
    void countExpansion(qint64 bytes, int at);
    Fragment readFragment(bool inSubreport);

    // Text content: character data with placeholders and inline elements.
    void readInline(const Style &style);
    void readInlineElement(const Style &style);
    void flushText(const Style &style);
    void appendLiteral(const QString &text, const Style &style);
    void appendPlaceholder(const QString &inner, const Style &style);
    void trimTrailingSpace();
    void checkReferences() const;

    // The next token of the file. A DTD and the entities it declares are refused:
    // an external entity would print nothing, or a file of the computer.
    QXmlStreamReader::TokenType readToken();
    // The next child element of the current one; false at its end. Text
    // outside a <text> is an error, not something silently dropped.
    bool nextChild();
    // Reads to the end of an element that takes no content.
    void finishEmptyElement();

    // Attributes of the current element.
    struct Range
    {
        double minimum;
        double maximum;
        const char *unit;
    };
    void allowAttributes(std::initializer_list<const char *> names);
    bool hasAttribute(const char *name) const;
    QString attribute(const char *name) const;
    QString requiredAttribute(const char *name);
    double number(const char *name, double fallback, bool required, const Range &range);
    double number(const char *name, double fallback, bool required = false);
    double length(const char *name, double fallback, bool required = false);
    bool flag(const char *name, bool fallback);
    QColor colour(const char *name, const QColor &fallback);
    QString elementName() const;
    int line() const;

    [[noreturn]] void fail(const QString &what) const;
    [[noreturn]] void failAt(int line, const QString &what, int column = 0) const;
    [[noreturn]] void failXml() const;

    // The file being read: the template, or the fragment it includes.
    QXmlStreamReader m_templateXml;
    QXmlStreamReader *m_xml;
    QString m_source;
    QVector<Inclusion> m_inclusions;
    qint64 m_expandedBytes = 0;
    // The font a fragment's text takes when it names none: its own first one.
    QString m_fragmentFont;

    QString m_fileName;
    QString m_deliveredFolder;
    QString m_title;
    PageSetup m_page;
    bool m_pageSeen = false;
    QVector<TemplateFont> m_fonts;
    QStringList m_parameters;
    ReportBody m_body;

    // While reading a section: where page numbers may be printed.
    bool m_pageValuesAllowed = false;
    int m_subreportCount = 0;
    int m_groupCount = 0;
    // While reading a text: its pieces and whether the last character kept was
    // a space (runs of blanks and line ends become one space, as in HTML).
    QVector<TextPiece> m_pieces;
    QString m_buffer;
    bool m_lastWasSpace = true;
    int m_inlineDepth = 0;

    QVector<Reference> m_fontReferences;
    QVector<Reference> m_parameterReferences;
};
