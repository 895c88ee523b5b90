#include "ui/main/frmMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ktf::frmMain window;
    window.show();
    return app.exec();
}
