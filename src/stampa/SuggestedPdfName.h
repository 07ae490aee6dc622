#pragma once

#include <QString>

class ReportDataSet;
class ReportTemplate;

// The file a document is offered under when it is saved as PDF: the
// document's name and, for a document about one person, the person's
// ("Certificato di Battesimo - D'Agostino Maria.pdf"), in the folder this
// computer saved its last PDF in, under a name no file has yet there.
class SuggestedPdfName
{
public:
    SuggestedPdfName() = delete;

    // "Cognome Nome" of a document's data of one row that has those columns;
    // empty for a list (of one person too), or for data without a surname.
    static QString personName(const ReportTemplate &report, const ReportDataSet *main);

    // The title, " - " and the person when there is one.
    static QString documentName(const QString &title, const QString &person);

    // The folder of the last PDF saved on this computer (kept in the program
    // folder's Pievario.ini), when it still exists; else 'fallback'.
    static QString rememberedFolder(const QString &fallback);
    // Remembers the folder of the file just saved.
    static void rememberFolderOf(const QString &savedFile);

    // 'path' when no file has it; else the first of "name (2).pdf",
    // "name (3).pdf"… that is free, so the offer never replaces a file.
    static QString freePath(const QString &path);

    static QString settingsFile() { return QStringLiteral("Pievario.ini"); }
    static QString settingKey() { return QStringLiteral("Stampa/CartellaPdf"); }
};
