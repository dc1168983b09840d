#pragma once
// Start-up: program folder, single instance, command line, and the first window.
#include <QLockFile>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

// What start-up keeps for the whole run.
struct MainRun {
    std::unique_ptr<QLockFile> instanceLock;
    // Runs once, just before the first window is built: the steps before it need no fonts, so
    // they overlap the reading of the font configuration. No step before it may build a widget,
    // a box included: none of them is handed the boxes or writes the log, whose failure shows one.
    std::function<void()> beforeFirstWindow;
};

// The command line as one text: the arguments after the program's name, joined by blanks.
std::string CommandLineText(const QStringList& arguments);

struct Services;

// True when a window is open and the event loop should run; false when the program ends at once
// (a second instance, or "/usbserial"). platform: the run's services.
bool Main(const Services& platform, const std::string& commandLine, MainRun& run);
