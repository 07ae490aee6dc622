#include "TfrmPromemoriaScadenze.h"

#include "Calendario.h"
#include "PictureButton.h"
#include "StandardError.h"
#include "StringGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TfrmPromemoriaScadenze *frmPromemoriaScadenze = nullptr;

TfrmPromemoriaScadenze::TfrmPromemoriaScadenze(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPromemoriaScadenze"));
    setWindowTitle(QStringLiteral("Promemoria Scadenze"));
    setWindowState(Qt::WindowMaximized);
    auto *layout = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    auto *back = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"), QStringLiteral("Torna indietro"),
                                   QStringLiteral("indietro"), this);
    toolbar->addWidget(back);
    toolbar->addStretch();
    layout->addLayout(toolbar);
    auto *heading = new QLabel(QStringLiteral("  Avvisi Calendario"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt; color: navy;"));
    layout->addWidget(heading);

    StringGrid2 = new StringGrid(this);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setGridColCount(5);
    const int widths[] = {85, 269, 247, 201, 3};
    for (int c = 0; c < 5; ++c)
        StringGrid2->setColumnWidth(c, widths[c]);
    // The key is kept for the double click, not shown: no header is narrow enough.
    StringGrid2->setColumnHidden(4, true);
    StringGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    layout->addWidget(StringGrid2);
    connectGuarded(back, &QToolButton::clicked, this, &TfrmPromemoriaScadenze::spdIndietroClick);
    // A double click on a title is no double click on a row.
    connectGuarded(StringGrid2, &QTableWidget::cellDoubleClicked, this, &TfrmPromemoriaScadenze::StringGrid2DblClick);
    resize(900, 500);
}

void TfrmPromemoriaScadenze::StringGrid2DblClick()
{
    // The grid's rows after its title row; the one below the last entry has no key.
    const int row = StringGrid2->currentRow();
    const QString id = row < 0 ? QString() : StringGrid2->cells(4, row + 1);
    if (!id.isEmpty())
        apriVoceCalendario(id.toLongLong());
}

void TfrmPromemoriaScadenze::spdIndietroClick()
{
    accept();
}
