#pragma once
// The two kinds of box the pricing CSV shows, through the caller's services.
#include <optional>
#include <string>

#include "core/Error.h"

class Prompts;
struct Services;

namespace csv {

// A plain box: OK, no icon, the application's default title.
void Show(Prompts& prompts, const std::string& text);
// Logs the text, then shows it in a plain box.
void Report(const Services& s, const std::string& text);
// The standard end of an error handler: context, CR LF, "Error #n: description" and, when the
// system gave its reason, the file it refused with that reason; logged and shown with the
// exclamation icon under the program's title.
void ShowErrorInfo(const Services& s, const std::string& context, const Error& err, const std::string& path);

} // namespace csv
