#pragma once
// The four ways the program reads a register's software version as a number, and the
// numeric value of the data block version.
#include <string>

struct RegisterVersionInfo;

// Digits among characters 1 to 5 of a software version, joined; 0 without digits.
long SoftwareVersionNumber(const std::string& sSoftwareVersion);
// Every digit of the version's SoftwareVersion, joined; 0 without digits.
long GetDravinVersionNumber(const RegisterVersionInfo& version);
// The first three digits found anywhere in the text, joined; 0 without digits.
long ReturnNumbersOnlyFromSoftwareVersionString(const std::string& sVersion);
// The numeric value of characters 3 to 5 of the version's SoftwareVersion.
long SoftwareVersionMiddleNumber(const RegisterVersionInfo& version);

// The leading number of a text (blanks skipped, reading stops at the first non-digit); 0 for none.
long LeadingNumber(const std::string& text);
// LeadingNumber of the version's DataBlockVersion.
long DataBlockVersionNumber(const RegisterVersionInfo& version);
