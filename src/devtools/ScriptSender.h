#pragma once
// Runs a fire-and-forget button's script on the console: its sends go through the console's
// send path, its lines into the traffic list; whatever comes back is the receive poll's.
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "devtools/ConsoleLine.h"

class ConsoleHost;
class QWidget;

// Stops at its first send that fails, and at the next step once the console has begun to close.
void SendScript(ConsoleHost& console, const ConsoleScript& script);

// The object name of a control: "cmdDLEStatus(2)" is cmdDLEStatus_2.
QString ControlObjectName(const std::string& control);

// Wires each button of the list to send its script. Every one must be on `page`: a name the
// page's form lacks stops the program, as WireNamed does. The list is made anew at every click
// (scripts with random lines differ from run to run); `after` runs once the script has been sent.
using ButtonList = std::function<std::vector<ConsoleButton>()>;
void WireScriptButtons(ConsoleHost& console, QWidget& page, const ButtonList& buttons,
                       const std::function<void(const std::string& control)>& after = {});
