#pragma once
// The two kinds of box the pricing CSV shows, through the caller's services.
#include <string>

#include "core/ScreenText.h"

class Prompts;
struct Services;

namespace csv {

// A plain box: OK, no icon, the application's default title.
void Show(Prompts& prompts, const ScreenText& text);
// Logs the text, then shows it in a plain box.
void Report(const Services& s, const ScreenText& text);

} // namespace csv
