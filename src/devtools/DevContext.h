#pragma once
// What the developer tabs' senders, presets and money test are given by the main window: its
// register link and command methods, the window operations they use, and the platform.
class CommandHost;
class DravinLink;
class RegisterCommands;
class Prompts;
class OutputSink;
class Pump;
class Clock;

struct DevContext {
    DravinLink& link;
    CommandHost& host;
    RegisterCommands& commands;
    Prompts& prompts;
    OutputSink& output;   // the traffic log
    Pump& pump;
    Clock& clock;
};
