#pragma once
// A fresh program folder for one test: the context's folder points at it, and it is removed afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/PathFs.h"
#include "core/TrafficLog.h"

#include "core/modLogging.h"
#include "core/AppContext.h"

// What the log file keeps of a message line: a record holds 100 characters of text, so a line
// naming a path in a deep folder reaches the file cut.
inline std::string LogKeeps(const std::string& line)
{
    return line.substr(0, 100);
}

class TempAppFolder {
public:
    explicit TempAppFolder(AppContext& app) : app_(app)
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "varnel-test-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
        saved_ = app_.folder;
        app_.folder = Path(path_ + "/");
        app_.logFailureShown = false;
    }
    ~TempAppFolder()
    {
        app_.folder = saved_;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Path folder() const { return Path(path_ + "/"); }
    Path file(const std::string& name) const { return Path(path_ + "/" + name); }

    // The text of every record in the log file (the fakes' computer and program names), blanks cut off.
    std::vector<std::string> LoggedTexts() const
    {
        std::string bytes = Read(file("SHOP1-varnel.txt"));
        std::vector<std::string> out;
        for (size_t p = 0; p + 120 <= bytes.size(); p += 120) {
            std::string text = bytes.substr(p + 18, 100);
            out.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
        }
        return out;
    }

    static std::string Read(const Path& path)
    {
        std::ifstream in(path.Fs(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A fixture of the source tree, named by the build.
    static std::string Read(const std::string& fixture) { return Read(Path(fixture)); }
    static void Write(const Path& path, const std::string& bytes) { std::ofstream(path.Fs(), std::ios::binary) << bytes; }

private:
    AppContext& app_;
    std::string path_;
    Path saved_;
};

// A log list without a window.
struct MemoryList : LogList {
    std::vector<std::string> items;
    int selected = -1;
    void AddItem(const std::string& t) override { items.push_back(t); }
    int ListCount() const override { return int(items.size()); }
    void Clear() override { items.clear(); }
    void SelectLast() override { selected = int(items.size()) - 1; }
    void WidenScroll() override {}
};
