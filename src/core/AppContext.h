#pragma once
// The application's own facts of one run, carried by its Services: each window or test that
// builds its own services has its own, so a main window and a test console can live in one
// process without sharing a settings file or developer mode by accident.
#include <string>

// folder, iniFileName and printFile are paths: the file system's own bytes.
struct AppContext {
    std::string folder;        // program folder, always ending in "/"
    std::string title;         // title of the program's own message boxes
    std::string iniFileName;   // the per-computer settings file
    bool developer = false;    // developer mode ("/harpwind")
    std::string printFile;     // the print temp file; empty until the first report starts
    bool logFailureShown = false;   // the log's first failure of the run has had its box
};
