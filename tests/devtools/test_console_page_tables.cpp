// A page's table of control names against its form: a name the form lacks stops the program,
// naming the page and the control; it is never skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "devtools/FakeConsoleHost.h"
#include "devtools/ScriptSender.h"

namespace {

// A page holding Command1, wired from a table that also names Command999.
void WirePageLackingAButton()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char program[] = "test_devtools";
    char* argv[] = {program, nullptr};
    QApplication app(argc, argv);
    QWidget page;
    page.setObjectName("PrintersPage");
    (new QPushButton(&page))->setObjectName("Command1");
    FakePlatform fakes;
    FakeConsoleHost host(fakes);
    WireScriptButtons(host, page, [] {
        return std::vector<ConsoleButton>{{"Command1", "one", ConsoleScript().Send("1")},
                                          {"Command999", "gone", ConsoleScript().Send("9")}};
    });
}

} // namespace

TEST(ConsolePageTablesDeathTest, AScriptButtonThePageLacksStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(WirePageLackingAButton(), "console page PrintersPage has no button Command999");
}
