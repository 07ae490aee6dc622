#pragma once

// The number (1 to 39) of the report the next call of the print dispatcher
// prepares. Every print button sets it right before calling the dispatcher.
extern int NumeroStampa;
