/*
 * Prepares the exchange for either ticket text; only the progress text, name and command letter
 * differ between the two.
 */
#include "link/TicketTextCommands.h"

CommandCall TicketTextCall(TicketText which, bool bCheckVersion)
{
    const bool cal = which == TicketText::Calibration;
    CommandCall call;
    call.checkVersion = bCheckVersion;
    call.progress = cal ? "Getting Cal Ticket" : "Getting Shift Ticket";
    call.SetCommand(cal ? "GetCalTktText" : "GetShiftTktText", cal ? "j" : "k", 200, false, true);
    return call;
}
