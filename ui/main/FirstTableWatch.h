#pragma once
// Ends the program at once when the first table has been painted: the point
// a cold start is measured to. Just before, it writes one line to standard
// output, so that whoever measures sees the moment of the painted table apart
// from the end of the process. Nothing the user sees changes; the program
// only installs it when asked to through the environment
// (KTF_QUIT_AFTER_FIRST_TABLE). With KTF_TELL_WINDOW_PAINTED it also writes
// "window painted" at the window's first paint.
#include <QObject>

namespace ktf {

class frmMain;

class FirstTableWatch : public QObject {
    Q_OBJECT
public:
    explicit FirstTableWatch(frmMain &window);

    // Installs a watch on the window when the environment asks for one.
    static void InstallIfAsked(frmMain &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_tableShown = false;
    bool m_windowPainted = false;
};

} // namespace ktf
