#include "devtools/PortLine.h"

LineReply PortLine::Wait(const ReplyWait& w)
{
    // A console that is closing ends the wait as a time-out.
    for (int p = 1; p <= w.polls && !Closing(); ++p) {
        Yield();
        Pause(w.pollMs);
        Yield();
        if (Waiting() >= w.minBytes) {
            if (w.settleMs > 0) {
                Pause(w.settleMs);
                Yield();
            }
            return {true, ReadWaiting(), 0, p};
        }
    }
    return {false, {}, Waiting(), w.polls};
}
