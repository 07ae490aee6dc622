/*
 * Builds a password prompt with one masked field, which closes as accepted on Return and leaves
 * the typed text in Edit1.
 */
#include "TfrmPass.h"

#include "StandardError.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmPass *frmPass = nullptr;

TfrmPass::TfrmPass(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPass"));
    setWindowTitle(QStringLiteral("Password"));
    // These flags replace the dialog's defaults and ask for no close button; Esc still rejects the
    // dialog, through QDialog.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Inserisci la Password"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    layout->addWidget(label);
    layout->addWidget(Edit1);
    setFixedWidth(300);
    connectGuarded(Edit1, &QLineEdit::returnPressed, this, &TfrmPass::Edit1KeyPress);
}

// Runs at every showing, not just the first, so typing goes to Edit1 each time.
void TfrmPass::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmPass::FormActivate()
{
    Edit1->setFocus();
}

void TfrmPass::Edit1KeyPress()
{
    // Accepted means only that Return was pressed: an empty entry gets here too.
    accept();
}
