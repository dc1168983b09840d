/*
 * Sets up the section's form and has Command90 run TildeSExchange on the line that the console
 * host hands over.
 */
#include "devtools/KivoSection.h"

#include "devtools/ConsolePage.h"
#include "devtools/RegisterExchanges.h"
#include "devtools/ui_KivoSection.h"

KivoSection::KivoSection(ConsoleHost& console) : ui_(std::make_unique<Ui::KivoSection>())
{
    ui_->setupUi(this);
    console.Wire(ui_->Command90, [&console] { console.WithLine([](PortLine& line) { TildeSExchange(line); }); });
}

KivoSection::~KivoSection() = default;
