#include "TfrmFiltro.h"

#include "CaricaCampi.h"
#include "Dataset.h"
#include "Messages.h"
#include "Platform.h"
#include "SqlError.h"
#include "StandardError.h"
#include "TextHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

const QString errorCaption = QStringLiteral("Messaggio di errore");

// Dates up to the first day of 1900 are the placeholders of an unknown date.
bool isPlaceholderDate(const QVariant &value)
{
    return value.toDateTime() < QDateTime(QDate(1900, 1, 2), QTime(0, 0), Qt::UTC);
}

// The words of the screens for a column the list offers: the titles of the
// known columns, and any other name of joined words ("NumeroCivico") split
// into them ("Numero civico").
QString titoloCampo(const QString &name)
{
    static const QHash<QString, QString> titles = {
        {QStringLiteral("DataNascita"), QStringLiteral("Data di nascita")},
        {QStringLiteral("DataAvviso"), QStringLiteral("Data avviso")},
        {QStringLiteral("ComuneResidenza"), QStringLiteral("Comune di residenza")},
        {QStringLiteral("ProvinciaResidenza"), QStringLiteral("Provincia di residenza")},
        {QStringLiteral("ComuneNascita"), QStringLiteral("Comune di nascita")},
        {QStringLiteral("ProvinciaNascita"), QStringLiteral("Provincia di nascita")},
        {QStringLiteral("Email"), QStringLiteral("E-mail")},
    };
    if (const auto known = titles.constFind(name); known != titles.constEnd())
        return *known;
    QString title;
    for (qsizetype k = 0; k < name.size(); ++k) {
        const bool wordStarts = k > 0 && name[k].isUpper() && name[k - 1].isLower();
        title += wordStarts ? u' ' + name[k].toLower() : QString(name[k]);
    }
    return title;
}

QComboBox *valueBox(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(220);
    return combo;
}

QPushButton *button(QWidget *parent, const char *name, const char *text)
{
    auto *pushButton = new QPushButton(QString::fromUtf8(text), parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

TfrmFiltro::TfrmFiltro(Engine &connection, QWidget *parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frmFiltro"));
    setWindowTitle(QStringLiteral("Selezione filtri"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    // A column is chosen by moving to it (keys or mouse) and by clicking it again,
    // which loads its values afresh.
    connectGuarded(m_lstCampiFiltro, &QListWidget::itemSelectionChanged, this, &TfrmFiltro::lstCampiFiltroSelectionChanged);
    connectGuarded(m_lstCampiFiltro, &QListWidget::itemClicked, this, &TfrmFiltro::lstCampiFiltroItemClicked);
    m_lstCampiFiltro->viewport()->installEventFilter(this);
    connectGuarded(m_cmbDA, &QComboBox::activated, this, &TfrmFiltro::cmbDAClick);
    connectGuarded(m_command1, &QPushButton::clicked, this, &TfrmFiltro::Command1Click);
    connectGuarded(m_command2, &QPushButton::clicked, this, &TfrmFiltro::Command2Click);
    connectGuarded(m_command3, &QPushButton::clicked, this, &TfrmFiltro::Command3Click);
}

TfrmFiltro::~TfrmFiltro() = default;

void TfrmFiltro::buildControls()
{
    m_lstCampiFiltro = new QListWidget(this);
    m_lstCampiFiltro->setObjectName(QStringLiteral("lstCampiFiltro"));
    m_lstCampiFiltro->setSelectionMode(QAbstractItemView::SingleSelection);
    m_label1 = new QLabel(QStringLiteral("DA"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_cmbDA = valueBox(this, "cmbDA");
    m_label2 = new QLabel(QStringLiteral("A"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_cmbA = valueBox(this, "cmbA");
    m_chkAnd = new QCheckBox(QStringLiteral("Tutte le condizioni insieme (e)"), this);
    m_chkAnd->setObjectName(QStringLiteral("chkAnd"));
    m_chkAnd->setToolTip(QStringLiteral("Segnato: valgono le righe che soddisfano tutte le condizioni.\n"
                                        "Non segnato: basta che ne soddisfino una (o)."));
    m_txtFiltro = new QPlainTextEdit(this);
    m_txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    m_txtFiltro->setReadOnly(true);
    m_txtFiltro->setMaximumHeight(72);
    m_command1 = button(this, "Command1", "Azzera");
    m_command2 = button(this, "Command2", "Aggiungi");
    m_command3 = button(this, "Command3", "Conferma");

    auto *values = new QVBoxLayout;
    values->addWidget(m_label1);
    values->addWidget(m_cmbDA);
    values->addSpacing(8);
    values->addWidget(m_label2);
    values->addWidget(m_cmbA);
    values->addSpacing(8);
    values->addWidget(m_chkAnd);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_command2);
    buttons->addWidget(m_command1);
    values->addLayout(buttons);
    values->addStretch(1);
    auto *choice = new QHBoxLayout;
    choice->addWidget(m_lstCampiFiltro, 1);
    choice->addLayout(values);
    auto *confirm = new QHBoxLayout;
    confirm->addStretch(1);
    confirm->addWidget(m_command3);
    auto *window = new QVBoxLayout(this);
    window->addLayout(choice, 1);
    window->addWidget(m_txtFiltro);
    window->addLayout(confirm);
    resize(560, 380);
}

void TfrmFiltro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmFiltro::FormActivate()
{
    m_filtroConfermato = false;
    m_condizioneFiltro.clear();
    m_txtFiltro->clear();
    m_valoriCampo.reset();
    CaricaCampi(m_lstCampiFiltro, m_queryStampa, m_connection);
    // The list shows the columns in the screens' words; the conditions keep
    // their names.
    for (int row = 0; row < m_lstCampiFiltro->count(); ++row) {
        QListWidgetItem *item = m_lstCampiFiltro->item(row);
        item->setData(Qt::UserRole, item->text());
        item->setText(titoloCampo(item->text()));
    }
}

bool TfrmFiltro::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lstCampiFiltro->viewport() && event->type() == QEvent::MouseButtonPress)
        m_selectedByPress = false;
    return QDialog::eventFilter(watched, event);
}

void TfrmFiltro::lstCampiFiltroSelectionChanged()
{
    m_selectedByPress = true;
    lstCampiFiltroClick();
}

void TfrmFiltro::lstCampiFiltroItemClicked()
{
    if (!m_selectedByPress)
        lstCampiFiltroClick();
    m_selectedByPress = false;
}

QString TfrmFiltro::campoScelto() const
{
    const QList<QListWidgetItem *> selected = m_lstCampiFiltro->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

void TfrmFiltro::lstCampiFiltroClick()
{
    m_cmbDA->clear();
    m_cmbA->clear();
    const QString column = campoScelto();
    if (m_lstCampiFiltro->count() == 0 || column.isEmpty())
        return;
    caricaValori(column);
    svuota(m_cmbDA);
    svuota(m_cmbA);
}

// The values the column holds in the report's own data, without nulls and
// without the placeholder dates.
void TfrmFiltro::caricaValori(const QString &column)
{
    const QString field = u'[' + column + u']';
    m_valoriCampo = std::make_unique<Dataset>(&m_connection);
    m_valoriCampo->setSql(QStringLiteral("select distinct ") + field + QStringLiteral(" from (") + m_queryStampa
                          + QStringLiteral(")") + QStringLiteral(" ORDER BY ") + field);
    try {
        m_valoriCampo->open();
    } catch (const std::exception &) {
        m_valoriCampo.reset();
        return;
    }
    const FieldType type = m_valoriCampo->field(0)->type();
    if (FilterCondition::classOf(type) == FilterCondition::ColumnClass::YesNo) {
        m_cmbDA->addItems({QStringLiteral("Si"), QStringLiteral("No")});
        m_cmbA->addItems({QStringLiteral("Si"), QStringLiteral("No")});
        return;
    }
    QStringList values;
    for (int position = 0; position < m_valoriCampo->recordCount(); ++position) {
        const int row = m_valoriCampo->rowAt(position);
        const QVariant value = m_valoriCampo->valueAt(row, 0);
        if (value.isNull() || (type == FieldType::DateTime && isPlaceholderDate(value)))
            continue;
        values.append(m_valoriCampo->textAt(row, 0));
    }
    m_cmbDA->addItems(values);
    m_cmbA->addItems(values);
}

// The upper value is chosen from the lower one on, in the column's order.
void TfrmFiltro::cmbDAClick(int index)
{
    m_cmbA->clear();
    for (int i = std::max(index, 0); i < m_cmbDA->count(); ++i)
        m_cmbA->addItem(m_cmbDA->itemText(i));
    svuota(m_cmbA);
}

void TfrmFiltro::Command1Click()
{
    m_condizioneFiltro.clear();
    m_txtFiltro->clear();
}

QString TfrmFiltro::joiningWord() const
{
    if (m_condizioneFiltro.isEmpty())
        return QStringLiteral(" Where ");
    return m_chkAnd->isChecked() ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
}

void TfrmFiltro::Command2Click()
{
    const QString column = campoScelto();
    if (column.isEmpty() || !m_valoriCampo) {
        Platform::messages().ask({QStringLiteral("Attenzione è necessario selezionare una voce dall'elenco prima di aggiungere... "),
                                  errorCaption, QMessageBox::Ok, QMessageBox::Critical});
        return;
    }
    if (m_cmbDA->currentText().isEmpty() && m_cmbA->currentText().isEmpty()) {
        Platform::messages().ask({QStringLiteral("Attenzione è necessario selezionare una voce prima di aggiungerla... "),
                                  errorCaption, QMessageBox::Ok, QMessageBox::NoIcon});
        return;
    }
    const QString lower = RaddoppiaApici(m_cmbDA->currentText());
    const QString upper = RaddoppiaApici(m_cmbA->currentText());
    const FilterCondition::ColumnClass columnClass = FilterCondition::classOf(m_valoriCampo->field(0)->type());
    QString added;
    try {
        // Both bounds are written before either is added: a value that is not a
        // date or a number leaves the conditions as they were.
        const QString join = joiningWord();
        if (!lower.isEmpty())
            added = join + FilterCondition::compare(column, columnClass, QStringLiteral(">="), lower);
        if (!upper.isEmpty())
            added += (lower.isEmpty() ? join : QStringLiteral(" AND "))
                   + FilterCondition::compare(column, columnClass, QStringLiteral("<="), upper);
    } catch (const SqlError &e) {
        Platform::messages().ask({e.message(), errorCaption, QMessageBox::Ok, QMessageBox::Critical});
        return;
    }
    m_condizioneFiltro += added;
    aggiungiDescrizione(lower, upper);
    svuota(m_cmbDA);
    svuota(m_cmbA);
}

void TfrmFiltro::aggiungiDescrizione(const QString &lower, const QString &upper)
{
    QString description = m_txtFiltro->toPlainText();
    if (!description.isEmpty())
        description += m_chkAnd->isChecked() ? QStringLiteral(" e ") : QStringLiteral(" o ");
    if (!lower.isEmpty())
        description += QStringLiteral(" Da ") + lower;
    if (!upper.isEmpty())
        description += QStringLiteral(" fino a ") + upper;
    m_txtFiltro->setPlainText(description);
}

void TfrmFiltro::Command3Click()
{
    m_filtroConfermato = true;
    if (m_condizioneFiltro.length() <= 6)
        m_condizioneFiltro.clear();
    accept();
}

void TfrmFiltro::svuota(QComboBox *combo)
{
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}
