// The launcher buttons' handlers: each opens one window, clearing the shared
// queries' filters before and after as that window expects.

#include "TForm1.h"

#include "Messages.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "TfrmOpzioni.h"
#include "TfrmRealizzazione.h"
#include "Tform_DB.h"

#include <QTabWidget>

void TForm1::btnAttivitaOpzioniClick()
{
    frmOpzioni->PageControl1->setCurrentIndex(0);
    Platform::messages().execModal(*frmOpzioni);
}

void TForm1::btnUtilityRealizzazioneClick()
{
    // Not modal: it may stay open while the user works.
    frmRealizzazione->loadContacts();
    frmRealizzazione->show();
    frmRealizzazione->raise();
}

void TForm1::btnStampeFedeliClick()
{
    // The list of the faithful: the report program lets the user narrow it.
    stampaElencoFedeli(*form_DB);
}
