// ExportCSV: the pricing CSV from the data file on disk (not from the lists, so the spreadsheet
// sees exactly what was saved).
#include <filesystem>
#include <system_error>

#include "core/PathFs.h"
#include "core/Platform.h"
#include "core/SafeFile.h"
#include "core/modLogging.h"
#include "core/modStrings.h"
#include "exchange/CsvMessages.h"
#include "exchange/PricingCsv.h"
#include "exchange/PricingCsvFormat.h"

bool ExportCSV(const Path& sDataFile, const Path& sCsvFile, const Services& s)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(sDataFile.Fs(), ec)) {
        csv::Show(s.prompts, "Unable to locate current data file:" + CRLF + sDataFile);
        return false;
    }
    const auto size = fs::file_size(sDataFile.Fs(), ec);
    if (!ec && size == 0) {
        csv::Show(s.prompts, "Data file has 0 bytes:" + CRLF + sDataFile);
        return false;
    }

    Error err;
    const auto image = ReadWholeFile(sDataFile, err);
    if (!image) {
        ShowErrorInfo(s, "ExportCSV()", err, sDataFile);
        return false;
    }
    const CsvExport file = PricingCsvFromDataFile(*image);
    if (!file.bytes) {
        ShowErrorInfo(s, "ExportCSV()", file.error, sDataFile);
        return false;
    }
    // Written beside the target and renamed over it: a failure leaves the previous CSV file, and
    // what an earlier, killed export left beside it goes first.
    const SafeWriteResult written = WriteFileSafely(sCsvFile, *file.bytes);
    if (!written) {
        ShowErrorInfo(s, "ExportCSV()", written.error, written.named);
        return false;
    }
    // Whether a program opens it is the desktop's affair; the file is written either way.
    s.shell.Open(sCsvFile);
    return true;
}
