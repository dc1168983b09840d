#pragma once
// Facts about the computer, folder look-ups and the help command.
#include <cstdint>
#include <string>

#include "core/DialogStart.h"
#include "core/Path.h"

class SystemInfo;
struct Services;

// Fills the facts of the volume that holds `drive` (a path). On success `drive` becomes the
// volume's mount point; on failure the label is 14 blanks and the other outputs keep their values.
void GetDriveInfo(const SystemInfo& system, Path& drive, std::string& volumeLabel, std::string& serial, std::string& typeText,
                  int& typeCode);
std::string DriveTypeText(int typeCode);
// "1A2B-00FF": high and low halves of the volume serial.
std::string VolumeSerialText(std::uint32_t serial);

std::string GetIPHostName(const Services& s);
std::string GetIPAddress(const Services& s);

// Whether `path` names something there that is not a folder: the file an open command can load.
bool FileExists(const Path& path);
// The folder holding `path`, ending in "/".
Path GetParentFolder(const Services& s, const Path& path);
// Where a file dialog opens for `stored`, the file its command last used ("" for none): that
// file's folder when the folder is there, else the user's documents (never the folder the
// program happened to start in); and the name it offers: `stored`, only its file name when the
// dialog opens in the documents. A documents folder that was never made gives the nearest folder
// above it and no name: a name offered there would be saved where the operator never chose.
FileDialogStart FileDialogStartFor(const Services& s, const Path& stored);
// A name chosen in a save dialog, with the dialog's default extension added when the file name
// has none of its own: the extension of the filter's first pattern ("vrn" of
// "Data (*.vrn)|*.vrn"). A filter without such a pattern leaves the name as it is, and so does a
// name the extension would make longer than its folder's file system takes.
Path WithDefaultExtension(const Path& path, const std::string& filter);
// Whether path is a name WithDefaultExtension leaves without the extension it asks for, because
// the extension would make it longer than its folder's file system takes.
bool DefaultExtensionDoesNotFit(const Path& path, const std::string& filter);
// The newest file in `folder` (ending in "/") whose name matches `pattern` (* and ?, any case);
// empty when there is none.
Path FindNewestFileMatchingFileSpec(const Services& s, const Path& folder, const std::string& pattern);

constexpr int CSIDL_PERSONAL = 5;   // the user's documents
Path GetSpecialFolderPath(const SystemInfo& system, int csidl);

// Opens the newest "*varnel users guide*.pdf" of the program folder; reports in the traffic log.
// False when there is none.
bool DisplayHelp(const Services& s);

std::int16_t HiWord(std::int32_t value);
std::int16_t LoWord(std::int32_t value);
std::uint8_t HiByte(std::uint16_t value);
std::uint8_t LoByte(std::uint16_t value);
