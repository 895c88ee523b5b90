// The yardstick for the program's cold start: a Qt Widgets program that shows
// one empty window of the main window's size and ends at once after its first
// paint (writing one line first), as the program does when
// KTF_QUIT_AFTER_FIRST_TABLE is set. With
// --text the window shows one line of text, so that the fonts are set up too.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

#include <unistd.h>

namespace {

class FirstPaintQuit : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                static const char painted[] = "first paint\n";
                [[maybe_unused]] const ssize_t written = ::write(1, painted, sizeof painted - 1);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(582, 629); // 8730 x 9430 twips, the main window's inner area
    if (argc > 1 && QByteArray(argv[1]) == "--text")
        (new QLabel(QStringLiteral("KTF - Die Kicktafel der Saison 2011 / 2012!"), &window))->move(8, 8);
    FirstPaintQuit quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
