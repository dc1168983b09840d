#pragma once
// GetCalTktText and GetShiftTktText: the register's calibration or shift ticket text, kept as a
// dated text file in the user's documents folder.
#include <string>

#include "core/Path.h"

#include "core/Platform.h"

class DravinLink;
class LinkHost;

// The platform services are the link's own (its context): the traffic log, the shell that opens
// the file, the clock that dates it.
struct TicketTextServices {
    DravinLink& link;
    LinkHost& window;       // busy flag, progress label, cboRegister
    Path documentsFolder;   // made when it is missing
    Path homeFolder;        // used when the documents folder cannot be made
};

// Beside the exchange's result codes: the reply came, but its file could not be written (the
// traffic log says why, and no file was left under the final name).
inline constexpr int kTicketFileNotWritten = 6;

// Each asks the register for its ticket text and writes the file; with bOpenTicketFile the
// desktop then opens it. The value is the exchange's result code (0 also for a busy refusal,
// which sends and writes nothing), or kTicketFileNotWritten.
int GetCalTktText(TicketTextServices& services, bool bCheckAndClearWorking, bool bCheckVersion, bool bOpenTicketFile);
int GetShiftTktText(TicketTextServices& services, bool bCheckAndClearWorking, bool bCheckVersion,
                    bool bOpenTicketFile);

// The documents folder, made when missing; the home folder when that fails. No trailing "/".
Path TicketTextFolder(const Path& documentsFolder, const Path& homeFolder);
