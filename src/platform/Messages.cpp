#include "Messages.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

void Messages::information(const QString &text, const QString &caption)
{
    ask({text, caption, QMessageBox::Ok, QMessageBox::Information});
}

void Messages::warning(const QString &text, const QString &caption)
{
    ask({text, caption, QMessageBox::Ok, QMessageBox::Warning});
}

void Messages::error(const QString &text, const QString &caption)
{
    ask({text, caption, QMessageBox::Ok, QMessageBox::Critical});
}

bool Messages::question(const QString &text, const QString &caption)
{
    // Yes is the default answer, as in the program's questions of old.
    return ask({text, caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes})
        == QMessageBox::Yes;
}

QMessageBox::StandardButton Messages::ask(const Message &message)
{
    return show(message);
}

int Messages::execModal(QDialog &window)
{
    // Qt leaves a parentless dialog without a transient parent; the program's
    // windows are all parentless (created once, reused), so the link to the
    // window they were opened from is made here.
    QWidget *opener = QApplication::activeWindow();
    if (!window.parentWidget() && opener && opener != &window) {
        window.winId(); // creates the window handle the link lives on
        if (QWindow *handle = window.windowHandle())
            handle->setTransientParent(opener->windowHandle());
    }
    return runModal(window);
}

QString Messages::chooseFile(const FileChoice &choice)
{
    return choose(choice);
}

QString Messages::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ').trimmed();
        // Qt reads the patterns inside the description's brackets, separated
        // by blanks: "(*.png;*.jpg;)" would match no file at all.
        if (description.contains(u'('))
            description = description.replace(u';', u' ').simplified().replace(QStringLiteral(" )"), QStringLiteral(")"));
        filters.append(description.contains(u'(') ? description : description + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}
