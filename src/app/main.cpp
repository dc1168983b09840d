#include <QApplication>
#include <QThreadPool>
#include <clocale>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/FirstPaintMark.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/QtPlatform.h"

int main(int argc, char** argv)
{
    // The window's menu bar is its own: no global (D-Bus) menu, whose probe would cost every
    // start a session-bus connection.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    // The desktop finds the window's entry, and so its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(VARNEL_APP_ID));
    // Qt spreads each large fill of a window over its shared pool of worker threads, one per
    // core, started on the first paint. A window of this size gains nothing from that, and
    // starting the threads costs its first paint several milliseconds: one worker serves.
    // The limit holds for the whole process, for everything that runs on the global pool: a
    // pool task that waits for another pool task would wait forever, as that one never starts.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    MarkFirstPaintIfAsked(app);
    // Qt adopts the desktop's locale; the register, the data file and the lists always use a
    // decimal point, whatever the computer's regional settings.
    std::setlocale(LC_NUMERIC, "C");
    QtPlatform platform;

    MainRun run;
    run.beforeFirstWindow = [&fonts] { fonts.Wait(); };
    // The arguments as the system gave their bytes (Qt has taken out its own options): a file's
    // name reaches the load whole, whatever its letters.
    if (!Main(platform.services(), std::vector<std::string>(argv + 1, argv + argc), run))
        return 0;
    return app.exec();
}
