#pragma once
// Whether a message box's text stays on a screen: a bounded number of lines, none longer than
// the caller allows (the longest item it quotes, a path it names).
#include <gtest/gtest.h>

#include <string>
#include <vector>

inline constexpr std::size_t kMaxBoxLines = 15;

inline std::vector<std::string> BoxLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(text.substr(pos, end - pos));
    lines.push_back(text.substr(pos));
    return lines;
}

inline ::testing::AssertionResult FitsOnScreen(const std::string& text, std::size_t maxLineLength)
{
    const auto lines = BoxLines(text);
    if (lines.size() > kMaxBoxLines)
        return ::testing::AssertionFailure() << lines.size() << " lines";
    for (const auto& line : lines)
        if (line.size() > maxLineLength)
            return ::testing::AssertionFailure() << "a line of " << line.size() << " characters: " << line.substr(0, 60);
    return ::testing::AssertionSuccess();
}
