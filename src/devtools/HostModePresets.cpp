/*
 * Runs the three preset buttons, each of which builds a command, sends it through RegisterCommands
 * and keeps it for the next re-preset. The re-preset works from the kept text, so it needs one of
 * the other two buttons to have sent something first. Early exits send nothing and leave the kept
 * preset alone.
 */
#include "devtools/HostModePresets.h"

#include "core/Platform.h"
#include "core/modStrings.h"
#include "devtools/DevTabFrames.h"
#include "link/DravinLink.h"
#include "link/RegisterCommands.h"

// The command and its format flag are always set together, so the flag describes the kept command.
void HostModePresets::Keep(const std::string& sCommand, bool bNewFormat)
{
    m_sLastPreset = sCommand;
    m_bNewPresetFormat = bNewFormat;
}

void HostModePresets::cmdPresetx_Click()
{
    // A failed version request has told the operator already; the device may be gone.
    const auto version = commands_.GetDravinVersion();
    if (version.code != kExchangeComplete)
        return;
    // A version reply without a record is passed on as an empty string, and FixedPresetCommand
    // still picks a command for it.
    const std::string sCommand = FixedPresetCommand(version.record.value_or(""));
    commands_.SendPreset({}, sCommand);
    // The leading letter tells the formats apart: "A01100000000" sets the flag, "E0101000111"
    // clears it.
    Keep(sCommand, sCommand[0] == 'A');
}

void HostModePresets::cmdPresety_Click()
{
    if (m_sLastPreset.empty()) {
        prompts_.MsgBox("You must send the initial preset before you may RE-Preset!", MsgButtons::OkOnly,
                        MsgIcon::Exclamation, app_.title);
        return;
    }
    const RePreset next = RePresetOf(m_sLastPreset);
    const std::string volumes = "Original Volume: " + next.oldText + CRLF + "New Volume: " + next.newText;
    // Nothing is kept on this path, so another press starts from the same volume and is refused
    // again.
    if (!next.fits) {
        // A cut volume field would preset a far smaller volume than the one asked for.
        prompts_.MsgBox(volumes + CRLF + CRLF + "The new volume does not fit the preset command; nothing was sent.",
                        MsgButtons::OkOnly, MsgIcon::Exclamation, app_.title);
        return;
    }
    prompts_.MsgBox(volumes, MsgButtons::OkOnly, MsgIcon::Exclamation, app_.title);
    commands_.SendPreset({.checkVersion = false}, next.command);
    // The raised command becomes the new starting point, so repeated presses keep building on each
    // other. The format flag is carried over unchanged.
    Keep(next.command, m_bNewPresetFormat);
}

void HostModePresets::Command21_Click()
{
    const std::string question =
        "You should request the List of Valid Products before sending the Host Mode 'E' command," + CRLF +
        "are you ready to specify the Product Code for the Host Mode command?";
    if (prompts_.MsgBox(question, MsgButtons::YesNo, MsgIcon::None, "") != vbYes)
        return;
    const HostModeCommand host =
        HostModeCommandFor(prompts_.InputBox("Enter product Code", "Product Code for Host Mode 'E' Command", ""));
    // A refusal is shown as it stands, and the last preset survives it.
    if (!host.refusal.empty()) {
        prompts_.MsgBox(host.refusal, MsgButtons::OkOnly, MsgIcon::None, "");
        return;
    }
    commands_.SendPreset({.checkVersion = false}, host.command);
    Keep(host.command, false);
}
