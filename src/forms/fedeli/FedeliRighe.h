#pragma once

#include "EditorRow.h"

#include <QByteArray>

#include <functional>

class DataEdit;
class DataLookupCombo;
class DataSource;
class Tform_DB;

// The pieces the pages of the person's record are written with: a text box, a
// lookup with its buttons, a side button, the new and open buttons of another
// archive.
namespace FedeliRighe {

inline TypedRow<DataEdit> edit(const char *label, const char *objectName, const char *field)
{
    return Row::edit(QString::fromUtf8(label), QString::fromLatin1(objectName), QString::fromLatin1(field));
}

inline TypedRow<DataLookupCombo> lookup(const char *label, const char *objectName, const char *field, DataSource *source,
                                        const char *listField, QList<SideButton> buttons)
{
    return Row::lookup(QString::fromUtf8(label), QString::fromLatin1(objectName), QString::fromLatin1(field),
                       {source, QStringLiteral("Id"), QString::fromLatin1(listField)})
        .withButtons(std::move(buttons));
}

inline SideButton button(const QString &objectName, const char *picture, const char *hint, std::function<void()> click)
{
    return {objectName, QString::fromLatin1(picture), QString::fromUtf8(hint), std::move(click)};
}

// The new and open buttons beside a lookup of another archive.
inline QList<SideButton> newAndOpen(const char *name, const char *newHint, const char *openHint, std::function<void()> add,
                             std::function<void()> open)
{
    return {button(QStringLiteral("spdNuovo") + QLatin1String(name), "aggiungi", newHint, std::move(add)),
            button(QStringLiteral("spdApri") + QLatin1String(name), "avanti", openHint, std::move(open))};
}

// The names of the side buttons of a person's personal data, which differ
// between the windows that show them.
struct PulsantiPersona
{
    QString nuovoComuneNascita, apriComuneNascita;
    QString nuovaCategoria, apriCategoria;
    QString nuovoComuneResidenza, apriComuneResidenza;
    QString parrocchia, cap;
    QString nuovoStatoCivile, apriStatoCivile;
    QString nuovaProfessione, apriProfessione;
    QString calcolaCodFiscale;
};

// The window's members that receive the controls of a person's personal data
// its code works with.
struct ControlliPersona
{
    DataEdit *&cognome;
    DataEdit *&nome;
    DataLookupCombo *&luogoNascita;
    DataEdit *&dataNascita;
    DataLookupCombo *&categoria;
    DataLookupCombo *&sesso;
    DataEdit *&codFiscale;
    DataLookupCombo *&comuneResidenza;
    DataEdit *&cap;
};

// A person's personal data, from the surname to the date of registration, as
// the person's record and the spouse editor show them: 'key' reads a key
// column of the person shown (for the open buttons), 'parrocchia', 'cap' and
// 'codFiscale' are the handlers of this parish's name, of the postcode and of
// the fiscal code's "Calcola"; 'choose' puts a key into a key column (the
// municipality a "+" has just added); the controls made are handed to 'controls'.
QList<EditorRow> righePersona(Tform_DB &db, const PulsantiPersona &names, const ControlliPersona &controls,
                              std::function<qint64(const char *)> key, std::function<void()> parrocchia,
                              std::function<void()> cap, std::function<void()> codFiscale,
                              std::function<void(const char *, qint64)> choose);

// The row of 'objectName' refuses to be left empty with 'text'.
inline void richiedi(QList<EditorRow> &rows, const char *objectName, const char *text)
{
    for (EditorRow &row : rows)
        if (row.objectName == QLatin1String(objectName))
            row.required = QString::fromUtf8(text);
}

} // namespace FedeliRighe
