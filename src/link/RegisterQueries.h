#pragma once
// The decoders of the register's query replies: pure functions from a reply (echo, data, end
// mark) to list entries or traffic-log lines. A reply whose positions are not all there decodes
// to nothing, or to the one line that reports it.
#include <array>
#include <optional>
#include <string>
#include <vector>

// The three calibration lists as "GetCalibrationInfo" refills them: 99 entries each.
struct CalibrationLists {
    std::vector<std::string> factors, dwells, tables;
};
// Only a reply of exactly 602 characters (echo, 600 bytes, end mark).
std::optional<CalibrationLists> DecodeCalibrationBlock(const std::string& sReply);
// Only a reply of exactly 42 characters; element k-1 is MPC value k.
std::optional<std::array<int, 40>> DecodeMultiPointCalibration(const std::string& sReply);
// Only a reply of exactly 2477 characters; the 99 lstProductLabels entries.
std::optional<std::vector<std::string>> Decode3400ProductLabels(const std::string& sReply);

// The software version in positions 2 to 7; nullopt when the reply does not reach position 7.
std::optional<std::string> DecodeVersion(const std::string& sReply);

// "<name>: Invalid response length: <n>".
std::string InvalidLengthLine(const std::string& sName, std::size_t length);

// The traffic-log lines of the other queries.
std::vector<std::string> DateTimeLines(const std::string& sReply);
std::vector<std::string> PreviousProductLines(const std::string& sReply, const std::string& sVersion);
std::vector<std::string> TicketLinesLines(const std::string& sName, const std::string& sReply);
std::vector<std::string> QOBLines(const std::string& sName, const std::string& sReply);
std::vector<std::string> ProductStatusLines(const std::string& sName, const std::string& sReply);
std::vector<std::string> PrinterStatusLines(const std::string& sName, const std::string& sReply);
std::vector<std::string> PrinterTypeLines(const std::string& sName, const std::string& sReply);
std::vector<std::string> HostFixLines(const std::string& sName, const std::string& sReply);
std::vector<std::string> HeaderFooterLines(const std::string& sName, const std::string& sReply);
