#pragma once

#include "FilterCondition.h"

#include <QDialog>

#include <memory>

class Dataset;
class Engine;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Selezione filtri": narrows the list about to be printed. The user picks a
// column of the report's own SQL, a lower and/or an upper value among the values
// it holds, adds the condition and confirms; CondizioneFiltro() is then the
// text ("Where ...") the report run appends to its main SQL. Closing the window
// any other way cancels the print.
class TfrmFiltro : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFiltro(Engine &connection, QWidget *parent = nullptr);
    ~TfrmFiltro() override;

    void setQueryStampa(const QString &sql) { m_queryStampa = sql; }
    QString QueryStampa() const { return m_queryStampa; }
    QString CondizioneFiltro() const { return m_condizioneFiltro; }
    bool FiltroConfermato() const { return m_filtroConfermato; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void FormActivate();
    void lstCampiFiltroClick();
    void lstCampiFiltroSelectionChanged();
    void lstCampiFiltroItemClicked();
    void cmbDAClick(int index);
    void Command1Click();
    void Command2Click();
    void Command3Click();

    void caricaValori(const QString &column);
    QString campoScelto() const;
    QString joiningWord() const;
    void aggiungiDescrizione(const QString &lower, const QString &upper);
    static void svuota(QComboBox *combo);

    Engine &m_connection;
    QString m_queryStampa;
    QString m_condizioneFiltro;
    bool m_filtroConfermato = false;
    // The distinct values of the column chosen last; absent until one was chosen.
    std::unique_ptr<Dataset> m_valoriCampo;
    // The press of the click being made selected a column (and loaded its values).
    bool m_selectedByPress = false;

    QListWidget *m_lstCampiFiltro;
    QLabel *m_label1;
    QComboBox *m_cmbDA;
    QLabel *m_label2;
    QComboBox *m_cmbA;
    QPlainTextEdit *m_txtFiltro;
    QCheckBox *m_chkAnd;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
};
