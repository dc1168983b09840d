#pragma once
// The test console offscreen, with a scripted peer on its port and the virtual clock: a program
// folder with its settings file, the fakes, and the console's controls by their object names.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "core/AppPaths.h"
#include "devtools/ConsoleProgramFolder.h"
#include "devtools/ScriptedPort.h"
#include "devtools/frmMain.h"
#include "support/Press.h"

inline std::string B(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes)
        s += static_cast<char>(c);
    return s;
}

struct Bench : ConsoleProgramFolder {
    std::vector<Path> devices;
    ScriptedPort* line = nullptr;
    std::unique_ptr<frmMain> console;

    frmMain& Open()
    {
        auto port = std::make_unique<ScriptedPort>(fakes.clock);
        line = port.get();
        console = std::make_unique<frmMain>(fakes.services, std::move(port), std::make_unique<FixedPortList>(devices));
        return *console;
    }
    // The console's controls by their object names.
    template <class T = QPushButton>
    T* Ctl(const QString& name)
    {
        T* c = console->findChild<T*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    void Click(const char* name) { Press(Btn(name)); }
    // The operator's choice of an entry in a drop-down list.
    void Choose(const char* combo, int index)
    {
        Combo(combo)->setCurrentIndex(index);
        emit Combo(combo)->activated(index);
    }
    QPushButton* Btn(const char* name) { return Ctl<QPushButton>(name); }
    QComboBox* Combo(const char* name) { return Ctl<QComboBox>(name); }
    QLineEdit* Edit(const char* name) { return Ctl<QLineEdit>(name); }
    QCheckBox* Check(const char* name) { return Ctl<QCheckBox>(name); }
    QTabWidget* Tabs() { return Ctl<QTabWidget>("SSTab1"); }
    QListWidget* List() { return Ctl<QListWidget>("lstRx"); }
    QStringList Lines(int from = 0)
    {
        QStringList out;
        for (int i = from; i < List()->count(); ++i)
            out << List()->item(i)->text();
        return out;
    }
    int Count() { return List()->count(); }
};

inline QStringList Dump(const QString& dec, const QString& hex, const QString& txt) { return {dec, hex, txt, ""}; }
