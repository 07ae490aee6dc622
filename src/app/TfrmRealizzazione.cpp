/*
 * Lays out a window of labels and two buttons, then fills four of the labels from an ini file. The
 * constructor creates the labels before it calls loadContacts(), which writes into them and can be
 * called again later. Clicks take two paths: the buttons use signals, while the mail and web
 * labels go through eventFilter(), which hands the label's current text to the platform's
 * launcher.
 */
#include "TfrmRealizzazione.h"

#include "HelpContext.h"
#include "HelpKey.h"
#include "Launcher.h"
#include "PictureButton.h"
#include "Platform.h"
#include "StandardError.h"
#include "TSplashForm.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

TfrmRealizzazione *frmRealizzazione = nullptr;

namespace {

// With 'link' set, the label only looks like a link; the caller must also install the event filter
// that makes it react.
QLabel *line(QWidget *parent, const QString &name, bool link)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    if (link) {
        label->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
        label->setCursor(Qt::PointingHandCursor);
    }
    return label;
}

} // namespace

TfrmRealizzazione::TfrmRealizzazione(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRealizzazione"));
    setWindowTitle(QStringLiteral("Realizzazione"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    HelpContext::set(this, helpContext);

    auto *layout = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    auto *help = new PictureButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto"), QStringLiteral("Guida in linea del programma"),
                                   QStringLiteral("aiuto"), this);
    auto *back = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"), QStringLiteral("Torna indietro"),
                                   QStringLiteral("indietro"), this);
    toolbar->addWidget(help);
    toolbar->addWidget(back);
    toolbar->addStretch();
    layout->addLayout(toolbar);

    auto *title = new QLabel(QStringLiteral("Programma Pievario"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(TSplashForm::emblem(QSize(150, 105)));
    m_terms = line(this, QStringLiteral("Label3"), false);
    m_telephone = line(this, QStringLiteral("Label4"), false);
    Label2 = line(this, QStringLiteral("Label2"), true);
    Label8 = line(this, QStringLiteral("Label8"), true);
    // The casts give the braced list a single element type, without which the loop would not
    // compile. The order of the list is the order from top to bottom.
    for (QWidget *w : {static_cast<QWidget *>(title), static_cast<QWidget *>(picture), static_cast<QWidget *>(m_terms),
                       static_cast<QWidget *>(m_telephone), static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label8)})
        layout->addWidget(w);
    // QLabel has no clicked signal, so this window watches the mouse events of both labels itself.
    Label2->installEventFilter(this);
    Label8->installEventFilter(this);
    connectGuarded(help, &QToolButton::clicked, this, &TfrmRealizzazione::spdHelpClick);
    connectGuarded(back, &QToolButton::clicked, this, &TfrmRealizzazione::spdIndietroClick);
    setMinimumWidth(420);
    loadContacts();
}

// Builds a new QSettings at each call, so the path follows the current program folder. A missing
// ini is no error: the terms get their built-in sentence and the other three lines stay empty.
void TfrmRealizzazione::loadContacts()
{
    QSettings contacts(QDir(Platform::programFolder()).filePath(QStringLiteral("realizzazione.ini")), QSettings::IniFormat);
    contacts.beginGroup(QStringLiteral("Realizzazione"));
    // The default serves only when the key is absent; a key present but empty gives an empty line.
    // In an ini, QSettings splits an unquoted value at its commas into a list, which toString()
    // turns into an empty text, so a text with commas needs quotes there.
    m_terms->setText(contacts.value(QStringLiteral("Condizioni"), QStringLiteral("Condizioni d'uso: vedere la licenza allegata al programma.")).toString());
    m_telephone->setText(contacts.value(QStringLiteral("Telefono")).toString());
    Label2->setText(contacts.value(QStringLiteral("Email")).toString());
    Label8->setText(contacts.value(QStringLiteral("Web")).toString());
    // Sets visibility both ways, so a line hidden for want of a value comes back when a later call
    // finds one. The terms are left out and keep their place.
    for (QLabel *l : {m_telephone, Label2, Label8})
        l->setVisible(!l->text().isEmpty());
}

bool TfrmRealizzazione::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label2)
            Label2Click();
        else if (watched == Label8)
            Label8Click();
    }
    // The click is not swallowed: the event goes on to the base class, and the label still handles
    // it as usual.
    return QDialog::eventFilter(watched, event);
}

void TfrmRealizzazione::Label2Click()
{
    Platform::launcher().openMail(Label2->text());
}

void TfrmRealizzazione::Label8Click()
{
    Platform::launcher().openWeb(Label8->text());
}

void TfrmRealizzazione::spdIndietroClick()
{
    close();
}

void TfrmRealizzazione::spdHelpClick()
{
    HelpKey::press(this);
}
