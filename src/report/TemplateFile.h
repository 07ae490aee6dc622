#pragma once

#include <QByteArray>
#include <QString>

// Reads the bytes of a template or fragment: only a regular file, and only up
// to a limit. A template comes from the program folder or the shared archive's
// request, which anyone with the folder may change: a device (/dev/zero) would
// be read without end, a FIFO would hold the program until someone writes to
// it, and a huge file would take the memory; each is refused before it is read.
class TemplateFile
{
public:
    // Far more than any document's template: the largest delivered one is a
    // few dozen kilobytes.
    static constexpr qint64 maximumSize = 10 * 1024 * 1024;

    enum class Fault {
        None,
        Missing,
        NotARegularFile,
        TooLarge,
        Unreadable,
    };

    // The file's bytes, or the fault that kept them from being read (the
    // system's reason in errorText for Unreadable).
    static TemplateFile read(const QString &path);

    Fault fault() const { return m_fault; }
    const QByteArray &bytes() const { return m_bytes; }
    const QString &errorText() const { return m_errorText; }

    // What is wrong, as the end of a sentence naming the file: "non esiste.",
    // "non è un file ...". Empty when nothing is.
    QString faultText() const;
    // A size as the user reads it: "10 MB".
    static QString megabytes(qint64 bytes);

private:
    Fault m_fault = Fault::None;
    QByteArray m_bytes;
    QString m_errorText;
};
