#pragma once
// The "BlueSnap" Bluetooth module buttons, the keypad device's keys and the modem buttons of the
// test console. Standard C++ only.
#include <optional>
#include <string>
#include <vector>

#include "core/Path.h"
#include "core/ScreenText.h"

#include "devtools/ConsoleLine.h"

class Prompts;

// The values the Bluetooth and modem buttons send; settings of section "Main", so none is built
// into the program. The defaults are the values in force when a key is not set.
constexpr const char* kBlueSnapPinKey = "BlueSnapPIN";
constexpr const char* kBlueSnapShortPinKey = "BlueSnapShortPIN";
constexpr const char* kModemNumberKey = "ModemNumber";
struct ConsoleDeviceSettings {
    std::string blueSnapPin = "8152";
    std::string blueSnapShortPin = "1";
    std::string modemNumber = "5550100";
};
// The values in force: section "Main" of the settings file, the defaults where a key is missing.
ConsoleDeviceSettings ReadConsoleDeviceSettings(const Path& iniFile);

// Captions that show the value in force, as it is sent.
std::string BlueSnapPinCaption(const ConsoleDeviceSettings& s);        // cmdBlueSnap(2)
std::string BlueSnapShortPinCaption(const ConsoleDeviceSettings& s);   // cmdBlueSnap(11)
std::string ModemDialCaption(const ConsoleDeviceSettings& s);          // Command79

// The texts button `index` of the cmdBlueSnap array sends, one per send: indexes 0 to 12 the
// Bluetooth module, 13 to 32 the keypad device. Key "P" (23) sends two texts, 1000 ms apart.
// Index 5 (set remote address) needs the typed address: RemoteAddressCommand.
std::vector<std::string> BlueSnapTexts(int index, const ConsoleDeviceSettings& s);

constexpr const char* kMacPrompt = "ENTER DEVICE MAC, 12 digits uppercase with leading 0's";
// The typed address with CR and LF removed, when it is then 12 hexadecimal digits.
std::optional<std::string> CheckMacAddress(const std::string& typed);
// "SR,", the checked address and CR.
std::string RemoteAddressCommand(const std::string& mac);
std::string MacRefusedMessage(const std::string& typed);

// The click of cmdBlueSnap(index): the address prompt for index 5 (an empty or cancelled answer
// sends nothing, an address that is not 12 hexadecimal digits is refused with a box), the two
// sends of key "P", then the log line and the send. The caller holds the console's
// BlueSnapCommand run around it.
void SendBlueSnap(ConsoleLine& line, Prompts& prompts, const ScreenText& title, int index, const ConsoleDeviceSettings& s);

// Modem buttons.
std::string ModemDialText(const ConsoleDeviceSettings& s);   // Command79: "ATDT", number, CR LF
std::string ModemQueryText();                                // Command9: "AT+BGPSGT?", CR
// Command80: "+++", and "ATH0" CR LF only after an answer of at least six characters.
void HangUpModem(ConsoleLine& line);
