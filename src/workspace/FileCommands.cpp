/*
 * Runs the open, save, CSV export and CSV import commands, from the button press to the file
 * operation. Each command gives up while the frame reports work in progress, then holds a
 * BusyGuard during its dialogs. Opening and both CSV commands settle unsaved edits before asking
 * for a file, and a "Yes" goes through the same SaveAs as the save button. The remembered paths
 * supply the dialogs' starting points, and m_sDataFilePath is also the file the CSV export reads.
 */
#include "workspace/FileCommands.h"

#include "core/BusyFlag.h"
#include "core/DataFile.h"
#include "core/PathText.h"
#include "core/modLogging.h"
#include "core/modSystem.h"
#include "exchange/PricingCsv.h"
#include "workspace/TabsFrame.h"

FileCommands::FileCommands(const Services& ctx, TabsFrame& frame, PricingImportWindow& window, VarnelData& data,
                           LogList& importLog)
    : ctx_(ctx), frame_(frame), window_(window), data_(data), importLog_(importLog)
{
}

int FileCommands::PromptForFileName(const Path& sDefault, int iMode, Path& sChosen, bool bCSV)
{
    // Cleared first, so a refusal leaves an empty path. sDefault is read after this, so the two
    // arguments must not be the same object; callers pass a member and a local.
    sChosen = Path();
    const std::string filter =
        bCSV ? "Dravin Varnel Pricing (*.csv)|*.csv" : "Dravin Varnel Data (*.vrn)|*.vrn";
    const FileDialogStart start = FileDialogStartFor(ctx_, sDefault);
    const auto chosen = iMode == 0 ? ctx_.prompts.SaveFileDialog("", filter, start.folder, start.fileName)
                                   : ctx_.prompts.OpenFileDialog("", filter, start.folder, start.fileName);
    // A cancelled dialog, an empty name and a name ending in a slash (a folder) count as no
    // choice, without a message. The empty test must precede the look at the last byte.
    if (!chosen || chosen->empty() || chosen->Bytes().back() == '/')
        return 1;
    // A new name the extension cannot join would be saved where the open dialog's filter hides
    // it; a file already there under that name is saved back as it is.
    if (iMode == 0 && !FileExists(*chosen) && DefaultExtensionDoesNotFit(*chosen, filter)) {
        ShowLoggedMessage(ctx_, "PromptForFileName() Error:\r\n\r\n" +
                                    FileFaultLines("File name too long to add the extension", *chosen));
        return 1;
    }
    // Saving may name a file that does not exist yet; opening may not, and falls through to the
    // message below.
    if (iMode == 0 || FileExists(*chosen)) {
        // A name saved without an extension gets the filter's, so the open dialog's filter shows
        // the file; the callers' overwrite question concerns that final name.
        sChosen = iMode == 0 ? WithDefaultExtension(*chosen, filter) : *chosen;
        return 0;
    }
    ShowLoggedMessage(ctx_, "PromptForInputFilename() Error:\r\n\r\n" + FileFaultLines("File does not exist", *chosen));
    return 1;
}

bool FileCommands::OverwriteAllowed(const Path& f, const std::string& sDeclined)
{
    if (!FileExists(f))
        return true;
    const ScreenText question =
        FileFaultLines("File already exists", f) + "\r\n\r\nDo you want to overwrite this file?";
    Log_Error(ctx_, LogText(question));
    // Any answer but Yes counts as a refusal.
    if (ctx_.prompts.MsgBox(question, MsgButtons::YesNo, MsgIcon::Exclamation, ctx_.app.title) != vbYes) {
        Log_Error(ctx_, "<No>");
        Log_Error(ctx_, sDeclined);
        return false;
    }
    Log_Error(ctx_, "<Yes>");
    return true;
}

bool FileCommands::SaveAs(const std::string& sDeclined)
{
    Path f;
    // The choice goes into a local, so a cancelled or failed save leaves m_sDataFilePath on the
    // previous file.
    if (PromptForFileName(m_sDataFilePath, 0, f, false) != 0) {
        Log_Error(ctx_, "Export Dialog cancelled, no export, no import");
        return false;
    }
    // A set the save would refuse is refused before the overwrite question, whose Yes could not
    // be kept.
    if (!FactorsAllowSave(ctx_, data_, f) || !OverwriteAllowed(f, sDeclined))
        return false;
    // A save that failed keeps the set marked unsaved, so closing still asks.
    if (!SaveSettings(ctx_, data_, f))
        return false;
    // Reached only after a successful write, so the caption, the unsaved mark and the remembered
    // path change together and describe the same file.
    window_.SetFilenameCaption("Saved: " + f);
    frame_.SetModified(false);
    m_sDataFilePath = f;
    return true;
}

bool FileCommands::ExportVRNFile() { return SaveAs("Export Dialog cancelled, export file already exists"); }

void FileCommands::cmdSaveVarnelFile_Click()
{
    Log_Error(ctx_, "cmdSaveVarnelFile_Click");
    // The busy test is in the called handler, so both names are logged even when the command is
    // then refused.
    cmdExportVRNFile_Click();
}

void FileCommands::cmdExportVRNFile_Click()
{
    Log_Error(ctx_, "cmdExportVRNFile_Click");
    if (frame_.GetWorking())
        return;
    BusyGuard busy(frame_);
    ExportVRNFile();
}

void FileCommands::cmdLoadVarnelFile_Click()
{
    Log_Error(ctx_, "mnuDataImportVRNFile_Click");
    cmdImportVRNFile_Click();
}

void FileCommands::cmdImportVRNFile_Click()
{
    Log_Error(ctx_, "cmdImportVRNFile_Click");
    ImportVRNFile([this](Path& f) { return PromptForFileName(m_sDataFilePath, 1, f, false) == 0; });
}

void FileCommands::OpenVarnelFile(const Path& file)
{
    Log_Error(ctx_, "Command line: open " + PathText(file));
    // Capturing file by reference is enough, because ImportVRNFile calls choose before it returns
    // and does not keep it. The dialog's existence test does not run on this path.
    ImportVRNFile([&file](Path& f) {
        f = file;
        return true;
    });
}

void FileCommands::ImportVRNFile(const std::function<bool(Path&)>& choose)
{
    if (frame_.GetWorking())
        return;
    BusyGuard busy(frame_);
    // Yes continues only if the save succeeds and Cancel stops; No, or any other answer, goes on
    // to the load.
    const int answer = frame_.IsModified(0);
    // Saving first must succeed, or the edits would be lost to the load.
    const bool goOn = answer == vbYes ? SaveAs("Export Dialog cancelled, export file already exists, no export, no import")
                                      : answer != vbCancel;
    if (goOn) {
        Path f;
        if (!choose(f)) {
            Log_Error(ctx_, "Import Dialog cancelled, no import");
        } else if (const LoadResult loaded = LoadSettings(ctx_, frame_, data_, f)) {
            // Reached only when the load result tests true. A failed load leaves the caption, the
            // unsaved mark and the remembered path as they were.
            window_.SetFilenameCaption(loaded.Caption(f));
            frame_.SetModified(false);
            m_sDataFilePath = f;
        }
    }
}

void FileCommands::cmdExportCSVPricing_Click()
{
    Log_Error(ctx_, "cmdExportCSVPricing_Click");
    if (frame_.GetWorking())
        return;
    BusyGuard busy(frame_);
    // A lambda called on the spot: each return inside ends the checks, while the guard outside it
    // lasts until the handler itself ends.
    [this] {
        // The export reads the data file on disk, so the set must be saved in one first.
        switch (frame_.IsModified(0)) {
        case vbYes:
            // A successful save sets m_sDataFilePath to the file just written, so this case skips
            // the path checks of the default case.
            if (!ExportVRNFile())
                return;
            break;
        case vbCancel:
            return;
        case vbNo:
            ShowPlainLogged("Unable to Export CSV: Must Save Varnel data file prior to export");
            return;
        default:
            // No save has just run here, so the remembered path may be empty, or its file may have
            // been removed since it was last used.
            if (m_sDataFilePath.empty()) {
                ShowPlainLogged("Unable to Export CSV: Must Export from a valid existing Varnel file.");
                return;
            }
            if (!FileExists(m_sDataFilePath)) {
                ShowPlainLogged("Unable to Export CSV: Must Export from a valid existing Varnel file");
                return;
            }
        }
        Path f;
        const int result = PromptForFileName(m_sExportCSVFile, 0, f, true);
        if (result != 0) {
            Log_Error(ctx_, "Export Dialog cancelled, no export, no import");
            return;
        }
        if (!OverwriteAllowed(f, "Export Dialog cancelled, export file already exists"))
            return;
        // Remembered before the export runs, so the next dialog starts from this name whatever the
        // export's outcome.
        m_sExportCSVFile = f;
        ExportCSV(m_sDataFilePath, f, ctx_);
    }();
}

void FileCommands::cmdImportCSVPricing_Click()
{
    Log_Error(ctx_, "cmdImportCSVPricing_Click");
    if (frame_.GetWorking())
        return;
    BusyGuard busy(frame_);
    Path f;
    // Gathers every check into one result, so the guard is released in a single place before the
    // import starts.
    const bool chosen = [&] {
        switch (frame_.IsModified(0)) {
        case vbYes:
            if (!ExportVRNFile())
                return false;
            break;
        case vbCancel:
        // No stops the import just as Cancel does, unlike opening a data file, where No goes on to
        // the load.
        case vbNo:
            return false;
        default:
            break;
        }
        const int result = PromptForFileName(m_sImportCSVFile, 1, f, true);
        if (result != 0) {
            Log_Error(ctx_, "Import Dialog cancelled, no export, no import");
            return false;
        }
        Log_Error(ctx_, "ImportCSV: " + PathText(f));
        // The dialog step already refused a missing file; this second test catches one that
        // disappeared in between.
        if (!FileExists(f)) {
            const ScreenText message = FileFaultLines("File does not exist", f) + "\r\n\r\nImport cancelled.";
            Log_Error(ctx_, LogText(message));
            ctx_.prompts.MsgBox(message, MsgButtons::OkOnly, MsgIcon::Exclamation, ctx_.app.title);
            Log_Error(ctx_, "<OK>");
            return false;
        }
        m_sImportCSVFile = f;
        return true;
    }();
    // The import holds the busy flag itself for its whole run.
    busy.Release();
    if (chosen)
        ImportCSV(f, importLog_, data_, ctx_, window_);
}

void FileCommands::ShowPlainLogged(const std::string& sText)
{
    Log_Error(ctx_, sText);
    ctx_.prompts.MsgBox(sText, MsgButtons::OkOnly, MsgIcon::None, "");
}
