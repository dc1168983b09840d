#pragma once
// The fakes a console test runs on, with a throw-away program folder for its settings file; a
// box or dialog the test does not script fails it.
#include <QTemporaryDir>

#include "platform/QtText.h"

#include "core/modINI.h"
#include "support/QtTestFakes.h"

struct ConsoleProgramFolder {
    QTemporaryDir dir;
    FakePlatform fakes;

    ConsoleProgramFolder()
    {
        FailQtTestOnUnscriptedPrompts(fakes.prompts);
        fakes.app.folder = PathFromQt(dir.path()) + "/";
        MakeINIFileName(fakes.app, fakes.system);
    }
    void SetIni(const char* key, const std::string& value) const
    {
        WriteINIString("Main", key, value, fakes.app.iniFileName);
    }
    std::string Ini(const char* key) const { return GetINIString("Main", key, "<missing>", fakes.app.iniFileName); }
};
