#include "LauncherButtons.h"

#include "TForm1.h"

const std::vector<LauncherButton> &launcherButtons()
{
    static const std::vector<LauncherButton> buttons = {
        {"btnFedeli", "Fedeli", 0, "fedeli", nullptr},
        {"btnCategorieFedeli", "Categorie Fedeli", 0, "categorie", nullptr},
        {"btnClero", "Clero", 0, "clero", nullptr},
        {"btnParrocchia", "Parrocchia", 0, "parrocchia", nullptr},
        {"btnComuni", "Comuni", 0, "comuni", nullptr},
        {"btnDiocesi", "Diocesi", 0, "diocesi", nullptr},
        {"btnProfessioni", "Professioni", 0, "professioni", nullptr},
        {"btnQualifiche", "Qualifiche", 0, "qualifiche", nullptr},
        {"btnStatoCivile", "Stato Civile", 0, "statocivile", nullptr},
        {"btnArchivioTipologieCalendario", "Tipo Calendario", 0, "tipocalendario", nullptr},
        {"btnArchivioAvvisi", "Avvisi", 0, "avvisi", nullptr},
        {"btnAttivitaCalendario", "Calendario", 1, "calendario", nullptr},
        {"btnAttivitaAvvisiClienti", "Avvisi Fedeli", 1, "avvisifedeli", nullptr},
        {"btnAttivitaOpzioni", "Opzioni", 1, "opzioni", nullptr},
        {"btnUtilityRealizzazione", "Realizzazione", 1, "realizzazione", &TForm1::btnUtilityRealizzazioneClick},
        {"btnStampeFedeli", "Fedeli", 2, "stampa", &TForm1::btnStampeFedeliClick},
    };
    return buttons;
}
