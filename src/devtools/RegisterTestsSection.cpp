#include "devtools/RegisterTestsSection.h"

#include "devtools/ConsolePage.h"
#include "devtools/RegisterExchanges.h"
#include "devtools/RegisterTestFrames.h"
#include "devtools/Temperature.h"
#include "devtools/ui_RegisterTestsSection.h"

RegisterTestsSection::RegisterTestsSection(ConsoleHost& console) : ui_(std::make_unique<Ui::RegisterTestsSection>())
{
    ui_->setupUi(this);
    // The host-mode presets repeat what they sent as a line of their own.
    for (const FixedFrame& preset : MiscPresetFrames())
        WireNamed(console, *this, preset.control, [&console, &preset] {
            console.ExecuteSend(preset.frame);
            console.AddToList(preset.frame);
        });
    for (const FixedFrame& preset : TildePresetFrames())
        WireNamed(console, *this, preset.control, [&console, &preset] { console.ExecuteSend(preset.frame); });

    console.Wire(ui_->Command76, [&console] { console.WithLine([](PortLine& line) { TestSetClockTiming(line); }); });
    console.Wire(ui_->Command92, [&console] {
        // A press while a query waits does nothing (not even the busy-port line).
        const auto busy = console.Hold(ConsoleRun::TemperatureQuery);
        if (!busy)
            return;
        console.WithLine([](PortLine& line) { QueryTemperature(line); });
    });
}

RegisterTestsSection::~RegisterTestsSection() = default;
