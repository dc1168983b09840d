#pragma once
// When a register's reply is complete, by the command that asked for it.
#include <cstddef>
#include <string>

// The length of a reply that always has the same length (0 for replies ending in "|"): a "|"
// inside such a reply's data does not end it.
std::size_t FixedReplyLength(const std::string& sCommand);
bool ReplyComplete(const std::string& sCommand, const std::string& sReply);
