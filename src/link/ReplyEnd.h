#pragma once
// When a register's reply is complete, by the command that asked for it.
#include <cstddef>
#include <string>

struct RegisterVersionInfo;

// The length of a reply that always has the same length (0 for replies ending in "|"): a "|"
// inside such a reply's data does not end it. Some lengths follow the register's version.
std::size_t FixedReplyLength(const std::string& sCommand, const RegisterVersionInfo& version);
bool ReplyComplete(const std::string& sCommand, const std::string& sReply, const RegisterVersionInfo& version);
