#include "LauncherButtons.h"

#include "Avvisi.h"
#include "Calendario.h"
#include "CategorieFedeli.h"
#include "Clero.h"
#include "Comuni.h"
#include "CopiaSicurezzaComandi.h"
#include "Fedeli.h"
#include "Parrocchia.h"
#include "SimpleTableLauncher.h"
#include "StatisticheFinestra.h"
#include "TForm1.h"

const std::vector<LauncherButton> &launcherButtons()
{
    static const std::vector<LauncherButton> buttons = {
        {"btnFedeli", "Fedeli", 0, "fedeli", apriFedeli},
        {"btnCategorieFedeli", "Categorie Fedeli", 0, "categorie", apriCategorieFedeli},
        {"btnClero", "Clero", 0, "clero", apriClero},
        {"btnParrocchia", "Parrocchia", 0, "parrocchia", apriParrocchia},
        {"btnComuni", "Comuni", 0, "comuni", apriComuni},
        {"btnDiocesi", "Diocesi", 0, "diocesi", apriDiocesi},
        {"btnProfessioni", "Professioni", 0, "professioni", apriProfessioni},
        {"btnQualifiche", "Qualifiche", 0, "qualifiche", apriQualifiche},
        {"btnStatoCivile", "Stato Civile", 0, "statocivile", apriStatoCivile},
        {"btnArchivioTipologieCalendario", "Tipo Calendario", 0, "tipocalendario", apriTipologieCalendario},
        {"btnArchivioAvvisi", "Avvisi", 0, "avvisi", apriAvvisi},
        {"btnAttivitaCalendario", "Calendario", 1, "calendario", apriCalendario},
        {"btnAttivitaAvvisiClienti", "Avvisi Fedeli", 1, "avvisifedeli", apriAvvisiFedeli},
        {"btnAttivitaOpzioni", "Opzioni", 1, "opzioni", [] { Form1->btnAttivitaOpzioniClick(); }},
        {"btnAttivitaCopiaSicurezza", "Copia di sicurezza", 1, "salva", CopiaSicurezzaComandi::copiaDiSicurezza},
        {"btnAttivitaRipristina", "Ripristina", 1, "ricarica", CopiaSicurezzaComandi::ripristina},
        {"btnUtilityRealizzazione", "Realizzazione", 1, "realizzazione", [] { Form1->btnUtilityRealizzazioneClick(); }, false},
        {"btnStampeFedeli", "Fedeli", 2, "stampa", [] { Form1->btnStampeFedeliClick(); }},
        {"btnStampeStatistiche", "Statistiche", 2, "statistiche", apriStatistiche},
    };
    return buttons;
}
