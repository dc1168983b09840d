#pragma once
// What a message box may hold and stay on the screen: a list names its first kBoxListShown items
// and how many more, a quoted line keeps its first kBoxQuoteLength characters. The log file takes
// every item of a list.
#include <cstddef>
#include <string>
#include <vector>

#include "core/ScreenText.h"

inline constexpr std::size_t kBoxListShown = 10;
inline constexpr std::size_t kBoxQuoteLength = 100;

// A message with a list in it, each item on a line of its own between head and tail.
struct ListedMessage {
    ScreenText head;
    std::vector<std::string> items;
    ScreenText tail;

    // The first kBoxListShown items; past them, a line saying how many more the log file names.
    ScreenText BoxText() const;
    // Every item.
    std::string LogText() const;
};

// The line as a box quotes it: its first kBoxQuoteLength characters, "..." when there was more.
std::string QuotedLine(const std::string& line);
