#pragma once
// The host-mode preset buttons: the fixed preset for product 01, the re-preset that raises the
// volume of the last preset sent, and a host-mode start without a preset volume for a typed
// product code. The last preset sent is kept for the re-preset, whether the register took it
// or not.
#include <string>

#include "core/Platform.h"

class RegisterCommands;

class HostModePresets {
public:
    HostModePresets(RegisterCommands& commands, const Services& s)
        : commands_(commands), prompts_(s.prompts), app_(s.app) {}

    // "E01 01000 111": asks for the version, then "E0101000111" or, from version 177 on,
    // "A01100000000".
    void cmdPresetx_Click();
    // "E - Re-Preset": shows the old and new volume, then sends; refused with a box before any
    // preset was sent, or when the new volume would not fit its field.
    void cmdPresety_Click();
    // "E - Host Mode No Preset".
    void Command21_Click();

    const std::string& LastPreset() const { return m_sLastPreset; }
    bool NewPresetFormat() const { return m_bNewPresetFormat; }

private:
    void Keep(const std::string& sCommand, bool bNewFormat);

    RegisterCommands& commands_;
    Prompts& prompts_;
    const AppContext& app_;
    std::string m_sLastPreset;
    bool m_bNewPresetFormat = false;
};
