/*
 * Builds the main window and guards what can be done from it. The constructor lays out the tabs,
 * fills them from the launcher table, adds the licence line and the bottom row, and fixes the size
 * last. From then on AvvioEseguito steers it: while the flag is false, activating the window calls
 * FormActivate(), and launcher actions that need an archive are refused. riapriArchivio() clears
 * the flag to go through the start-up again.
 */
#include "TForm1.h"

#include "Globali.h"
#include "HelpContext.h"
#include "HelpKey.h"
#include "FocusColours.h"
#include "LauncherButtons.h"
#include "Messages.h"
#include "Platform.h"
#include "NavigationKeys.h"
#include "PictureButton.h"
#include "StandardError.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Null until the main window has been made; the launcher's lambdas go through it on each click.
TForm1 *Form1 = nullptr;

namespace {

constexpr int launcherIconSize = 48;
constexpr int bottomIconSize = 32;
constexpr int buttonsPerRow = 4;

// A launcher button: a tool bar's picture button, larger, and reachable with
// the keyboard, since the main window is worked from it.
PictureButton *launcherButton(QWidget *parent, const QString &name, const QString &caption, const QString &icon, int iconSize)
{
    auto *button = new PictureButton(name, caption, QString(), icon, parent);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

QString TForm1::designCaptionLabel1()
{
    return QStringLiteral("Il Programma Pievario è concesso in licenza a : ");
}

TForm1::TForm1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pievario - "));
    // This replaces the dialog's flags as a whole. No maximise button is asked for, in keeping
    // with the fixed size set at the end.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    HelpContext::set(this, helpContext);

    auto *layout = new QVBoxLayout(this);
    pgcBarra = new QTabWidget(this);
    pgcBarra->setObjectName(QStringLiteral("pgcBarra"));
    tabArchivio = new QWidget(pgcBarra);
    tabArchivio->setObjectName(QStringLiteral("tabArchivio"));
    tabAttivita = new QWidget(pgcBarra);
    tabAttivita->setObjectName(QStringLiteral("tabAttivita"));
    tabStampe = new QWidget(pgcBarra);
    tabStampe->setObjectName(QStringLiteral("tabStampe"));
    pgcBarra->addTab(tabArchivio, QStringLiteral("Archivio  "));
    pgcBarra->addTab(tabAttivita, QStringLiteral("Attività"));
    pgcBarra->addTab(tabStampe, QStringLiteral("Stampe  "));
    layout->addWidget(pgcBarra);
    // The three tab pages must exist by now, since this puts a layout and buttons on each.
    buildLauncher();

    Label1 = new QLabel(designCaptionLabel1(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("font-weight: bold; color: #1F3A68; padding: 4px;"));
    // A long parish name goes on to a second line rather than being cut.
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    buildBottom(layout);

    cmdConnessione = new QPushButton(QStringLiteral("Connessione"), this);
    cmdConnessione->setObjectName(QStringLiteral("cmdConnessione"));
    // Hidden and outside the layout, so it takes no room; a click() made from code still reaches
    // the handler.
    cmdConnessione->hide();
    connectGuarded(cmdConnessione, &QPushButton::clicked, this, &TForm1::cmdConnessioneClick);

    // Done last, when the layout knows all its contents. The width is at least 640 and the height
    // is the layout's own: a hint of 600 x 300 becomes 640 x 300, while 700 x 300 stays.
    setFixedSize(sizeHint().expandedTo(QSize(640, 0)));
}

void TForm1::buildLauncher()
{
    // The order must match the tab numbers of LauncherButton, which index both this array and
    // 'placed'.
    QWidget *tabs[] = {tabArchivio, tabAttivita, tabStampe};
    int placed[3] = {0, 0, 0};
    // A layout made with a parent installs itself on it, so tab->layout() below returns this grid
    // and the cast holds.
    for (QWidget *tab : tabs)
        new QGridLayout(tab);
    for (const LauncherButton &entry : launcherButtons()) {
        QWidget *tab = tabs[entry.tab];
        QToolButton *button = launcherButton(tab, QLatin1String(entry.name), QString::fromUtf8(entry.caption),
                                             QLatin1String(entry.icon), launcherIconSize);
        button->setMinimumSize(130, 92);
        auto *grid = static_cast<QGridLayout *>(tab->layout());
        // Fills rows from the left: a tab's sixth button has placed = 5, hence row 1, column 1.
        grid->addWidget(button, placed[entry.tab] / buttonsPerRow, placed[entry.tab] % buttonsPerRow);
        ++placed[entry.tab];
        // An empty function would throw if called, so such a button is disabled and its hint says
        // why.
        if (entry.action) {
            // The action and the flag are copied into the lambda. archivioPronto() is asked only
            // when an archive is needed, so other buttons give no warning.
            connectGuarded(button, &QToolButton::clicked, this, [action = entry.action, needsArchive = entry.needsArchive] {
                if (!needsArchive || archivioPronto())
                    action();
            });
        } else {
            button->setEnabled(false);
            button->setToolTip(QStringLiteral("Questo archivio non è ancora disponibile in questa versione del programma."));
        }
    }
    for (QWidget *tab : tabs) {
        auto *grid = static_cast<QGridLayout *>(tab->layout());
        // The stretch goes to the first row and column past the buttons, which keeps them together
        // at the top left. The eleven buttons of the first tab fill rows 0 to 2, so row 3 takes
        // the spare height.
        grid->setRowStretch(grid->rowCount(), 1);
        grid->setColumnStretch(buttonsPerRow, 1);
    }
}

void TForm1::buildBottom(QVBoxLayout *layout)
{
    auto *bottom = new QHBoxLayout;
    btnHelp = launcherButton(this, QStringLiteral("btnHelp"), QStringLiteral("Aiuto"), QStringLiteral("aiuto"), bottomIconSize);
    btnLavoraRete = launcherButton(this, QStringLiteral("btnLavoraRete"), QStringLiteral("Lavora in Rete"), QStringLiteral("rete"), bottomIconSize);
    btnEsci = launcherButton(this, QStringLiteral("btnEsci"), QStringLiteral("Esci"), QStringLiteral("esci"), bottomIconSize);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setToolTip(QStringLiteral("Percorso di rete"));
    Memo1->setFixedHeight(48);
    // Tab leaves the field instead of typing a tab character into it.
    Memo1->setTabChangesFocus(true);
    FocusColours::attach(Memo1);
    NavigationKeys::attach(Memo1);
    bottom->addWidget(btnHelp);
    bottom->addWidget(btnLavoraRete);
    // The stretch of 1 gives this field the spare width; the buttons keep theirs.
    bottom->addWidget(Memo1, 1);
    bottom->addWidget(btnEsci);
    layout->addLayout(bottom);
    connectGuarded(btnHelp, &QToolButton::clicked, this, &TForm1::btnHelpClick);
    connectGuarded(btnLavoraRete, &QToolButton::clicked, this, &TForm1::btnLavoraReteClick);
    connectGuarded(btnEsci, &QToolButton::clicked, this, &TForm1::btnEsciClick);
}

void TForm1::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // This event comes both when the window gains activation and when it loses it;
    // isActiveWindow() below tells which. As long as the start-up has not completed, each return
    // to the window calls FormActivate() again.
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow())
        windowLeft();
    else if (!AvvioEseguito)
        FormActivate();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // Escape ends nothing here: the program ends with "Esci".
    if (event->key() == Qt::Key_Escape) {
        // Without this the base class would treat Escape as a rejection and close the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar takes the same path as the "Esci" button.
    btnEsciClick();
    event->accept();
}

// Returns whether the start-up has completed, and otherwise tells the user how to choose an
// archive, so a caller only has to drop its action.
bool TForm1::archivioPronto()
{
    if (AvvioEseguito)
        return true;
    Platform::messages().warning(QStringLiteral("Nessun archivio è aperto.\n"
                                                "Scegliere l'archivio con \"Lavora in Rete\", in basso in questa finestra."),
                                 QStringLiteral("Messaggio di avviso"));
    return false;
}

void TForm1::btnHelpClick()
{
    HelpKey::press(btnHelp);
}

void TForm1::riapriArchivio()
{
    // Cleared before FormActivate(), so that if the new start-up does not complete, the launcher
    // goes on refusing actions that need an archive, and the next activation tries again.
    AvvioEseguito = false;
    m_avvioInAttesa = false;
    FormActivate();
}
