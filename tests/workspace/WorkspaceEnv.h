#pragma once
// A settings folder of its own and scripted platform services for one widget test.
#include <QTemporaryDir>
#include <QWidget>
#include <fstream>
#include <iterator>
#include <string>

#include "core/modINI.h"
#include "core/modLogging.h"
#include "core/modMain.h"
#include "support/QtTestFakes.h"

struct WorkspaceEnv {
    QTemporaryDir dir;
    FakePlatform fakes;
    SettingsWriter settings{fakes.services};

    WorkspaceEnv()
    {
        FailQtTestOnUnscriptedPrompts(fakes.prompts);
        gsAppFolder = dir.path().toStdString() + "/";
        gsIniFileName = gsAppFolder + "test.ini";
        gsAppTitle = "varnel  - Version 2.00.0674";
        gbOstrel = false;
    }
    ~WorkspaceEnv() { gbOstrel = false; }

    std::string path(const std::string& name) const { return gsAppFolder + name; }
    static std::string ini(const char* key, const char* def = "<missing>")
    {
        return GetINIString("Main", key, def, gsIniFileName);
    }
    static void setIni(const char* key, const std::string& value) { WriteINIString("Main", key, value, gsIniFileName); }
    std::string logText() const
    {
        std::ifstream f(GetLogFileName(fakes.system), std::ios::binary);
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
    return c;
}
