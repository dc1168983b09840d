#include "devtools/PortLine.h"

LineReply PortLine::Wait(const ReplyWait& w)
{
    for (int p = 1; p <= w.polls; ++p) {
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
