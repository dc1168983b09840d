/*
 * Builds the texts that the Bluetooth, keypad and modem buttons send, and runs the exchanges that
 * take more than one plain send. Captions and sent texts are made from the same settings value, so
 * a button shows what will go out. SendBlueSnap turns an index into its text, or asks for an
 * address at index 5, and logs each text before sending it. HangUpModem goes on to its second
 * command only when ModemReplyCheck accepts the reply to the first.
 */
#include "devtools/BlueSnap.h"

#include <cctype>

#include "core/Platform.h"
#include "core/modINI.h"

ConsoleDeviceSettings ReadConsoleDeviceSettings(const Path& iniFile)
{
    // A default-built value supplies the fallbacks, so the defaults are written only in the
    // struct.
    const ConsoleDeviceSettings d;
    // The values fill the struct by position, so their order must stay that of its fields.
    return {GetINIString("Main", kBlueSnapPinKey, d.blueSnapPin, iniFile),
            GetINIString("Main", kBlueSnapShortPinKey, d.blueSnapShortPin, iniFile),
            GetINIString("Main", kModemNumberKey, d.modemNumber, iniFile)};
}

std::string BlueSnapPinCaption(const ConsoleDeviceSettings& s) { return "set pin to " + s.blueSnapPin; }

std::string BlueSnapShortPinCaption(const ConsoleDeviceSettings& s) { return "4: set pin to " + s.blueSnapShortPin; }

std::string ModemDialCaption(const ConsoleDeviceSettings& s) { return "ATDT" + s.modemNumber + "<CRLF>"; }

std::vector<std::string> BlueSnapTexts(int index, const ConsoleDeviceSettings& s)
{
    switch (index) {
    case 0: return {"$$$"};
    case 1: return {"D\r"};
    case 2: return {"SP," + s.blueSnapPin + "\r"};
    case 3: return {"SX,1\r"};
    case 4: return {"SM,1\r"};
    case 5: return {};
    case 6: return {"C\r"};
    case 7: return {"GK\r"};
    case 8: return {"O\r"};
    case 9: return {"E\r"};
    case 10: return {"---"};
    case 11: return {"SP," + s.blueSnapShortPin + "\r"};
    case 12: return {"I,30\r"};
    case 20: return {"F10"};
    case 23: return {"P", "000100"};
    }
    // The table starts at index 13, so index 24 reads keys[11], "V". The two empty entries stand
    // at 20 and 23, which the switch has already answered; they keep the later keys in place.
    static const char* const keys[] = {"Y", "N", "T", "Q", "S", "Z", "GOGO", "", "2", "1",
                                       "",  "V", "H", "J", "C", "EXEX", "*", "K", "L", "#"};
    if (index >= 13 && index <= 32)
        return {keys[index - 13]};
    return {};
}

std::optional<std::string> CheckMacAddress(const std::string& typed)
{
    std::string mac;
    // Only line ends are dropped. Other separators count as characters, so "00:11:22:33:44:55" has
    // 17 and is refused. Letter case stays as typed.
    for (char c : typed)
        if (c != '\r' && c != '\n')
            mac += c;
    if (mac.size() != 12)
        return std::nullopt;
    // The unsigned type matters: isxdigit must not be given a negative value.
    for (unsigned char c : mac)
        if (!std::isxdigit(c))
            return std::nullopt;
    return mac;
}

std::string RemoteAddressCommand(const std::string& mac) { return "SR," + mac + "\r"; }

std::string MacRefusedMessage(const std::string& typed)
{
    return "Not a device MAC: " + typed + "\r\nEnter 12 hexadecimal digits; nothing was sent.";
}

void SendBlueSnap(ConsoleLine& line, Prompts& prompts, const ScreenText& title, int index, const ConsoleDeviceSettings& s)
{
    std::string text;
    if (index == 5) {
        const auto answer = prompts.InputBox(kMacPrompt, "", "");
        if (!answer || answer->empty())
            return;
        const auto mac = CheckMacAddress(*answer);
        if (!mac) {
            prompts.MsgBox(MacRefusedMessage(*answer), MsgButtons::OkOnly, MsgIcon::Exclamation, title);
            return;
        }
        text = RemoteAddressCommand(*mac);
    } else {
        const auto texts = BlueSnapTexts(index, s);
        // An index without a text ends here, which also keeps back() below from running on an
        // empty vector.
        if (texts.empty())
            return;
        // Key "P" is followed by its value only after the device had time to take the key.
        if (texts.size() == 2) {
            line.Log(texts[0]);
            line.Send(texts[0]);
            line.Pause(1000);
        }
        text = texts.back();
    }
    line.Log(text);
    line.Send(text);
}

std::string ModemDialText(const ConsoleDeviceSettings& s) { return "ATDT" + s.modemNumber + "\r\n"; }

std::string ModemQueryText() { return "AT+BGPSGT?\r"; }

namespace {

// True when the modem answered with at least six characters within about two seconds; a
// shorter answer is read and shown as invalid.
bool ModemReplyCheck(ConsoleLine& line)
{
    const LineReply r = line.Wait({6, 20, 100, 50});
    // Complete silence ends here without a log line; one to five waiting characters go on to be
    // reported.
    if (!r.arrived && r.waiting < 1)
        return false;
    if (!r.arrived)
        line.Log("INVALID RESPONSE LENGTH DETECTED");
    // After a time-out the short answer is still unread, so it is fetched here to be shown and not
    // left for the next read.
    const std::string reply = r.arrived ? r.bytes : line.ReadWaiting();
    line.Log("RESPONSE: ");
    line.Dump(reply);
    return r.arrived;
}

} // namespace

void HangUpModem(ConsoleLine& line)
{
    line.Log("SENDING <+++>");
    line.Send("+++");
    if (!ModemReplyCheck(line))
        return;
    line.Log("RESPONSE LENGTH VALID");
    line.Yield();
    line.Log("SENDING <ATH0> <CRLF>");
    line.Send("ATH0\r\n");
    // The result is not needed: this call only waits for the answer and shows it.
    ModemReplyCheck(line);
}
