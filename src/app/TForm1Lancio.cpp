// The launcher buttons' handlers: each opens one window, clearing the shared
// queries' filters before and after as that window expects.

#include "TForm1.h"

#include "TfrmRealizzazione.h"

void TForm1::btnUtilityRealizzazioneClick()
{
    // Not modal: it may stay open while the user works.
    frmRealizzazione->loadContacts();
    frmRealizzazione->show();
    frmRealizzazione->raise();
}
