#pragma once

// Creates every window of the program once, in the program's order, the main
// window first; they live until the program ends and are shown and hidden,
// never created again. computerName is this computer's name for the data module.
void CreaFinestre(const class QString &computerName);
// Destroys them, the data module last.
void DistruggiFinestre();
