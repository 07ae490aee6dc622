#pragma once

#include <QList>
#include <QString>

// The help file: one HTML document in the program folder, "Pievario.html", in
// which each topic is a section whose id is "topic-" followed by the context id,
// opening with its title as a heading:
//
//     <section id="topic-1050">
//     <h1>Comuni</h1>
//     <p>...</p>
//     </section>
//
// A topic links to another with href="#topic-2200". An optional <style> in the
// head applies to every topic. The whole file opens in any browser as well; the
// program's help window shows one topic at a time.
class HelpFile
{
public:
    struct Topic
    {
        int contextId = 0;
        QString title;
        // The topic's HTML after its heading.
        QString body;
    };

    static QString fileName() { return QStringLiteral("Pievario.html"); }
    // The absolute path of the help file in a folder.
    static QString pathIn(const QString &folder);
    // Whether a readable help file is at that path (the start-up reports it when not).
    static bool exists(const QString &path);

    // "topic-1050" for 1050; the context id of such a name, 0 for any other name.
    static QString anchorName(int contextId);
    static int contextOfAnchor(const QString &anchorName);

    // The document text of a help file holding these topics, in this order.
    static QString compose(const QString &title, const QString &styleSheet, const QList<Topic> &topics);
    // The topics of a document text, in document order; a context id met twice
    // keeps its first topic.
    static HelpFile parse(const QString &documentText);

    // Reads the file at path; false (with errorString()) when it cannot be read.
    bool read(const QString &path);
    QString errorString() const { return m_error; }

    QString title() const { return m_title; }
    QString styleSheet() const { return m_styleSheet; }
    const QList<Topic> &topics() const { return m_topics; }
    // The topic of a context id; nullptr when the file has none.
    const Topic *topic(int contextId) const;
    // The HTML the help window shows for a topic: its heading and its body.
    static QString topicHtml(const Topic &topic);

private:
    QString m_title;
    QString m_styleSheet;
    QList<Topic> m_topics;
    QString m_error;
};
