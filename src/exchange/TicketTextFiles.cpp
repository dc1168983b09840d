/*
 * Fetches a calibration or shift ticket over the register link, echoes it to the output and saves
 * it as a dated text file. Both public getters lead to GetTicketText, which does all this inside
 * the handler it gives to RunCommand. The file goes to the documents folder, or to the home folder
 * when that one cannot be used.
 */
#include "exchange/TicketTextFiles.h"

#include <filesystem>

#include "core/PathFs.h"
#include "core/SafeFile.h"
#include "core/SaveNames.h"
#include "core/Version.h"
#include "core/AppPaths.h"
#include "core/modSystem.h"
#include "exchange/TicketText.h"
#include "link/CommandFrame.h"
#include "link/DravinLink.h"
#include "link/LinkHost.h"

namespace {

Path WithoutTrailingSlash(const Path& path)
{
    std::string folder = path.Bytes();
    // Stopping at one character keeps the root "/" intact, while "/a//" becomes "/a". An empty
    // path stays empty, which TicketTextFolder relies on.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return Path(folder);
}

int GetTicketText(TicketText which, TicketTextServices& s, bool bCheckAndClearWorking, bool bCheckVersion,
                  bool bOpenTicketFile)
{
    CommandCall call = TicketTextCall(which, bCheckVersion);
    call.checkAndClearWorking = bCheckAndClearWorking;
    const Services& p = s.link.Context();
    // The handler returns nothing, so this flag carries a failed write out to the final return.
    bool notWritten = false;
    const int result = RunCommand(s.link, s.window, call, [&](int iResult, const std::string& sReply) {
        if (iResult != kExchangeComplete)
            return;
        // The echo comes before the write, so the ticket text has gone to the output even when no
        // file can be made.
        for (const std::string& raw : TicketReplyLines(sReply))
            p.output.Output(raw + "\r", 0);

        // The clock is read once here, so the file name and the header's creation line show the
        // same moment.
        const TicketFileFacts facts{GetAppVersionString(), GetThisComputerName(p.system), GetIPAddress(p),
                                    p.clock.Now(), s.window.RegisterIndex()};
        const Path folder = TicketTextFolder(s.documentsFolder, s.homeFolder) + "/";
        const Path path = folder + TicketTextFileName(which, facts.created);
        // Each ticket text is a file of its own date: what a killed write of an earlier one left
        // would never be written again.
        RemoveLeftoverTempFiles(folder, IsTicketTextFileName);
        const SafeWriteResult written = WriteFileSafely(path, TicketTextFileBytes(which, facts, sReply));
        p.pump.DoEvents();
        if (!written) {
            p.output.Output(call.name + "() ERROR: -----------------------", 0);
            p.output.Output("Error # ...: " + std::to_string(written.error.number), 0);
            p.output.Output("Description: " + LogText(written.error.description), 0);
            notWritten = true;
            return;
        }
        if (bOpenTicketFile)
            p.shell.Open(path);
    });
    // A failed write overrides the exchange's own result, which was complete by then; otherwise
    // the caller gets that result unchanged.
    return notWritten ? kTicketFileNotWritten : result;
}

} // namespace

Path TicketTextFolder(const Path& documentsFolder, const Path& homeFolder)
{
    const Path documents = WithoutTrailingSlash(documentsFolder);
    if (!documents.empty()) {
        std::error_code ec;
        // The error is not looked at here, because the directory test that follows decides: a
        // folder that already existed passes, and one that could not be made leads to the home
        // folder.
        std::filesystem::create_directories(documents.Fs(), ec);
        if (std::filesystem::is_directory(documents.Fs(), ec))
            return documents;
    }
    return WithoutTrailingSlash(homeFolder);
}

int GetCalTktText(TicketTextServices& services, bool bCheckAndClearWorking, bool bCheckVersion, bool bOpenTicketFile)
{
    return GetTicketText(TicketText::Calibration, services, bCheckAndClearWorking, bCheckVersion, bOpenTicketFile);
}

int GetShiftTktText(TicketTextServices& services, bool bCheckAndClearWorking, bool bCheckVersion,
                    bool bOpenTicketFile)
{
    return GetTicketText(TicketText::Shift, services, bCheckAndClearWorking, bCheckVersion, bOpenTicketFile);
}
