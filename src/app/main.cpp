#include <QApplication>

#include "app/Main.h"
#include "platform/QtPlatform.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtPlatform platform;
    platform.Install();

    MainRun run;
    if (!Main(CommandLineText(QCoreApplication::arguments()), run))
        return 0;
    return app.exec();
}
