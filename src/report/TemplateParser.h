#pragma once

#include "ReportTemplate.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>

#include <initializer_list>

// Reads a template file in the engine's XML format (src/report/README.md) into
// a ReportTemplate. Anything it cannot read raises ReportError with the file,
// the line and what is wrong there: a technician edits these files by hand.
class TemplateParser
{
public:
    static ReportTemplate readFile(const QString &fileName);
    // The same from bytes already read; fileName names the template in messages.
    static ReportTemplate read(const QByteArray &xml, const QString &fileName);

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
        int line;
    };

    TemplateParser(const QByteArray &xml, const QString &fileName);

    ReportTemplate readReport();
    void readPage();
    void readFont();
    void readParameter();
    ReportSection readSection(SectionKind kind, bool inSubreport);
    ReportObject readObject(bool inSubreport);
    void readText(ReportObject &object);
    void readImage(ReportObject &object);
    void readLine(ReportObject &object);
    void readBox(ReportObject &object);
    void readSubreport(ReportObject &object);
    void readRect(ReportObject &object, bool widthRequired, bool heightRequired);

    // Text content: character data with placeholders and inline elements.
    void readInline(const Style &style);
    void readInlineElement(const Style &style);
    void flushText(const Style &style);
    void appendLiteral(const QString &text, const Style &style);
    void appendPlaceholder(const QString &inner, const Style &style);
    void trimTrailingSpace();
    void checkReferences() const;

    // The next child element of the current one; false at its end. Text
    // outside a <text> is an error, not something silently dropped.
    bool nextChild();
    // Reads to the end of an element that takes no content.
    void finishEmptyElement();

    // Attributes of the current element.
    void allowAttributes(std::initializer_list<const char *> names);
    bool hasAttribute(const char *name) const;
    QString attribute(const char *name) const;
    QString requiredAttribute(const char *name);
    double number(const char *name, double fallback, bool required = false);
    double length(const char *name, double fallback, bool required = false);
    bool flag(const char *name, bool fallback);
    QColor colour(const char *name, const QColor &fallback);
    QString elementName() const;
    int line() const;

    [[noreturn]] void fail(const QString &what) const;
    [[noreturn]] void failXml() const;

    QXmlStreamReader m_xml;
    QString m_fileName;
    QString m_title;
    PageSetup m_page;
    bool m_pageSeen = false;
    QVector<TemplateFont> m_fonts;
    QStringList m_parameters;
    ReportBody m_body;

    // While reading a section: where page numbers may be printed.
    bool m_pageValuesAllowed = false;
    int m_subreportCount = 0;
    // While reading a text: its pieces and whether the last character kept was
    // a space (runs of blanks and line ends become one space, as in HTML).
    QVector<TextPiece> m_pieces;
    QString m_buffer;
    bool m_lastWasSpace = true;

    QVector<Reference> m_fontReferences;
    QVector<Reference> m_parameterReferences;
};
