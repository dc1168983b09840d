#pragma once
// Start-up: program folder, single instance, command line, and the first window.
#include <QLockFile>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What start-up keeps for the whole run.
struct MainRun {
    std::unique_ptr<QLockFile> instanceLock;
    // Runs once, just before the first window is built: the steps before it need no fonts, so
    // they overlap the reading of the font configuration. No step before it may build a widget,
    // a box included: none of them is handed the boxes or writes the log, whose failure shows one.
    std::function<void()> beforeFirstWindow;
};

struct Services;

// True when a window is open and the event loop should run; false when the program ends at once
// (a second instance, or "/usbserial"). platform: the run's services; arguments: the command
// line after the program's name, each argument the bytes the system gave.
bool Main(const Services& platform, const std::vector<std::string>& arguments, MainRun& run);
