#include "exchange/CsvMessages.h"

#include <cerrno>
#include <cstdio>
#include <memory>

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

void ShowErrorInfo(const Services& s, const std::string& context, const Error& err, const std::string& path)
{
    ShowLoggedMessage(s, context + CRLF + ErrorLines(err, path));
}

std::optional<std::string> ReadWholeFile(const std::string& path, Error& err)
{
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    errno = 0;
    std::unique_ptr<std::FILE, Closer> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        err = ErrorFromErrno(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buf[65536];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f.get());
        bytes.append(buf, n);
        if (n < sizeof buf)
            break;
    }
    if (std::ferror(f.get())) {
        // Reading a folder, for one, fails here rather than at the open.
        err = ErrorFromErrno(errno ? errno : EIO);
        return std::nullopt;
    }
    return bytes;
}

} // namespace csv
