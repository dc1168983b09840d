#pragma once
// Fixed-width text helpers: the program moves nearly all its data by column position.
#include <cstdint>
#include <string>

// The line break of every message and file the program writes.
inline const std::string CRLF = "\r\n";

std::string PadString(const std::string& value, int width, bool leftFill = false);
std::string PadString(long long value, int width, bool leftFill = false);
std::string PadWithZeros(const std::string& value, int width);
std::string PadWithZeros(long long value, int width);
std::string GetToken(std::string& source, char delimiter);
std::string RemoveString(const std::string& text, const std::string& remove);
std::string ReplaceChar(const std::string& text, char ch, const std::string& replacement);
bool IsNumericText(const std::string& text);
// The key filters' decimal test, given the box's text and its selection length.
bool HasMaxDecimals(const std::string& text, int selLength, int decimals);
// Upper case as the Windows ANSI code page has it, independent of the process locale.
std::string UpperCase1252(std::string s);
// A to Z as a to z, every other byte as it is, whatever the process locale: file names, switches
// and setting names compare the same under any locale, and a UTF-8 letter's bytes stay whole.
std::string AsciiLower(std::string s);
// The number at the start of a text ("3.6" -> 3.6, " 12ab" -> 12, "abc" -> 0).
double Val(const std::string& text);
// The text without the blanks around it.
std::string Trim(const std::string& text);

// The leading hexadecimal digits, of either case, as a 32-bit signed number ("7E" -> 126,
// "FFFFFFFF" -> -1, "" or "G" -> 0); digits past the eighth keep only the low 32 bits.
std::int32_t HexToLong(const std::string& strHexValue);
