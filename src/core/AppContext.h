#pragma once
// The application's own facts of one run, carried by its Services: each window or test that
// builds its own services has its own, so a main window and a test console can live in one
// process without sharing a settings file or developer mode by accident.
#include <string>

#include "core/Path.h"
#include "core/ScreenText.h"

struct AppContext {
    Path folder;               // program folder, always ending in "/"
    ScreenText title;          // title of the program's own message boxes: it names the program file
    Path iniFileName;          // the per-computer settings file
    bool developer = false;    // developer mode ("/harpwind")
    Path printFile;            // the print temp file; empty until the first report starts
    bool logFailureShown = false;   // the log's first failure of the run has had its box
    bool logUnlockedTold = false;   // a write to the log without its lock has been told on stderr
};
