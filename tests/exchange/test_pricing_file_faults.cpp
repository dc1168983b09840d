/*
 * Runs CSV exports and imports against paths the system refuses and compares the return value and
 * the message boxes, word for word, with a table. The set, its data file and the awkward files and
 * folders are made first. Each row holds a closure, so an export or import starts only in the
 * loop, after that row's box answers are queued.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/FileSizeLimit.h"
#include "core/PathFs.h"
#include "exchange/PricingFixture.h"
#include "support/Fakes.h"
#include "core/PathText.h"

using namespace pricing;

// A file the system refuses: the export's and the import's boxes name the file and the system's
// reason under the error number.
TEST(PricingFileFaults, BoxesNameTheFileAndTheSystemsReason)
{
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    FakeWorkspaceHost host;
    FillFixture(fakes.services, host);
    const Path vrn = dir.file("set.vrn");
    TempAppFolder::Write(vrn, *BuildDataFileImage(fakes.services, host.data).bytes);
    TempAppFolder::Write(dir.file("notes.txt"), "a file, not a folder");
    const Path folder = dir.file("folder.csv");
    // It exists under a CSV name, so the expected reason is "Is a directory" under error 75, not a
    // missing path under error 76.
    std::filesystem::create_directory(folder.Fs());
    // LF line ends, which the import rewrites as CR LF.
    const Path lfCsv = dir.file("spreadsheet.csv");
    TempAppFolder::Write(lfCsv, [] {
        std::string lf = Fixture("pricing-export.csv");
        std::erase(lf, '\r');
        return lf;
    }());

    const auto exportTo = [&](const Path& data, const Path& csv) {
        // data and csv are copied because the closure runs after these reference parameters, some
        // bound to temporaries, are gone.
        return [&, data, csv] { return ExportCSV(data, csv, fakes.services); };
    };
    const auto import = [&](const Path& csv) {
        return [&, csv] {
            FakeImportWindow window;
            MemoryList debug;
            return ImportCSV(csv, debug, host.data, fakes.services, window);
        };
    };
    // A full disk: the log tells once that it cannot be written, the rewrite names its file.
    const auto importOnAFullDisk = [&](const Path& csv) {
        return [&, csv] {
            // The limit holds only within this scope, so the inner closure has to be called here
            // and not handed back.
            const FileSizeLimit full(0);
            return import(csv)();
        };
    };
    // Both paths give error 76, but the box names the file itself below notes.txt and only the
    // folder when that is missing.
    const Path belowFile = dir.file("notes.txt/pricing.csv");
    const Path noFolder = dir.file("no-such-folder/pricing.csv");
    const struct {
        const char* name;
        std::function<bool()> run;
        bool result;
        std::vector<std::string> boxes;
    } cases[] = {
        {"export below a regular file", exportTo(vrn, belowFile), false,
         {"ExportCSV()\r\nError #76: Path not found\r\n'" + PathText(belowFile) + "': Not a directory"}},
        {"export into a missing folder", exportTo(vrn, noFolder), false,
         {"ExportCSV()\r\nError #76: Path not found\r\n'" + PathText(noFolder.Folder()) + "': No such file or directory"}},
        {"export from a data file that is a folder", exportTo(folder, dir.file("out.csv")), false,
         {"ExportCSV()\r\nError #75: Path/File access error\r\n'" + PathText(folder) + "': Is a directory"}},
        {"import of a folder", import(folder), false,
         {"ImportCSV()\r\nError #75: Path/File access error\r\n'" + PathText(folder) + "': Is a directory",
          "CSV file length error\r\n" + PathText(folder)}},
        {"import whose rewrite fails", importOnAFullDisk(lfCsv), true,
         {"Log_Error()\r\n61: Disk full",
          "ImportCSV()\r\nError #61: Disk full\r\n'" + PathText(lfCsv) + "': File too large"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.prompts.calls.clear();
        // One OK is queued for each expected box; the empty answer list checked below then proves
        // that none was left over.
        fakes.prompts.AnswerOk(int(c.boxes.size()));
        EXPECT_EQ(c.run(), c.result);
        EXPECT_EQ(fakes.prompts.boxTexts(), c.boxes);
        EXPECT_TRUE(fakes.prompts.answers.empty());
    }
    EXPECT_TRUE(fakes.shell.opened.empty());
}
