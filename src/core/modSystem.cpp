/*
 * Answers questions about the computer and its files: drive facts, host name and address, parent
 * folders, where a file dialog starts, default extensions and the newest file matching a pattern.
 * System facts come through the SystemInfo interface, while file tests go straight to the file
 * system. Failed network lookups and folder searches are shown to the operator here, so callers
 * just get an empty result. DisplayHelp builds on the file search and hands what it finds to the
 * shell.
 */
#include "core/modSystem.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <system_error>

#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/Platform.h"
#include "core/SafeFile.h"
#include "core/modLogging.h"
#include "core/modStrings.h"

// drive is both input and output: it names the drive to look up and comes back as its root when
// one is known.
void GetDriveInfo(const SystemInfo& system, Path& drive, std::string& volumeLabel, std::string& serial,
                  std::string& typeText, int& typeCode)
{
    volumeLabel = std::string(14, ' ');
    auto facts = system.Drive(drive);
    // With no facts the label is 14 blanks, and serial, typeText and typeCode keep the caller's
    // values, so the caller must set them beforehand.
    if (!facts)
        return;
    if (!facts->root.empty())
        drive = facts->root;
    // The label ends at its first NUL; without one, find gives npos and the whole label is kept.
    std::string label = facts->label.substr(0, facts->label.find('\0'));
    volumeLabel = label.find_first_not_of(' ') == std::string::npos ? "(no label)" : label;
    serial = VolumeSerialText(facts->serial);
    typeCode = facts->typeCode;
    typeText = DriveTypeText(typeCode);
}

std::string DriveTypeText(int typeCode)
{
    switch (typeCode) {
    case 0: return "Unidentified";
    case 1: return "Drive Not Found";
    case 2: return "Removable";
    case 3: return "Fixed";
    case 4: return "Remote";
    case 5: return "CD-ROM";
    case 6: return "RAM Disk";
    default: return "Unknown Result: " + std::to_string(typeCode);
    }
}

std::string VolumeSerialText(std::uint32_t serial)
{
    char buf[16];
    // Both halves keep their leading zeros: 0x000A0001 gives "000A-0001".
    std::snprintf(buf, sizeof buf, "%04X-%04X", unsigned(serial >> 16), unsigned(serial & 0xFFFF));
    return buf;
}

namespace {

void SocketsBox(const Services& s, const std::string& text)
{
    s.prompts.MsgBox(text, MsgButtons::OkOnly, MsgIcon::None, "");
}

// The two callers have always differed in the blanks after the full stop.
std::optional<std::string> HostNameOrBox(const Services& s, const char* gap)
{
    auto host = s.system.HostName();
    if (!host.value)
        SocketsBox(s, "Windows Sockets error " + std::to_string(host.error) + " has occurred." + gap +
                   "Unable to successfully get Host Name.");
    // An empty optional tells the caller that the box has already been shown.
    return host.value;
}

} // namespace

std::string GetIPHostName(const Services& s) { return HostNameOrBox(s, "  ").value_or(""); }

std::string GetIPAddress(const Services& s)
{
    // The address is looked up by host name, so a failure here ends the call and a second box does
    // not follow.
    auto host = HostNameOrBox(s, " ");
    if (!host)
        return {};
    auto address = s.system.FirstAddress(*host);
    if (!address.value) {
        SocketsBox(s, "Windows Sockets are not responding. Unable to successfully get Host Name.");
        return {};
    }
    return *address.value;
}

bool FileExists(const Path& path)
{
    struct stat st {};
    // stat follows links: a link to a folder is no file, and a link whose target is gone does not
    // exist.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The result ends in a slash, ready for a file name: "/a/b/" loses its last slash, is cut to "/a"
// and becomes "/a/". Blanks around the path are dropped, and the folder found is also written to
// the log.
Path GetParentFolder(const Services& s, const Path& path)
{
    std::string p = Trim(path.Bytes());
    if (p.size() > 1 && p.back() == '/')
        p.pop_back();
    size_t slash = p.rfind('/');
    if (slash != std::string::npos) {
        p.erase(slash);
        Log_Error(s, PathText(Path(p)));
    }
    return Path(p + "/");
}

// Tries the folder of an existing file first, then the stored path's folder even if the file is
// gone, and last the documents folder with just the stored name.
FileDialogStart FileDialogStartFor(const Services& s, const Path& stored)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(stored.Fs(), ec) && !fs::is_directory(stored.Fs(), ec)) {
        const Path folder = GetParentFolder(s, stored);
        // GetParentFolder trims blanks, so its folder may not be the file's own and is tested
        // before use.
        if (fs::is_directory(folder.Fs(), ec))
            return {folder, stored};
    }
    const Path folder = stored.Folder();
    if (!folder.empty() && fs::is_directory(folder.Fs(), ec))
        return {folder, stored};
    return StartWhereThere(s.system.DocumentsFolder(), stored.Name());
}

namespace {

// The chosen name with the filter's extension where it asks for one, whatever its length.
Path Extended(const Path& chosen, const std::string& filter)
{
    const std::string& path = chosen.Bytes();
    const std::size_t bar = filter.find('|');
    if (bar == std::string::npos)
        return chosen;
    // Takes the first pattern after the first bar: "Text|*.txt;*.log" gives "*.txt".
    const std::string pattern = filter.substr(bar + 1, filter.find_first_of("|;", bar + 1) - bar - 1);
    // A pattern such as "*.*" names no single extension, so nothing is added.
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 || pattern.find_first_of("*?", 2) != std::string::npos)
        return chosen;
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A leading dot names a hidden file, not an extension; a trailing one asks for none yet.
    const std::size_t dot = name.rfind('.');
    // With "*.txt", "report" and "report." both become "report.txt", ".profile" becomes
    // ".profile.txt", and "a.b" stays.
    if (name.empty() || (dot != std::string::npos && dot > 0 && dot + 1 < name.size()))
        return chosen;
    // The extension comes from the program's own filter.
    return Path((dot != std::string::npos && dot > 0 ? path : path + ".") + pattern.substr(2));
}

bool TooLong(const Path& path) { return path.Name().size() > NameLimit(path.Folder()); }

} // namespace

Path WithDefaultExtension(const Path& chosen, const std::string& filter)
{
    // A name the file system would refuse with the extension is kept as chosen, so a file named
    // at the length limit (one that was loaded, say) can be saved back.
    const Path extended = Extended(chosen, filter);
    return TooLong(extended) ? chosen : extended;
}

// True exactly when WithDefaultExtension had an extension to add and left it off for length. A
// chosen name that is too long by itself, with nothing to add, gives false.
bool DefaultExtensionDoesNotFit(const Path& chosen, const std::string& filter)
{
    const Path extended = Extended(chosen, filter);
    return extended != chosen && TooLong(extended);
}

namespace {

// A directory-search pattern (* and ?) as a case-blind expression over the whole name.
std::regex PatternRegex(const std::string& pattern)
{
    std::string re;
    for (char c : pattern) {
        if (c == '*')
            re += ".*";
        else if (c == '?')
            re += '.';
        else if (std::isalnum(static_cast<unsigned char>(c)))
            re += c;
        else
            re += std::string("\\") + c;
    }
    return std::regex(re, std::regex::icase);
}

} // namespace

Path FindNewestFileMatchingFileSpec(const Services& s, const Path& folder, const std::string& pattern)
{
    namespace fs = std::filesystem;
    Path newest;
    std::error_code ec;
    const std::regex match = PatternRegex(pattern);
    // Holds no useful time until newest is set, which is why the test below looks at
    // newest.empty() first.
    fs::file_time_type newestTime;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder.Fs(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // An entry whose type cannot be read counts as no regular file and is skipped; the
        // increment then sets ec afresh.
        if (!it->is_regular_file(ec))
            continue;
        const std::string name = it->path().filename().native();
        if (!std::regex_match(name, match))
            continue;
        auto t = it->last_write_time(ec);
        if (ec)
            break;
        // Among equal times the first found stays.
        if (newest.empty() || t > newestTime) {
            newest = folder + PathOf(it->path().filename());
            newestTime = t;
        }
        s.pump.DoEvents();
    }
    // A missing folder simply means nothing was found. Other errors are shown, and the newest file
    // seen up to then is still returned.
    if (ec && ec != std::errc::no_such_file_or_directory)
        ShowErrorInfo(s, "FindNewestFileMatchingFileSpec", ErrorFromErrno(ec.value()));
    return newest;
}

// Knows the documents folder alone; other ids give an empty path.
Path GetSpecialFolderPath(const SystemInfo& system, int csidl)
{
    return csidl == CSIDL_PERSONAL ? system.DocumentsFolder() : Path();
}

bool DisplayHelp(const Services& s)
{
    s.output.Output("DisplayHelp");
    const Path guide = FindNewestFileMatchingFileSpec(s, s.app.folder, "*varnel users guide*.pdf");
    if (!guide.empty()) {
        s.output.Output("Launching help, Found Varnel User's Guide: " + PathText(guide));
        s.shell.Open(guide);
        // True means a guide was found and passed to the shell, not that it opened.
        return true;
    }
    s.output.Output("No Varnel User's Guide found");
    return false;
}

// The casts to unsigned keep the sign out of the shift; each half then gets a sign of its own:
// 0x0001FFFF splits into 1 and -1.
std::int16_t HiWord(std::int32_t value) { return std::int16_t(std::uint16_t(std::uint32_t(value) >> 16)); }
std::int16_t LoWord(std::int32_t value) { return std::int16_t(std::uint16_t(std::uint32_t(value) & 0xFFFF)); }
std::uint8_t HiByte(std::uint16_t value) { return std::uint8_t(value >> 8); }
std::uint8_t LoByte(std::uint16_t value) { return std::uint8_t(value & 0xFF); }
