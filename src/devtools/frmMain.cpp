#include "devtools/frmMain.h"

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMain");
    setWindowTitle("OSTREL - Tapwire");
    resize(800, 600);
}
