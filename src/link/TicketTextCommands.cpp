#include "link/TicketTextCommands.h"

CommandCall TicketTextCall(TicketText which, bool bCheckVersion)
{
    const bool cal = which == TicketText::Calibration;
    return CommandCall{cal ? "GetCalTktText" : "GetShiftTktText",
                       cal ? "j" : "k",
                       200,
                       false,
                       cal ? "Getting Cal Ticket" : "Getting Shift Ticket",
                       1,
                       1,
                       bCheckVersion,
                       true};
}
