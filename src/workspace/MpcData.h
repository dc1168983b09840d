#pragma once
// MPCData, the multipoint calibration of the register at hand: ten points of four byte values
// (flow-rate code, direction 1 "+" / 0 "-", factor decimals 3-4, factor decimals 1-2). It is held
// as the main window and the register commands hold it: a vector whose elements 1 to 40 are the
// values (element 0 unused; missing elements read as 0). Here: its lstMPC lines, and the rules of
// the editor's rows as text.
#include <array>
#include <string>
#include <vector>

#include "core/modStrings.h"  // HexToLong

inline constexpr int kMpcPoints = 10;
inline constexpr int kMpcValues = 40;

// Value k (1..40) of a set, 0 when the vector is too short.
int MpcValue(const std::vector<int>& aMPC, int k);

// lstMPC line of point p (0..9): "03: 1A +0.4507". A pair above 99 keeps all its digits.
std::string MpcListLine(const std::vector<int>& aMPC, int p);
// The ten lines of lstMPC, point 0 first (RefreshMPCList).
std::vector<std::string> MpcListLines(const std::vector<int>& aMPC);

// One editor row: the flow-rate, direction and factor boxes.
struct MpcRowText {
    std::string flowRate;
    std::string direction;
    std::string factor;
    bool operator==(const MpcRowText&) const = default;
};

// What the editor shows for point p: "1A", "+", "0.4507".
MpcRowText MpcRowFromValues(const std::vector<int>& aMPC, int p);

// Each column's error (flow rate, direction, factor), empty where it passes; the texts as the
// boxes hold them after trimming. Each column stops at its first failing check.
std::array<std::string, 3> MpcColumnErrors(const MpcRowText& row);
// The row's error label from its columns' errors, empty when the row is valid: a later column's
// error replaces an earlier one's (the row has one label).
std::string MpcRowError(const std::array<std::string, 3>& columnErrors);

// Values 4p+1..4p+4 of a row without errors: flow-rate code, direction, low pair, high pair.
std::array<int, 4> MpcValuesFromRow(const MpcRowText& row);

