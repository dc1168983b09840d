#pragma once
// The simulator's rows for the register action commands and the Kivo's label command.
#include "sim/SimRegister.h"

void AddActionRows(SimRegister& sim);

// The Kivo answers the next "~s" with "s!": it missed the command.
void KivoMissesLabelCommand(SimRegister& sim);
