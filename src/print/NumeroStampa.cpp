/*
 * Defines the shared report number, 0 until a report is chosen.
 */
#include "NumeroStampa.h"

int NumeroStampa = 0;
