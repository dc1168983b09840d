/*
 * Builds a message from text and paths in the order they are joined, and flattens it to one string
 * for the log. The + operators all work through +=, which sends text to Append for merging and
 * adds each path as a part of its own.
 */
#include "core/ScreenText.h"

#include "core/PathText.h"

void ScreenText::Append(std::string text)
{
    // An empty part would make empty() false and equal messages compare unequal.
    if (text.empty())
        return;
    // Neighbouring text stays one part, so equal messages compare equal however they were joined.
    if (!parts_.empty())
        if (auto* last = std::get_if<std::string>(&parts_.back())) {
            *last += text;
            return;
        }
    parts_.emplace_back(std::move(text));
}

ScreenText& ScreenText::operator+=(const ScreenText& more)
{
    for (const Part& part : more.parts_) {
        if (const auto* text = std::get_if<std::string>(&part))
            Append(*text);
        else
            parts_.push_back(part);
    }
    return *this;
}

ScreenText operator+(ScreenText a, const ScreenText& b) { return a += b; }
ScreenText operator+(const std::string& a, const Path& b) { return ScreenText(a) += b; }
ScreenText operator+(const char* a, const Path& b) { return ScreenText(a) += b; }

std::string LogText(const ScreenText& text)
{
    std::string out;
    for (const ScreenText::Part& part : text.Parts()) {
        if (const auto* t = std::get_if<std::string>(&part))
            out += *t;
        else
            out += PathText(std::get<Path>(part));
    }
    return out;
}
