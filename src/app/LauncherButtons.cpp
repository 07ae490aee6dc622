/*
 * Describes the launcher as a table and checks that table against a list of windows.
 * TForm1::buildLauncher() walks the rows once and places each button on its tab in row order, so
 * moving a row moves its button. The actions run later, on a click; the window names serve the
 * check.
 */
#include "LauncherButtons.h"

#include "Calendario.h"
#include "Avvisi.h"
#include "CategorieFedeli.h"
#include "Clero.h"
#include "Comuni.h"
#include "CopiaSicurezzaComandi.h"
#include "Fedeli.h"
#include "Parrocchia.h"
#include "SimpleTableLauncher.h"
#include "TForm1.h"

#include <algorithm>

const std::vector<LauncherButton> &launcherButtons()
{
    // Built on the first call and kept, so the returned reference stays valid. The tab number must
    // be 0, 1 or 2, because buildLauncher() uses it as an array index. A row that stops at its
    // action takes needsArchive = true. The lambdas read Form1 when they run, so the table can be
    // built while the main window is still being constructed.
    static const std::vector<LauncherButton> buttons = {
        {"btnFedeli", "Fedeli", 0, "fedeli", "frmGrigliaFedeli", apriFedeli},
        {"btnCategorieFedeli", "Categorie Fedeli", 0, "categorie", "frmGrigliaCategorieFedeli", apriCategorieFedeli},
        {"btnClero", "Clero", 0, "clero", "frmGrigliaClero", apriClero},
        {"btnParrocchia", "Parrocchia", 0, "parrocchia", "frmModificaParrocchia", [] { Form1->btnParrocchiaClick(); }},
        {"btnComuni", "Comuni", 0, "comuni", "frmGrigliaComuni", apriComuni},
        {"btnDiocesi", "Diocesi", 0, "diocesi", "frmGrigliaDiocesi", apriDiocesi},
        {"btnProfessioni", "Professioni", 0, "professioni", "frmGrigliaProfessioni", apriProfessioni},
        {"btnQualifiche", "Qualifiche", 0, "qualifiche", "frmGrigliaQualifiche", apriQualifiche},
        {"btnStatoCivile", "Stato Civile", 0, "statocivile", "frmGrigliaStatoCivile", apriStatoCivile},
        {"btnArchivioTipologieCalendario", "Tipo Calendario", 0, "tipocalendario", "frmGrigliaTipologieCalendario",
         apriTipologieCalendario},
        {"btnArchivioAvvisi", "Avvisi", 0, "avvisi", "frmGrigliaAvvisi", apriAvvisi},
        {"btnAttivitaCalendario", "Calendario", 1, "calendario", "frmGrigliaCalendario", apriCalendario},
        {"btnAttivitaAvvisiClienti", "Avvisi Fedeli", 1, "avvisifedeli", "frmAvvisiClienti_Campi", apriAvvisiFedeli},
        {"btnAttivitaOpzioni", "Opzioni", 1, "opzioni", "frmOpzioni", [] { Form1->btnAttivitaOpzioniClick(); }},
        {"btnAttivitaCopiaSicurezza", "Copia di sicurezza", 1, "salva", nullptr, CopiaSicurezzaComandi::copiaDiSicurezza},
        {"btnAttivitaRipristina", "Ripristina", 1, "ricarica", nullptr, CopiaSicurezzaComandi::ripristina},
        {"btnUtilityRealizzazione", "Realizzazione", 1, "realizzazione", "frmRealizzazione",
         [] { Form1->btnUtilityRealizzazioneClick(); }, false},
        {"btnStampeFedeli", "Fedeli", 2, "stampa", nullptr, [] { Form1->btnStampeFedeliClick(); }},
    };
    return buttons;
}

QStringList launcherWindowsMissingFrom(const WindowEntries &windows)
{
    QStringList missing;
    for (const LauncherButton &button : launcherButtons()) {
        // Commands have no window; without this test they would be reported as missing under an
        // empty name.
        if (!button.window)
            continue;
        const QString name = QString::fromLatin1(button.window);
        if (std::none_of(windows.begin(), windows.end(), [&](const WindowEntry &e) { return e.name == name; }))
            missing.append(name);
    }
    return missing;
}
