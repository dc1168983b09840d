#pragma once
// What the developer tabs' senders, presets and money test are given by the main window: the
// platform services (the traffic log among them), its register link and command methods, and
// the window operations they use.
#include "core/Platform.h"

class CommandHost;
class DravinLink;
class RegisterCommands;

struct DevContext : Services {
    DravinLink& link;
    CommandHost& host;
    RegisterCommands& commands;
};
