#pragma once
// The main window's file commands: save (as), open, and the pricing CSV export and import, with
// their file dialogs and the one overwrite question. The window's buttons forward to them.
#include <functional>
#include <string>

#include "core/Platform.h"

class LogList;
class PricingImportWindow;
class TabsFrame;
class VarnelData;

class FileCommands {
public:
    // importLog: the traffic list the CSV import writes its progress to.
    FileCommands(const Services& ctx, TabsFrame& frame, PricingImportWindow& window, VarnelData& data,
                 LogList& importLog);

    // The files last used, kept in the settings file by the window.
    Path m_sDataFilePath;
    Path m_sExportCSVFile, m_sImportCSVFile;

    // Save-as; true only when the set was written (the save question's "Yes").
    bool ExportVRNFile();

    void cmdSaveVarnelFile_Click();
    void cmdLoadVarnelFile_Click();
    // Opens a file named outside the dialog (on the command line) as "Open Varnel File" opens
    // the one chosen in it.
    void OpenVarnelFile(const Path& file);
    void cmdExportCSVPricing_Click();
    void cmdImportCSVPricing_Click();

private:
    void cmdExportVRNFile_Click();
    void cmdImportVRNFile_Click();
    // The open, after the save question, of the file choose gives (false: none).
    void ImportVRNFile(const std::function<bool(Path&)>& choose);
    // 0: a file was chosen (sChosen); 1: none. Mode 0 saves, mode 1 opens; bCSV offers CSV files.
    // A name that is not there, or (saving) a new one too long to take the filter's extension, is
    // refused in a box.
    int PromptForFileName(const Path& sDefault, int iMode, Path& sChosen, bool bCSV);
    // The save dialog, the overwrite question and the save; sDeclined is logged after "<No>".
    // True when the set was written.
    bool SaveAs(const std::string& sDeclined);
    // The overwrite question when f exists; sDeclined is logged after "<No>". True when the
    // file may be written.
    bool OverwriteAllowed(const Path& f, const std::string& sDeclined);
    // Logs the text and shows it in a plain box.
    void ShowPlainLogged(const std::string& sText);

    const Services& ctx_;
    TabsFrame& frame_;
    PricingImportWindow& window_;
    VarnelData& data_;
    LogList& importLog_;
};
