#include "exchange/CsvMessages.h"

#include "core/Platform.h"
#include "core/modLogging.h"
#include "core/modStrings.h"

namespace csv {

void Show(Prompts& prompts, const std::string& text)
{
    prompts.MsgBox(text, MsgButtons::OkOnly, MsgIcon::None, "");
}

void Report(const Services& s, const std::string& text)
{
    Log_Error(s, text);
    Show(s.prompts, text);
}

} // namespace csv
