#pragma once
// The two kinds of box the pricing CSV shows, through the caller's services.
#include <string>

class Prompts;
struct Services;

namespace csv {

// A plain box: OK, no icon, the application's default title.
void Show(Prompts& prompts, const std::string& text);
// Logs the text, then shows it in a plain box.
void Report(const Services& s, const std::string& text);

} // namespace csv
