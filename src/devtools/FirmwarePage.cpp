/*
 * Connects the two firmware buttons to the loader: it finds the image file, reads and checks it,
 * and runs the transfer on the console's line. The cancel button does not touch the loader; it
 * raises a flag that the line is given as its stop condition. The flag and the button's enabled
 * state are set before each transfer, and the button is disabled again once the transfer returns.
 */
#include "devtools/FirmwarePage.h"

#include <filesystem>

#include "core/modINI.h"
#include "core/modSystem.h"
#include "core/PathFs.h"
#include "devtools/ConsoleHost.h"
#include "devtools/FirmwareImage.h"
#include "devtools/ui_FirmwarePage.h"

// The button handlers capture this page, and the console is held by reference, so the console must
// outlive the page.
FirmwarePage::FirmwarePage(ConsoleHost& console) : console_(console), ui_(std::make_unique<Ui::FirmwarePage>())
{
    ui_->setupUi(this);
    console_.Wire(ui_->Command6, [this] { Command6_Click(); });
    console_.Wire(ui_->cmdCancelLoad, [this] { cmdCancelLoad_Click(); });
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
FirmwarePage::~FirmwarePage() = default;

std::optional<Path> FirmwarePage::ImagePath()
{
    const Path stored = GetINIPath("Main", "FirmwareFile", console_.services().app.iniFileName);
    std::error_code ec;
    // With the error code the check does not throw: a path that cannot be examined counts as no
    // file and leads to the dialog.
    if (!stored.empty() && std::filesystem::is_regular_file(stored.Fs(), ec))
        return stored;
    // The image's usual name is offered wherever the dialog would offer a name at all.
    const FileDialogStart start = FileDialogStartFor(console_.services(), stored.empty() ? Path("dvx.hex") : stored);
    auto chosen = console_.services().prompts.OpenFileDialog("Send dvx.hex", "Intel HEX Files (*.hex)|*.hex|All Files (*.*)|*.*",
                                                             start.folder, start.fileName.empty() ? Path() : Path("dvx.hex"));
    // Only a real choice is stored; after a cancelled dialog the setting stays as it was.
    if (chosen)
        console_.settings().WritePath("FirmwareFile", *chosen);
    return chosen;
}

void FirmwarePage::Command6_Click()
{
    // Tested before the file is looked for, so a press during a transfer opens no dialog.
    if (loader_.Running()) {
        console_.AddToList(kLoaderBusyLine);
        return;
    }
    const std::optional<Path> path = ImagePath();
    if (!path)
        return;
    Prompts& prompts = console_.services().prompts;
    Error err;
    const std::optional<std::string> file = ReadFirmwareFile(*path, err);
    if (!file) {
        prompts.MsgBox("The firmware image cannot be read.\r\n" + FileFaultLines(err, *path), MsgButtons::OkOnly,
                       MsgIcon::Exclamation, console_.services().app.title);
        return;
    }
    // Checked whole before the register hears anything: a load that stops at a bad record
    // leaves the register without a working program.
    const FirmwareImage image = ReadFirmwareImage(*file);
    if (!image.sound()) {
        prompts.MsgBox(FirmwareRefusalText(image), MsgButtons::OkOnly, MsgIcon::Exclamation, console_.services().app.title);
        return;
    }
    if (image.lines.empty())
        return;

    // Has to be cleared before the transfer, or a cancel from the last load would stop this one at
    // its first character.
    cancelRequested_ = false;
    ui_->cmdCancelLoad->setEnabled(true);
    console_.WithLine([&](PortLine& line) { loader_.Send(line, image); }, [this] { return cancelRequested_; });
    ui_->cmdCancelLoad->setEnabled(false);
}

// Outside a transfer a press leaves no trace.
void FirmwarePage::cmdCancelLoad_Click()
{
    if (loader_.Running())
        cancelRequested_ = true;
}
