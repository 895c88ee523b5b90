#include "frmMain.h"

#include "ui/common/title_line.h"

namespace ktf {

frmMain::frmMain(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(TitleLine());
}

} // namespace ktf
