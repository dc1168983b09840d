#pragma once
// What a box, a caption or a label shows when it names files: Windows-1252 text and paths, kept
// apart up to the Qt boundary, where the text crosses as Windows-1252 and each path shows every
// letter, as the desktop's file manager shows it. The log takes the same message as
// Windows-1252 text (LogText), each path through PathText.
#include <string>
#include <variant>
#include <vector>

#include "core/Path.h"

class ScreenText {
public:
    using Part = std::variant<std::string, Path>;   // Windows-1252 text, or a path

    ScreenText() = default;
    ScreenText(std::string text) { Append(std::move(text)); }   // NOLINT: text is a screen text
    ScreenText(const char* text) : ScreenText(std::string(text)) {}   // NOLINT
    ScreenText(Path path) { parts_.emplace_back(std::move(path)); }   // NOLINT: so is a path

    ScreenText& operator+=(const ScreenText& more);
    const std::vector<Part>& Parts() const { return parts_; }
    bool empty() const { return parts_.empty(); }

    friend bool operator==(const ScreenText&, const ScreenText&) = default;

private:
    void Append(std::string text);
    std::vector<Part> parts_;
};

ScreenText operator+(ScreenText a, const ScreenText& b);
ScreenText operator+(const std::string& a, const Path& b);
ScreenText operator+(const char* a, const Path& b);
// A message that starts with a path starts as ScreenText(path): path + "..." is a longer path.

// The message as the log and the traffic log write it: each path through PathText.
std::string LogText(const ScreenText& text);
