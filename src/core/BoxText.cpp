/*
 * Joins a list message's head, items and tail into one text, shortened for a box and whole for the
 * log.
 */
#include "core/BoxText.h"

#include "core/modStrings.h"

namespace {

std::string Lines(const std::vector<std::string>& items, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += CRLF + items[i];
    return text;
}

} // namespace

ScreenText ListedMessage::BoxText() const
{
    if (items.size() <= kBoxListShown)
        return head + Lines(items, items.size()) + tail;
    // With 13 items the box names ten, then says "... and 3 more, listed in the log file."
    return head + Lines(items, kBoxListShown) + CRLF + "... and " + std::to_string(items.size() - kBoxListShown) +
           " more, listed in the log file." + tail;
}

std::string ListedMessage::LogText() const { return ::LogText(head + Lines(items, items.size()) + tail); }

std::string QuotedLine(const std::string& line)
{
    return line.size() <= kBoxQuoteLength ? line : line.substr(0, kBoxQuoteLength) + "...";
}
