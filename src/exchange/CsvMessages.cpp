/*
 * Shows a text in an OK-only box; a reported one enters the error log before the user can answer.
 */
#include "exchange/CsvMessages.h"

#include "core/Platform.h"
#include "core/modLogging.h"
#include "core/modStrings.h"

namespace csv {

void Show(Prompts& prompts, const ScreenText& text)
{
    prompts.MsgBox(text, MsgButtons::OkOnly, MsgIcon::None, "");
}

void Report(const Services& s, const ScreenText& text)
{
    Log_Error(s, LogText(text));
    Show(s.prompts, text);
}

} // namespace csv
