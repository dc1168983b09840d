/*
 * On Command62, asks the console host for both the console's line and the module's and runs
 * SlsPrintTest on the pair.
 */
#include "devtools/LinkModulePage.h"

#include "devtools/ConsoleHost.h"
#include "devtools/LinkModule.h"
#include "devtools/ui_LinkModulePage.h"

LinkModulePage::LinkModulePage(ConsoleHost& console) : console_(console), ui_(std::make_unique<Ui::LinkModulePage>())
{
    ui_->setupUi(this);
    console_.Wire(ui_->Command62, [this] { Command62_Click(); });
}

LinkModulePage::~LinkModulePage() = default;

void LinkModulePage::Command62_Click()
{
    console_.WithLinkModule([](PortLine& line, PortLine& module) { SlsPrintTest(line, module); });
}
