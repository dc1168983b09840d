/*
 * Decides when a register's reply has fully arrived. Some commands have a reply of known length, a
 * few of them depending on the register's version; replies to other commands end at the first "|".
 */
#include "link/ReplyEnd.h"

#include "link/VersionNumbers.h"

std::size_t FixedReplyLength(const std::string& sCommand, const RegisterVersionInfo& version)
{
    if (sCommand == "G" || sCommand == "c")
        return 602;     // echo, 600 calibration bytes, "|"
    if (sCommand == "%")
        return 42;      // echo, 40 multipoint bytes, "|"
    if (sCommand == "p")
        return 2477;    // echo, 99 labels of 25, "|"
    if (sCommand == "z")
        return 352;     // echo, 14 lines of 25, "|"
    if (sCommand == "v")
        return 12;      // echo, yymmddhhnn, "|"
    // A version text without a number counts as 0 and so takes the 93-character layout.
    if (sCommand == "T")
        return DataBlockVersionNumber(version) <= 3 ? 93 : 98;
    if (!sCommand.empty() && sCommand[0] == 'Z')
        return GetDravinVersionNumber(version) < 147 ? 6555 : 8928;
    if (!sCommand.empty() && sCommand[0] == 'J')
        return DataBlockVersionNumber(version) == 5 ? 6 : 5;
    return 0;
}

bool ReplyComplete(const std::string& sCommand, const std::string& sReply, const RegisterVersionInfo& version)
{
    // A length of 0 skips this test. Surplus bytes still count as complete.
    if (const std::size_t length = FixedReplyLength(sCommand, version))
        return sReply.size() >= length;
    return sReply.find('|') != std::string::npos;
}
