#include "FinderWindow.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "PictureButton.h"
#include "StandardError.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FinderWindow::FinderWindow(const Frame &frame, DataSource *source, bool &cancelled, QWidget *parent)
    : ProgramWindow(frame, parent), m_cancelled(cancelled)
{
    // No buttons in the title bar: the finder is left with "Indietro" or a choice.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    spdIndietro = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"), QStringLiteral("Torna indietro"),
                                    QStringLiteral("indietro"), this);
    toolBar()->addWidget(spdIndietro);
    // How a row is chosen: nothing else on the window says it.
    auto *how = new QLabel(QStringLiteral("Doppio clic sulla riga per sceglierla"), this);
    how->setObjectName(QStringLiteral("lblScegli"));
    how->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    toolBar()->addSpacing(12);
    toolBar()->addWidget(how);
    toolBar()->addStretch();

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(source);
    windowLayout()->addWidget(DBGrid1, 1);

    connectGuarded(spdIndietro, &QToolButton::clicked, this, &FinderWindow::spdIndietroClick);
    connectGuarded(DBGrid1, &DataGrid::dblClick, this, &FinderWindow::DBGrid1DblClick);
}

void FinderWindow::spdIndietroClick()
{
    m_cancelled = true;
    accept();
}

void FinderWindow::DBGrid1DblClick()
{
    // With no row shown there is nothing to choose: the caller would take the
    // values of no row.
    const Dataset *shown = DBGrid1->dataset();
    if (!shown || shown->recordCount() == 0)
        return;
    m_cancelled = false;
    accept();
}
