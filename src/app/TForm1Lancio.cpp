// The launcher buttons' handlers: each opens one window, clearing the shared
// queries' filters before and after as that window expects.

#include "TForm1.h"

#include "Messages.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "TfrmOpzioni.h"
#include "TfrmRealizzazione.h"
#include "Tform_DB.h"
#include "WindowEntry.h"

#include <QTabWidget>

void TForm1::btnAttivitaOpzioniClick()
{
    TfrmOpzioni &options = openedWindow(frmOpzioni);
    options.PageControl1->setCurrentIndex(0);
    Platform::messages().execModal(options);
}

void TForm1::btnUtilityRealizzazioneClick()
{
    // Not modal: it may stay open while the user works.
    TfrmRealizzazione &about = openedWindow(frmRealizzazione);
    about.loadContacts();
    about.show();
    about.raise();
}

void TForm1::btnStampeFedeliClick()
{
    // The list of the faithful: the report program lets the user narrow it.
    stampaElencoFedeli(*form_DB);
}
