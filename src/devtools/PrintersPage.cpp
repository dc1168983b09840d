/*
 * Wires the "Printers" tab. Receipt and label printer buttons come from tables of ready scripts,
 * while three handlers do what needs a file, the page's input fields or a two-way exchange. The
 * sample ticket is read whole and turned into a script; the EXEX ticket and the Bluetooth test run
 * directly on the console's port line.
 */
#include "devtools/PrintersPage.h"

#include <fstream>
#include <iterator>

#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/modINI.h"
#include "devtools/BluetoothPrinter.h"
#include "devtools/ConsoleHost.h"
#include "devtools/ExexTickets.h"
#include "devtools/LabelPrinter.h"
#include "devtools/ReceiptPrinter.h"
#include "devtools/ScriptSender.h"
#include "devtools/ui_PrintersPage.h"
#include "platform/QtText.h"

namespace {

// The buttons that send through the console's hex box leave their last hex text in it.
std::string HexBoxText(const std::string& control)
{
    if (control == "Command66")
        return "1B 7B 53 54 3F 7D";
    if (control == "Command91") {
        // Gives "0A " thirteen times and then "1F 09 0D", the same bytes as the last send of this
        // button's script in ReceiptPrinter.cpp; change the two together.
        std::string lineFeeds;
        for (int i = 0; i < 13; ++i)
            lineFeeds += "0A ";
        return lineFeeds + "1F 09 0D";
    }
    if (control == "Command74")
        return "1B 21 30";
    // Empty means the button leaves the hex box as it is.
    return {};
}

} // namespace

PrintersPage::PrintersPage(ConsoleHost& console, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::PrintersPage>()), console_(console)
{
    ui_->setupUi(this);
    WireScriptButtons(console_, *this, [] { return ReceiptPrinterButtons(ReceiptPrinterTab::Printers); },
                      [this](const std::string& control) {
                          const std::string hex = HexBoxText(control);
                          if (!hex.empty())
                              console_.SetHexToSend(hex);
                      });
    // The font test seeds its random lines from the clock at every run.
    WireScriptButtons(console_, *this, [] { return LabelPrinterButtons(ClockSeededBlanks()); });
    console_.Wire(ui_->Command117, [this] { Command117_Click(); });
    console_.Wire(ui_->cmdQRTECharsSleep_1, [this] { cmdQRTECharsSleep_1_Click(); });
    console_.Wire(ui_->Command67, [this] { Command67_Click(); });
}

PrintersPage::~PrintersPage() = default;

void PrintersPage::Command117_Click()
{
    const Path configured = GetINIPath("Main", kM4teSampleFileKey, console_.services().app.iniFileName);
    const auto path = ChooseM4teSampleFile(configured, console_.services());
    // No path means the operator cancelled the dialog; nothing is sent and the setting stays
    // unchanged.
    if (!path)
        return;
    // Binary mode keeps CR and LF as they stand in the file, and the script builder splits the
    // lines itself.
    std::ifstream in(path->Fs(), std::ios::binary);
    if (!in) {
        console_.AddToList("Unable to open the sample ticket file " + PathText(*path));
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Saved only after the file could be opened, so a choice that fails to open does not replace
    // the stored path.
    console_.settings().WritePath(kM4teSampleFileKey, *path);
    SendScript(console_, M4teSampleScript(text));
}

void PrintersPage::cmdQRTECharsSleep_1_Click()
{
    const int lines = ExexLineCount(FromQt(ui_->txtLines->text()));
    const bool pause = ui_->chkPause->isChecked();
    // The callback holds lines and pause by reference, so it has to finish before this handler
    // returns. Both are read from the page beforehand, so later edits do not affect a ticket under
    // way.
    console_.WithLine([&](PortLine& line) { RunExexTicket(line, lines, pause); });
}

void PrintersPage::Command67_Click()
{
    console_.WithLine([this](PortLine& line) {
        // The test gets the line for its exchange and a callback that sends hex text through the
        // console.
        RunBtPrinterTest(line, console_.services().prompts,
                         [this](const std::string& hexText) { console_.SendHexText(hexText); });
    });
}
