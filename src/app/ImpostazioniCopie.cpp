/*
 * Reads and writes one group of the computer's settings file. leggi() returns a whole struct with
 * limits and defaults applied, and scrivi() stores all its fields, so a single value is changed by
 * reading, altering and writing back.
 */
#include "ImpostazioniCopie.h"

#include "ImageEditor.h"
#include "Platform.h"
#include "ProgramPlaces.h"
#include "SqlError.h"

#include <QDir>
#include <QSettings>

#include <algorithm>

namespace {

const QString group = QStringLiteral("CopiaSicurezza/");

} // namespace

QString ImpostazioniCopie::file()
{
    return ProgramPlaces::current().settingsFolder() + ImageEditor::settingsFile();
}

ImpostazioniCopie ImpostazioniCopie::leggi()
{
    const QSettings settings(file(), QSettings::IniFormat);
    ImpostazioniCopie read;
    read.cartella = settings.value(group + QStringLiteral("Cartella")).toString();
    // A missing key gives 10; text that is no number becomes 0 in toInt(), which is then raised to
    // 1.
    read.copieDaTenere = std::max(1, settings.value(group + QStringLiteral("CopieDaTenere"), copieDaTenerePredefinite).toInt());
    // Here 0 is kept, since it means no reminder; -3 also becomes 0.
    read.giorniPromemoria = std::max(0, settings.value(group + QStringLiteral("GiorniPromemoria"), giorniPromemoriaPredefiniti).toInt());
    // A missing or malformed date gives an invalid QDate, which equals no real day.
    read.ultimoPromemoria = QDate::fromString(settings.value(group + QStringLiteral("UltimoPromemoria")).toString(), Qt::ISODate);
    read.primoControllo = QDate::fromString(settings.value(group + QStringLiteral("PrimoControllo")).toString(), Qt::ISODate);
    return read;
}

void ImpostazioniCopie::scrivi() const
{
    QSettings settings(file(), QSettings::IniFormat);
    settings.setValue(group + QStringLiteral("Cartella"), cartella);
    settings.setValue(group + QStringLiteral("CopieDaTenere"), copieDaTenere);
    settings.setValue(group + QStringLiteral("GiorniPromemoria"), giorniPromemoria);
    settings.setValue(group + QStringLiteral("UltimoPromemoria"), ultimoPromemoria.toString(Qt::ISODate));
    settings.setValue(group + QStringLiteral("PrimoControllo"), primoControllo.toString(Qt::ISODate));
    // Writes the file now; otherwise status() would be asked before a failed write could show.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw SqlError(QStringLiteral("Impossibile salvare le impostazioni delle copie di sicurezza nel file %1: "
                                      "controllare che la cartella del programma sia scrivibile.")
                           .arg(QDir::toNativeSeparators(file())),
                       SqlError::Kind::ReadOnly);
}
