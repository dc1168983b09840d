/*
 * Makes a temporary folder the program folder of one widget test, with `test.ini` inside it. The
 * helpers read and write that ini file and read the log through the same fakes that `settings` is
 * built on, so both sides see the same files. The folder is removed when the object goes.
 */
#pragma once
// A settings folder of its own and scripted platform services for one widget test.
#include <QTemporaryDir>

#include "core/PathFs.h"
#include "platform/QtText.h"
#include <QWidget>
#include <fstream>
#include <iterator>
#include <string>

#include "core/TempAppFolder.h"
#include "core/modINI.h"
#include "core/modLogging.h"
#include "support/QtTestFakes.h"
#include "workspace/frmTabs.h"

struct WorkspaceEnv {
    QTemporaryDir dir;
    FakePlatform fakes;
    // Built from the services of `fakes`, so it must stay declared after it.
    SettingsWriter settings{fakes.services};

    WorkspaceEnv()
    {
        FailQtTestOnUnscriptedPrompts(fakes.prompts);
        // The slash is needed because file names are appended to the folder as they are.
        fakes.app.folder = PathFromQt(dir.path()) + "/";
        fakes.app.iniFileName = fakes.app.folder + "test.ini";
        fakes.app.title = "varnel  - Version 2.00.0674";
        fakes.app.developer = false;
    }

    Path path(const std::string& name) const { return fakes.app.folder + Path(name); }
    std::string ini(const char* key, const char* def = "<missing>") const
    {
        return GetINIString("Main", key, def, fakes.app.iniFileName);
    }
    void setIni(const char* key, const std::string& value) const
    {
        WriteINIString("Main", key, value, fakes.app.iniFileName);
    }
    void setIni(const char* key, const Path& value) const { setIni(key, value.Bytes()); }
    std::string logText() const
    {
        std::ifstream f(GetLogFileName(fakes.services).Fs(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

// The window's controls by their object names.
template <class T = QWidget>
T* Ctl(const QObject& w, const char* name)
{
    T* c = w.findChild<T*>(name);
    if (!c)
        qFatal("no control %s", name);
    // Never null: qFatal has ended the program if no child, at whatever depth, had the name and
    // type.
    return c;
}
