#pragma once
// Start-up facts every later step needs.
#include <string>
#include <vector>

#include "core/Path.h"

struct Services;

struct StartupSwitches {
    bool developer = false;     // "/harpwind"
    bool testConsole = false;   // "/vemp"
    bool quit = false;          // "/usbserial" (and not "/vemp")
};
StartupSwitches ParseCommandLine(const std::string& commandLine);

// The command line as start-up takes it, word by word (a word is one argument, blanks and all).
struct CommandLine {
    StartupSwitches switches;
    std::vector<Path> files;     // data files to open, each absolute
    std::vector<Path> unknown;   // words that are neither a switch nor a file, as given
};
// words: the arguments after the program's name, each the bytes the system gave. A word that
// names a file (not a folder) from the working folder is a file, whatever letters it holds;
// the other words are searched for the switches as ParseCommandLine searches a line.
CommandLine ReadCommandLine(const std::vector<std::string>& words);

// The system-information block that start-up writes to the traffic log once the main window is up.
void WriteSystemInformation(const Services& s);
