/*
 * Builds the about box's text and shows it over the main window. AboutVersionText joins the
 * version, the program file's date and the rights line, and the constructor puts that and the
 * notices into labels. A host's busy flag stays down from construction until done runs.
 */
#include "workspace/frmAbout.h"

#include <QDateTime>
#include <QLocale>

#include <chrono>
#include <filesystem>

#include "core/PathFs.h"
#include "core/Platform.h"
#include "core/Version.h"
#include "platform/QtText.h"
#include "workspace/ui_frmAbout.h"

namespace {
// The sign is the single byte A9, as in Latin-1, and the space after it ends the hex escape.
const char* const kRights = "Copyright \xA9 2026 OSTREL. All rights reserved.";
const char* const kNotices =
    "No part of this product or its documentation may be passed on to others or copied in any form "
    "without the written permission of OSTREL.\n\n"
    "Warning: this computer program is protected by copyright law and international treaties. "
    "Unauthorized reproduction or distribution of this program, or any portion of it, may result in "
    "severe civil and criminal penalties, and will be prosecuted to the maximum extent possible under the law.\n\n"
    "OSTREL, Dravin, Varnel and Xerillon are trademarks of OSTREL.";
} // namespace

std::string AboutVersionText(const Path& programFile)
{
    std::string text = "Version " + GetAppVersionString();
    // Asked of the file's own bytes: Qt may read a folder's name as that of another.
    std::error_code ec;
    // The error code form does not throw, so a missing file, like a folder, just leaves the date
    // out.
    const auto modified = std::filesystem::last_write_time(programFile.Fs(), ec);
    if (!ec && std::filesystem::is_regular_file(programFile.Fs(), ec)) {
        // The file clock has an epoch of its own; to_sys moves the time to the system clock's,
        // from which fromMSecsSinceEpoch counts.
        const auto ms = std::chrono::time_point_cast<std::chrono::milliseconds>(
            std::chrono::file_clock::to_sys(modified));
        text += "\n\n" + FromQt(QLocale::system().toString(
                                QDateTime::fromMSecsSinceEpoch(ms.time_since_epoch().count()), QLocale::ShortFormat));
    }
    return text + "\n\n" + kRights;
}

frmAbout::frmAbout(const SystemInfo& system, BusyFlag* host, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmAbout>())
{
    ui_->setupUi(this);
    if (host)
        hostLift_.emplace(*host);
    ui_->lblVersion->setText(ToQt(AboutVersionText(system.ExecutablePath())));
    ui_->lblAbout->setText(ToQt(kNotices));
    connect(ui_->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(sizeHint());
}

frmAbout::~frmAbout() = default;

void frmAbout::done(int result)
{
    // Raised again before the dialog ends, so the caller goes on after exec with its flag as it
    // was.
    hostLift_.reset();
    QDialog::done(result);
}
