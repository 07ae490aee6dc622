#pragma once

#include "DataSource.h"
#include "Dataset.h"
#include "ArchiveEngine.h"

#include <QObject>
#include <QString>

#include <functional>

class Field;

// This computer's name as the per-computer rows carry it; read once when the
// data module is created.
extern QString NomeComputerLocale;

// The settings of a picture file dialog; the window that shows one reads them.
struct PictureDialogSettings
{
    QString title;
    QString defaultExtension;
    QString filter; // "Description (*.ext)|*.ext|..."
    bool hideReadOnly = false;
    bool fileMustExist = false;
};

// A scratch text buffer, as the start-up uses it to read the update script.
class ScratchMemo
{
public:
    bool loadFromFile(const QString &path);
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    void clear() { m_text.clear(); }

private:
    QString m_text;
};

// The data module: the one connection, every standing query with its data
// source, and the print dispatcher. Windows bind to these queries; a filter or a
// current row set by one window is seen by every other window bound to the same
// query. The queries are created closed; the start-up opens them.
class Tform_DB : public QObject
{
    Q_OBJECT

public:
    // 'computerName' is this computer's name as the platform reads it.
    explicit Tform_DB(const QString &computerName, QObject *parent = nullptr);
    ~Tform_DB() override;

    ArchiveEngine Connessione;

    Dataset *TableParrocchia, *TableFedeli, *TableComuni, *TableOpzioni, *TableClero, *TableProvince, *TableRegioni,
        *TableCategoriaFedeli, *TablePersonalizzazioni, *TableNazioni, *TableIndirizzi, *TableGriglie, *TableTempStampa,
        *TableStatoCivile, *TableCalendario, *TableTipologiaCalendario, *TableDiocesi, *TableCercaFedeli, *TableConiugi,
        *TableProfessioni, *TableCercaClero, *TableQualifiche, *TableTipoEsportazioniCrystalReport, *TableAvvisi,
        *TableTempAvvisiFedeli, *TableTempAvvisi, *TableFedeliMatrimoni, *TableFedeliMatrimoniVisualizzazione;
    // Today's and the ceased municipalities, for the places of the past (birth,
    // sacraments, death): column Luogo shows a ceased one marked with the year
    // it ceased. TableComuni holds today's only.
    Dataset *TableComuniStorici;

    DataSource *SourceParrocchia, *SourceFedeli, *SourceComuni, *SourceOpzioni, *SourceClero, *SourceProvince, *SourceRegioni,
        *SourceCategoriaFedeli, *SourcePersonalizzazioni, *SourceNazioni, *SourceIndirizzi, *SourceGriglie, *SourceTempStampa,
        *SourceStatoCivile, *SourceCalendario, *SourceTipologiaCalendario, *SourceDiocesi, *SourceCercaFedeli, *SourceConiugi,
        *SourceProfessioni, *SourceCercaClero, *SourceQualifiche, *SourceTipoEsportazioniCrystalReport, *SourceAvvisi,
        *SourceTempAvvisiFedeli, *SourceTempAvvisi, *SourceFedeliMatrimoni, *SourceFedeliMatrimoniVisualizzazione;
    DataSource *SourceComuniStorici;

    PictureDialogSettings SavePictureDialog;
    PictureDialogSettings OpenPictureDialog;
    ScratchMemo Memo1;

    // Every standing query, in the order they are declared.
    QList<Dataset *> standingQueries() const;
    // The query of a name ("TableFedeli"); nullptr when there is none.
    Dataset *query(const QString &name) const;

    // The print dispatcher (the hidden "Crea Testo" button); it prepares the
    // report numbered by NumeroStampa.
    void Button2Click();
    void setPrintDispatcher(std::function<void()> dispatcher) { m_printDispatcher = std::move(dispatcher); }

    // Field display handler: the first 100 characters of the field's text.
    static void ConvertiMemo(Field &sender, QString &text, bool displayText);

private:
    void FormCreate(const QString &computerName);

    std::function<void()> m_printDispatcher;
};

extern Tform_DB *form_DB;
