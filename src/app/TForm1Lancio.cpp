// The launcher buttons' handlers: each opens one window, clearing the shared
// queries' filters before and after as that window expects.

#include "TForm1.h"

#include "PrintDispatcher.h"
#include "TfrmRealizzazione.h"
#include "Tform_DB.h"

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
