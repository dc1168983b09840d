#pragma once
// Reading and writing the numbers of the edit boxes: a point as the decimal separator always.
#include <optional>
#include <string>
#include <string_view>

// The number a box holds, when its text is numeric (an empty text is not).
std::optional<double> NumericValue(const std::string& text);

// value rounded to the pattern's decimals (half away from zero) with at least the pattern's
// integer digits: "00.0000" gives 1.5 -> "01.5000". A value that needs more room gives a longer
// text, which callers treat as not fitting.
std::string FormatToPattern(double value, std::string_view pattern);

// The status line's words for a number refused by its range: "Calibration factor not saved:
// enter a number from 00.0000 to 01.9999." Both ends are written in the box's pattern.
std::string NumberRefusedText(const std::string& boxName, double maxValue, std::string_view pattern);

// The text without its trailing blanks.
std::string RTrim(const std::string& text);
