#pragma once
// Ticket text files: the register's calibration or shift ticket text, cleaned of control
// characters, under a header block that says where and when it came from.
#include "core/GeneralDate.h"
#include <optional>
#include <string>
#include <vector>

#include "core/Path.h"

#include "core/Platform.h"
#include "link/TicketTextCommands.h"

// The file name, "Varnel CalData YYYYMMDD hhnnss.txt" or "Varnel ShiftData ...".
Path TicketTextFileName(TicketText which, const LocalDateTime& now);
// Whether name is one of the two with any date and time.
bool IsTicketTextFileName(const Path& name);

// The reply's lines as the register sent them: split at every LF (the LF dropped, a CR kept);
// the last piece is whatever follows the last LF. An empty reply has no lines.
std::vector<std::string> TicketReplyLines(const std::string& sReply);

// One reply line as the file holds it; nullopt for a line that leaves no line (empty, or only
// blanks and CRs). The echoed command letter in front of the ticket's heading goes, the end mark
// "|" becomes an empty line, codes below 32 are dropped and codes above 126 are written as
// " {nnn}" (the calibration ticket writes code 248 as one blank).
std::optional<std::string> CleanTicketLine(const std::string& line, TicketText which);

// Where the file says it came from.
struct TicketFileFacts {
    std::string programVersion;
    std::string computerName;
    std::string ipAddress;
    LocalDateTime created;
    int registerIndex = -1;   // cboRegister's index; -1 when none is chosen
};

// The whole file: the eight header lines and the cleaned ticket lines, each ended by CR LF.
std::string TicketTextFileBytes(TicketText which, const TicketFileFacts& facts, const std::string& sReply);

