// The prints page of the marriage record: the documents of the marriage file
// in the group "Certificati", the applications on the inner page "Domande di
// matrimonio". Each button checks the spouses, stores a changed marriage and
// requests its report.

#include "Clock.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "ProgramIcons.h"
#include "StandardError.h"
#include "Tform_DB.h"
#include "TfrmModificaMatrimonio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A print button: its caption as it has always read (trailing blanks too),
// the report it requests and the spouses it needs (1, 2, or 3 for both).
struct PrintButton
{
    const char *caption;
    int numero;
    int spouses = 3;
};

const PrintButton certificati[] = {
    {"mod.I raccoglitore documentale", 24},
    {"mod.V prova testimoniale stato libero", 26},
    {"mod.VII pubblicazioni matrimonio", 28},
    {"mod.VIII-IX pubblicazioni matrimonio altre Parrocchie", 29},
    {"mod. X pubblicazioni matrimonio casa comunale", 30},
    {"mod. XIII licenza di altro Parroco", 33},
    {"mod. XIV stato dei documenti", 34},
    {"mod. XV atto di matrimonio", 35},
    {"Certificato di Matrimonio", 8},
    {"mod. XVI richiesta trascrizione stato civile", 36},
    {"mod. XVII notifica di matrimonio", 37},
    {"mod. II Certificato Battesimo Uso Matrimonio Coniuge1", 7, 1},
    {"mod. II Certificato Battesimo Uso Matrimonio Coniuge2", 39, 2},
};

// "solo canonico" (12) requests its attachment (13) as well.
const PrintButton domande[] = {
    {"Dispensa pubblicazioni canoniche", 9},
    {"celebrazione prima del nulla osta civile", 10},
    {"celebrazione senza la richiesta della pubblicazione civile", 11},
    {"solo canonico", 12},
    {"visto dell'ordinario ai fini della trascrizione del matrimonio", 14},
    {"solo canonico non trascrivibile ", 15},
    {"canonico dopo il civile", 16},
    {"per divorziati", 17},
    {"per chi è irretito da censura", 18},
    {"per chi ha notoriamente abbandonato la fede cattolica", 19},
    {"per minorenni", 20},
    {"tra parte cattolica ed una parte battezzata ma non cattolica ", 21},
    {"tra parte cattolica ed una parte non battezzata ", 22},
    {"dispensa dall'impedimento di consanguineità", 23},
    {"mod. VI dichiarazione dei nubendi minorenni ", 27},
    {"mod. XI dichiarazioni matrimoni misti", 31},
    {"Mod. XII dichiarazione previa matrimonio solo canonico ", 32},
};

// The report of the second request of "solo canonico", and the wait between
// the two, so that the report program has read the first before it is replaced.
constexpr int soloCanonicoAllegato = 13;
constexpr int soloCanonicoPausa = 7000;

} // namespace

void TfrmModificaMatrimonio::addPrintsPage()
{
    auto buttons = [this](QWidget *parent, const auto &table) {
        auto *grid = new QGridLayout(parent);
        grid->setVerticalSpacing(3);
        const int rows = (int(std::size(table)) + 1) / 2;
        int k = 0;
        for (const PrintButton &print : table) {
            auto *button = new QPushButton(QString::fromUtf8(print.caption), parent);
            button->setObjectName(QStringLiteral("btnStampa%1").arg(print.numero));
            button->setIcon(programIcon(QStringLiteral("stampa")));
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(QStringLiteral("text-align: left; padding: 1px 8px;"));
            const int numero = print.numero;
            const int spouses = print.spouses;
            if (numero == 12)
                connectGuarded(button, &QPushButton::clicked, this, &TfrmModificaMatrimonio::soloCanonicoClick);
            else
                connectGuarded(button, &QPushButton::clicked, this, [this, numero, spouses] { stampa(numero, spouses); });
            grid->addWidget(button, k % rows, k / rows);
            ++k;
        }
        grid->setRowStretch(rows, 1);
    };

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral("Certificati"), page);
    group->setObjectName(QStringLiteral("GroupBox1"));
    buttons(group, certificati);
    layout->addWidget(group);

    PageControl2 = new QTabWidget(page);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto *applications = new QWidget(PageControl2);
    applications->setObjectName(QStringLiteral("TabSheet3"));
    buttons(applications, domande);
    PageControl2->addTab(applications, QStringLiteral("    Domande di matrimonio    "));
    layout->addWidget(PageControl2, 1);

    pages()->addTab(page, programIcon(QStringLiteral("stampa")), QStringLiteral("    Stampe    "));
}

bool TfrmModificaMatrimonio::stampa(int numero, int spouses)
{
    if ((spouses & 1) && !spouseChosen(1))
        return false;
    if ((spouses & 2) && !spouseChosen(2))
        return false;
    if (query()->isEmpty())
        return false;
    // The report reads the marriage from the archive: a change is stored first.
    if (changed()) {
        store();
        setChanged(false);
    }
    richiediStampa(m_db, numero);
    return true;
}

void TfrmModificaMatrimonio::soloCanonicoClick()
{
    if (!stampa(12))
        return;
    // The window stays painted while the first request is read.
    Platform::clock().pauseKeepingPainted(soloCanonicoPausa);
    richiediStampa(m_db, soloCanonicoAllegato);
}
