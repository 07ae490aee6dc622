/*
 * Gives the later wizard steps their common tool bar and their way back. The constructor places
 * help, back and a stretch; a derived window then calls addForwardButton() and connects the button
 * it gets, since the action differs from step to step.
 */
#include "WizardStepWindow.h"

#include "HelpKey.h"
#include "PictureButton.h"
#include "StandardError.h"

#include <QHBoxLayout>

WizardStepWindow::WizardStepWindow(const Frame &frame, QWidget *parent) : ProgramWindow(frame, parent)
{
    spdHelp = new PictureButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto"),
                                QStringLiteral("Guida in linea del programma"), QStringLiteral("aiuto"), this);
    spdIndietro = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"), QStringLiteral("Torna indietro"),
                                    QStringLiteral("indietro"), this);
    toolBar()->addWidget(spdHelp);
    toolBar()->addWidget(spdIndietro);
    // The stretch comes last here, so a button appended later by addForwardButton() is pushed to
    // the right end.
    toolBar()->addStretch();
    connectGuarded(spdHelp, &QToolButton::clicked, this, &WizardStepWindow::spdHelpClick);
    connectGuarded(spdIndietro, &QToolButton::clicked, this, &WizardStepWindow::spdIndietroClick);
}

PictureButton *WizardStepWindow::addForwardButton(const QString &objectName, const QString &caption, const QString &hint,
                                                  const QString &picture)
{
    auto *button = new PictureButton(objectName, caption, hint, picture, this);
    toolBar()->addWidget(button);
    return button;
}

void WizardStepWindow::spdHelpClick()
{
    HelpKey::press(spdHelp);
}

void WizardStepWindow::spdIndietroClick()
{
    // Ends the modal run that the previous step started, and control returns to that step, still
    // open underneath.
    accept();
}
