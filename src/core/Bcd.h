#pragma once
// Packed BCD encodings of register values, shared by the data file and the register commands.
// Byte strings hold one char per byte (its value 0..255). Each multi-byte value has its own
// byte order.
#include <optional>
#include <string>

class OutputSink;
struct Services;

// A text as a number the way the program has always read user and file text: blanks around it
// allowed, optional sign, digits with a point as the decimal separator, optional exponent.
// Beyond a double's range: an infinity with its sign when too large, zero when too small.
std::optional<double> TextToDouble(const std::string& text);

// Calibration factor 0..1.9999 -> 3 bytes: integer digits, decimals 3-4, decimals 1-2.
// Out of range: the argument becomes 1.0 and 1.0 is encoded.
std::string CalFactorToBCD(double& dCalFactor);
// nullopt when the text is no number; out of range encodes 1.0.
std::optional<std::string> CalFactorTextToBCD(const std::string& sCalFactor);
// "01.0875" from 0x01 0x75 0x08. A byte that is no BCD (a damaged file or reply) reads as
// kNotBcdDigits: the text keeps its width, is no number, and is named and refused by the
// calibration factor check until the operator corrects it.
std::string CalFactorFromBCD(const std::string& bytes);
inline constexpr const char* kNotBcdDigits = "??";

// Dwell factor 0..999.9 -> 2 bytes: units and tenths, then hundreds and tens.
std::string DwellToBCD(double& dDwell);
std::optional<std::string> DwellTextToBCD(const std::string& sDwell);
// "205.6" from 0x56 0x20. A byte that is no BCD reads as kNotBcdDigits, as a calibration
// factor's does ("??5.6"; "20?.?" when it is the units and tenths byte).
std::string DwellFromBCD(const std::string& bytes);

// Totalizer 0.1..99999999999.9 -> 6 bytes, least significant pair first.
// Out of range: the argument becomes 0 and six 0x00 bytes are encoded.
std::string TotalizerToBCD(double& dTotalizer);

// Compensation table 0..9 -> one byte of that value. Outside 0..9 the traffic log `out` gets the
// "UPDATE THIS VARNEL ..." line and 0 is encoded; nullopt when the text is no number.
std::optional<std::string> CompTableTextToByte(const std::string& sTable, OutputSink& out);
// First character of the byte's decimal value ("1" for 12).
std::string CompTableFromByte(unsigned char byte);

// "004807.15" from 0x00 0x48 0x07 0x15. A byte that is no BCD is reported and read as "00".
std::string CurrentVolumeFromHexBytesToDecimalString(const Services& s, const std::string& bytes);
