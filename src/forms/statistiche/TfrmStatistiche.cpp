/*
 * Shows the counted years as a table, a list of further numbers and a chart, all drawn from the
 * one result kept in the model. A changed year, a showing of the window and the return from the
 * faithful list lead to aggiorna, which counts the archive, stores the result and refreshes the
 * three views. Printing and exporting take the stored result without a new count, so they match
 * what the window shows.
 */
#include "TfrmStatistiche.h"

#include "Clock.h"
#include "EsportaStatistiche.h"
#include "HelpKey.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "StampaStatistiche.h"
#include "StandardError.h"
#include "StatisticheFinestra.h"
#include "StatisticheGrafico.h"
#include "StatisticheModello.h"
#include "TextHelpers.h"
#include "Tform_DB.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmStatistiche *frmStatistiche = nullptr;

using namespace Statistiche;

namespace {

QSpinBox *yearBox(const QString &name, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1800, 9998);
    // Counted when the year is confirmed (Enter, the arrows, leaving the box),
    // not at every digit typed.
    box->setKeyboardTracking(false);
    box->setGroupSeparatorShown(false);
    return box;
}

} // namespace

TfrmStatistiche::TfrmStatistiche(Tform_DB &db, QWidget *parent)
    : ProgramWindow({QStringLiteral("frmStatistiche"), QStringLiteral("Statistiche"), helpContext, QSize(980, 720), true},
                    parent),
      m_db(db),
      m_model(new StatisticheModello(this))
{
    buildToolBar();
    buildRange();

    grdStatistiche = new QTableView(this);
    grdStatistiche->setObjectName(QStringLiteral("grdStatistiche"));
    grdStatistiche->setModel(m_model);
    grdStatistiche->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdStatistiche->setSelectionMode(QAbstractItemView::SingleSelection);
    grdStatistiche->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Room for the baptism titles, which the model's headerData breaks into two lines.
    grdStatistiche->horizontalHeader()->setMinimumHeight(44);

    grdAltri = new QTableWidget(0, 2, this);
    grdAltri->setObjectName(QStringLiteral("grdAltri"));
    grdAltri->setHorizontalHeaderLabels({QStringLiteral("Altri numeri e righe non contate"), QStringLiteral("Numero")});
    grdAltri->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAltri->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAltri->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAltri->verticalHeader()->hide();
    grdAltri->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdAltri->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    chtStatistiche = new QChartView(this);
    chtStatistiche->setObjectName(QStringLiteral("chtStatistiche"));
    chtStatistiche->setRenderHint(QPainter::Antialiasing);
    chtStatistiche->setMinimumHeight(260);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grdStatistiche);
    split->addWidget(grdAltri);
    split->addWidget(chtStatistiche);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setStretchFactor(2, 5);
    windowLayout()->addWidget(split, 1);

    auto *hint = new QLabel(QStringLiteral("Doppio clic su un numero: l'elenco dei fedeli che conta."), this);
    hint->setObjectName(QStringLiteral("lblSuggerimento"));
    windowLayout()->addWidget(hint);

    connectGuarded(grdStatistiche, &QTableView::doubleClicked, this, &TfrmStatistiche::grdStatisticheDblClick);
    connectGuarded(grdAltri, &QTableWidget::doubleClicked, this, &TfrmStatistiche::grdAltriDblClick);
}

void TfrmStatistiche::buildToolBar()
{
    spdHelp = new PictureButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto"),
                                QStringLiteral("Guida in linea del programma"), QStringLiteral("aiuto"), this);
    spdStampa = new PictureButton(QStringLiteral("spdStampa"), QStringLiteral("Stampa"),
                                  QStringLiteral("Stampa la tabella e il grafico"), QStringLiteral("stampa"), this);
    spdEsporta =
        new PictureButton(QStringLiteral("spdEsporta"), QStringLiteral("Esporta"),
                          QStringLiteral("Salva la tabella in una cartella di lavoro Excel"), QStringLiteral("esporta"), this);
    spdIndietro = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"), QStringLiteral("Torna indietro"),
                                    QStringLiteral("indietro"), this);
    for (QToolButton *b : {spdHelp, spdStampa, spdEsporta, spdIndietro})
        toolBar()->addWidget(b);
    toolBar()->addStretch();
    connectGuarded(spdHelp, &QToolButton::clicked, this, [this] { HelpKey::press(spdHelp); });
    connectGuarded(spdStampa, &QToolButton::clicked, this, &TfrmStatistiche::spdStampaClick);
    connectGuarded(spdEsporta, &QToolButton::clicked, this, &TfrmStatistiche::spdEsportaClick);
    connectGuarded(spdIndietro, &QToolButton::clicked, this, &TfrmStatistiche::leave);
}

void TfrmStatistiche::buildRange()
{
    auto *row = new QHBoxLayout;
    spnDa = yearBox(QStringLiteral("spnDa"), this);
    spnA = yearBox(QStringLiteral("spnA"), this);
    auto *from = new QLabel(QStringLiteral("Dall'anno"), this);
    auto *to = new QLabel(QStringLiteral("all'anno"), this);
    from->setBuddy(spnDa);
    to->setBuddy(spnA);
    row->addWidget(from);
    row->addWidget(spnDa);
    row->addWidget(to);
    row->addWidget(spnA);
    row->addStretch();
    windowLayout()->addLayout(row);
    // Connected only after yearBox has set the range: setRange moves a new box from 0 to 1800, and
    // that signal would run aggiorna while the constructor has not yet made grdAltri and
    // chtStatistiche.
    connectGuarded(spnDa, &QSpinBox::valueChanged, this, &TfrmStatistiche::aggiorna);
    connectGuarded(spnA, &QSpinBox::valueChanged, this, &TfrmStatistiche::aggiorna);
}

void TfrmStatistiche::showEvent(QShowEvent *event)
{
    ProgramWindow::showEvent(event);
    // The first opening shows the last year ended, the one a diocese asks for;
    // later ones the range the user chose, counted again.
    if (!m_counted) {
        // Opened for the first time during 2024, the window counts 2023 alone.
        const int last = Platform::clock().today().year() - 1;
        impostaAnni(last, last);
    } else {
        guarded([this] { aggiorna(); });
    }
}

void TfrmStatistiche::impostaAnni(int da, int a)
{
    // Without the blockers each setValue that changes a box would start a count of its own. Going
    // from 2023-2023 to 2010-2012 would first count 2010-2023, a range nobody asked for, then
    // 2010-2012, and the call below would count that a second time.
    const QSignalBlocker blockFrom(spnDa), blockTo(spnA);
    spnDa->setValue(da);
    spnA->setValue(a);
    aggiorna();
}

void TfrmStatistiche::aggiorna()
{
    // Set here and not in showEvent, so that a range given through impostaAnni before the first
    // showing is kept: showEvent then counts it again instead of going back to last year. It is
    // set before the count, so it also holds when the count fails with an exception.
    m_counted = true;
    m_model->setRisultato(conta(m_db.Connessione, spnDa->value(), spnA->value()));
    // setChart gives the new chart to the view but releases the previous one to the caller, so it
    // must be deleted here. It is deleted only after the exchange, when the view no longer uses
    // it. The first time it is the empty chart the view was made with.
    QChart *old = chtStatistiche->chart();
    chtStatistiche->setChart(StatisticheGrafico::crea(m_model->risultato()));
    delete old;
    showOthers();
}

const Risultato &TfrmStatistiche::risultato() const
{
    return m_model->risultato();
}

void TfrmStatistiche::showOthers()
{
    const QVector<Nota> lines = righeAltri(risultato());
    // Rows dropped here take their items with them, and setItem deletes the item it replaces, so
    // repeated counts do not pile up items.
    grdAltri->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        grdAltri->setItem(r, 0, new QTableWidgetItem(lines[r].testo));
        auto *n = new QTableWidgetItem(QString::number(lines[r].conteggio.numero));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdAltri->setItem(r, 1, n);
    }
}

void TfrmStatistiche::grdStatisticheDblClick()
{
    // The press of the double click has already made the cell current, so the slot needs no index.
    // In the last row the cell is the total's, and the list shows the persons of the whole range.
    if (const Conteggio *count = m_model->cella(grdStatistiche->currentIndex()))
        openPersons(*count);
}

void TfrmStatistiche::grdAltriDblClick()
{
    // Built again from the same result and by the same function as in showOthers, so row r of the
    // grid is still line r here. A change to the order or the number of rows in one place must be
    // made in the other.
    const QVector<Nota> lines = righeAltri(risultato());
    const int row = grdAltri->currentRow();
    if (row >= 0 && row < lines.size())
        openPersons(lines[row].conteggio);
}

void TfrmStatistiche::openPersons(const Conteggio &count)
{
    // A count without persons stops here, so filtroFedeli never gets an empty list from this
    // window.
    if (count.fedeli.isEmpty()) {
        Platform::messages().information(QStringLiteral("Nessun fedele è contato in questo numero."),
                                         QStringLiteral("Messaggio di avviso"));
        return;
    }
    // For a cell of the table, count refers into the model's result, which aggiorna replaces. It
    // must therefore not be read after the new count.
    apriFedeliContati(count.fedeli);
    // A person mended in the list changes the numbers.
    aggiorna();
}

void TfrmStatistiche::spdStampaClick()
{
    stampaStatistiche(m_db, risultato());
}

void TfrmStatistiche::spdEsportaClick()
{
    // The years 2014 to 2023 give "Statistiche 2014-2023.xlsx"; a single year is written twice, as
    // in "Statistiche 2023-2023.xlsx".
    const QString name = QStringLiteral("Statistiche %1-%2.xlsx").arg(risultato().da).arg(risultato().a);
    QString chosen = Platform::messages().chooseFile({FileChoice::SaveFile, QStringLiteral("Esporta le statistiche"),
                                                      QDir::home().filePath(name),
                                                      QStringLiteral("Cartella di lavoro Excel (*.xlsx)|*.xlsx")});
    if (chosen.isEmpty())
        return;
    // Only the file's name is looked at, so a dot in a folder's name is not taken for an
    // extension. A name typed as "numeri" becomes "numeri.xlsx", while one with an extension of
    // its own stays as chosen.
    if (EstensioneFile(QFileInfo(chosen).fileName()).isEmpty())
        chosen += QStringLiteral(".xlsx");
    // The message comes after the export, so an exception from it leaves no word of a saved file.
    esportaStatistiche(risultato(), chosen);
    Platform::messages().information(QStringLiteral("Statistiche salvate in ") + QDir::toNativeSeparators(chosen),
                                     QStringLiteral("Messaggio di avviso"));
}

void TfrmStatistiche::leave()
{
    accept();
}
