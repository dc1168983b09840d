#pragma once
// The register's calibration-ticket ("j") and shift-ticket ("k") texts: the reply is the ticket
// as the register would print it, line by line, ending in the end mark.
#include "link/CommandFrame.h"

enum class TicketText { Calibration, Shift };

// The exchange as GetCalTktText and GetShiftTktText make it: 200 polls, no after-wait, step 1 of
// 1, the no-response box on a time-out.
CommandCall TicketTextCall(TicketText which, bool bCheckVersion);
