#pragma once
#include <QWidget>

namespace ktf {

// The main window. It owns the program's life: closing it ends the program.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
};

} // namespace ktf
