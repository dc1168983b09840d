// A second program writing the files another one writes: the two-writer tests start two of these.
//   varnel_test_writer save FILE COUNT WRITER LOGFOLDER   saves the writer's set COUNT times
//   varnel_test_writer log FOLDER COUNT TAG               logs "TAG n" for n = 1 to COUNT
// Each waits for its standard input to close, so that both start together, and exits with the
// number of its saves that failed (each one's box on standard error).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

#include "core/DataFile.h"
#include "core/modLogging.h"
#include "writer/WriterSet.h"

int main(int argc, char** argv)
{
    if (argc < 5)
        return 100;
    const std::string what = argv[1];
    const int count = std::atoi(argv[3]);
    char c;
    while (::read(0, &c, 1) > 0) {
    }

    FakePlatform fakes;
    if (what == "log") {
        fakes.app.folder = Path(std::string(argv[2]) + "/");
        for (int n = 1; n <= count; ++n)
            Log_Error(fakes.services, std::string(argv[4]) + " " + std::to_string(n));
        return 0;
    }
    if (what != "save" || argc < 6)
        return 100;
    fakes.app.folder = Path(std::string(argv[5]) + "/");
    fakes.prompts.onUnscripted = {};   // a failed save's box is counted, and shown below
    FakeWorkspaceHost host;
    MakeWriterSet(fakes, host, argv[4][0]);
    int failed = 0;
    for (int n = 0; n < count; ++n)
        if (!SaveSettings(fakes.services, host.data, Path(argv[2])))
            ++failed;
    for (const std::string& box : fakes.prompts.boxTexts())
        std::cerr << box << "\n";
    return failed > 99 ? 99 : failed;
}
