#pragma once
// The link module on the console's second serial port: it prints a line slowly outside a
// delivery and signals a memo post ticket with a message beginning "X". While the module is
// used the console's own port is closed; it is opened again at the end, also after a time-out.
// `module` opens the second port at 9600 baud, 8N1, and logs to the log file only.
#include <string>

class PortLine;

struct LinkModuleTimeouts {
    static constexpr int kAfterP = 2000;        // the three bytes after "P"
    static constexpr int kEcho = 1000;          // each character's echo
    static constexpr int kAfterLine = 5000;     // the three bytes after the last character
    static constexpr int kSignal = 60000;       // the "X" message
};

// Has the module print `sSendString`, made exactly 25 characters (blank-filled or cut, and so
// left in the caller's variable), upper-cased, one character after each echo. False when the
// module's port would not open or a wait ran out (logged, the line not retried).
bool NoDeliveryPrintLine(PortLine& console, PortLine& module, std::string& sSendString);

// Waits for the module's message beginning with "X", dropping any other. False when its port
// would not open or no such message came in time.
bool WaitForMemoPostTicketIn(PortLine& console, PortLine& module);

// "sls p tst": one wait, then four lines; it stops at the first that fails.
void SlsPrintTest(PortLine& console, PortLine& module);
