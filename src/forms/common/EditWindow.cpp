#include "EditWindow.h"

#include "HelpKey.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "StandardError.h"

#include <QHBoxLayout>

EditWindow::EditWindow(const Frame &frame, Dataset *query, QWidget *parent)
    : ProgramWindow(frame, parent), m_query(query)
{
    spdAnnulla = new PictureButton(QStringLiteral("spdAnnulla"), QStringLiteral("Annulla"),
                                   QStringLiteral("Torna indietro senza salvare"), QStringLiteral("annulla"), this);
    spdHelp = new PictureButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto"),
                                QStringLiteral("Guida in linea del programma"), QStringLiteral("aiuto"), this);
    spdSalva = new PictureButton(QStringLiteral("spdSalva"), QStringLiteral("salva"), QString(),
                                 QStringLiteral("salva"), this);
    spdIndietro = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"),
                                    QStringLiteral("Torna indietro"), QStringLiteral("indietro"), this);
    for (PictureButton *button : {spdAnnulla, spdHelp, spdSalva, spdIndietro})
        toolBar()->addWidget(button);
    toolBar()->addStretch();
    spdAnnulla->setVisible(false);
    spdSalva->setVisible(false);

    connectGuarded(spdAnnulla, &QToolButton::clicked, this, &EditWindow::spdAnnullaClick);
    connectGuarded(spdHelp, &QToolButton::clicked, this, &EditWindow::spdHelpClick);
    connectGuarded(spdSalva, &QToolButton::clicked, this, &EditWindow::spdSalvaClick);
    connectGuarded(spdIndietro, &QToolButton::clicked, this, &EditWindow::spdIndietroClick);
}

void EditWindow::setCancelVisible(bool visible)
{
    spdAnnulla->setVisible(visible);
}

void EditWindow::spdSalvaClick()
{
    m_saveFailed = false;
    guarded([&] {
        if (!checksPass())
            return;
        store();
        m_changed = false;
    });
}

void EditWindow::store()
{
    SalvaRecord(m_query, m_keyField);
}

void EditWindow::refuse(const QString &text, const QString &caption, QWidget *focus)
{
    Platform::messages().error(text, caption);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    m_saveFailed = true;
}

void EditWindow::spdIndietroClick()
{
    m_saveFailed = false;
    if (m_changed)
        spdSalvaClick();
    if (!m_saveFailed)
        accept();
}

void EditWindow::spdAnnullaClick()
{
    m_changed = false;
    guarded([&] { EliminaRecord(m_query, m_keyField); });
    accept();
}

void EditWindow::spdHelpClick()
{
    HelpKey::press(spdHelp);
}
