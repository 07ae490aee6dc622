/*
 * Shows a block of text that its caller writes into Memo1 before opening the window, and copies it
 * to the clipboard from the memo's context menu, whole or in part. The back button and leave()
 * take the same way out, which accepts the dialog.
 */
#include "TfrmIndirizziEmail.h"

#include "PictureButton.h"
#include "StandardError.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmIndirizziEmail *frmIndirizziEmail = nullptr;

TfrmIndirizziEmail::TfrmIndirizziEmail(QWidget *parent)
    : ProgramWindow({QStringLiteral("frmIndirizziEmail"), QStringLiteral("Indirizzi Email"), helpContext, QSize(640, 480), true, true},
                    parent)
{
    spdIndietro = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"),
                                    QStringLiteral("Torna indietro"), QStringLiteral("indietro"), this);
    toolBar()->addWidget(spdIndietro);
    toolBar()->addStretch();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Indirizzi Email"));
    // Without wrapping, each address stays on one visible line, however long.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With this policy Qt builds the context menu from the memo's own actions, in the order they
    // are added, in place of the standard editing menu.
    Memo1->setContextMenuPolicy(Qt::ActionsContextMenu);
    windowLayout()->addWidget(Memo1, 1);

    CopiaTutto1 = new QAction(QStringLiteral("Copia Tutto"), Memo1);
    CopiaTutto1->setObjectName(QStringLiteral("CopiaTutto1"));
    Copia1 = new QAction(QStringLiteral("Copia"), Memo1);
    Copia1->setObjectName(QStringLiteral("Copia1"));
    Memo1->addActions({CopiaTutto1, Copia1});

    connectGuarded(spdIndietro, &QToolButton::clicked, this, &TfrmIndirizziEmail::spdIndietroClick);
    connectGuarded(CopiaTutto1, &QAction::triggered, this, &TfrmIndirizziEmail::CopiaTutto1Click);
    connectGuarded(Copia1, &QAction::triggered, this, &TfrmIndirizziEmail::Copia1Click);
}

// Copying works on the selection, so everything is selected first and stays selected afterwards.
void TfrmIndirizziEmail::CopiaTutto1Click()
{
    Memo1->selectAll();
    Memo1->copy();
}

void TfrmIndirizziEmail::Copia1Click()
{
    Memo1->copy();
}

void TfrmIndirizziEmail::spdIndietroClick()
{
    accept();
}
