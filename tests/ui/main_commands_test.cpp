// The main window's commands: each window opens modally over the main window
// and takes the Escape key itself; the links open the configured addresses and no window of the program.
#include "ui/main/MainCommands.h"

#include "core/data_transfer.h"
#include "core/season_store.h"
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "scripted_dialogs.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scripted_source.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "ui/main/DayMenuSlider.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace ktf;

// Stands in for the browser: QDesktopServices calls the slot named "open" for each web address,
// and urls keeps the addresses in the order the clicks produced them.
class OpenedLinks : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url.toString()); }

public:
    QStringList urls;
};

namespace {

struct MainCommandsTest : test::MainWindowFixture {
    MainCommandsTest()
    {
        // This is set before the commands exist, because the report and info links expected in the
        // second test are addresses on this server.
        qputenv("KTF_SERVER", "127.0.0.1:41112");
        // Both web schemes go to links instead of a browser, so a link click is only recorded. The
        // destructor removes the handlers because they are process-wide and would otherwise still
        // point at this destroyed object.
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &links, "open");
        // The window has to exist before MainCommands is built, because the commands are given
        // *window.
        open();
        commands = new MainCommands(*window, {*season, settings, program, clock, network, ui, questions, import, &dialogs});
    }
    ~MainCommandsTest() override
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    // Clicks the button and returns the name of the modal window it opened,
    // after closing that window with the Escape key.
    QString modalOpenedBy(const char *button)
    {
        QString opened;
        test::DriveModal([&] { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); },
                         [&](QWidget &modal) {
                             // The namespace is stripped from the class name, so ktf::frmStats
                             // compares equal to frmStats in the table below.
                             opened = QString::fromLatin1(modal.metaObject()->className())
                                          .remove(QStringLiteral("ktf::"));
                             // The key goes where the user's key would: to the focused control.
                             QWidget *focus = QApplication::focusWidget();
                             // If no control has the focus, the key goes to the modal window
                             // itself.
                             QTest::keyClick(focus ? focus : &modal, Qt::Key_Escape);
                         });
        return opened;
    }

    OpenedLinks links;
    test::ScriptedSource source;
    test::RecordingUi ui;
    test::RecordingQuestions questions;
    test::ScriptedDialogs dialogs;
    // Members are built in declaration order, after the fixture's season, settings and clock:
    // store needs source and ui, fetcher needs program, network needs fetcher, and import needs
    // store and program.
    SeasonStore store{*season, settings, source, ui, clock};
    ProgramSettings program;
    PageFetcher fetcher{program, QByteArray("127.0.0.1:1"), clock}; // nobody listens there
    DataService network{fetcher};
    DataImport import{settings, store, program, ui};
    MainCommands *commands = nullptr;
};

} // namespace

TEST_F(MainCommandsTest, WindowsOpenModallyAndTakeTheEscapeKey)
{
    const struct {
        const char *button;
        const char *window;
    } cases[] = {
        {"cmdStatistics", "frmStats"},
        {"cmdExport", "frmExport"},
        {"cmdHTMLExport", "frmHTML"},
        {"cmdPreferences", "frmOptions"},
        {"cmdInfo", "frmInfo"},
        {"cmdUpdateProgram", "frmUpdate"},
    };
    for (const auto &c : cases) {
        // Each failure is labelled with the button that caused it.
        EXPECT_EQ(modalOpenedBy(c.button), QLatin1String(c.window)) << c.button;
        // No modal window may be left over once the button's window is gone.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.button;
        // Escape did not reach the main window, whose panel it would move.
        EXPECT_FALSE(window->Slider().IsOpen() || window->Slider().IsMoving()) << c.button;
    }
}

TEST_F(MainCommandsTest, LinksOpenTheConfiguredAddressesAndNoWindow)
{
    // This is written before the clicks, so the team logo's link reads this address.
    settings.WriteSetting(SecServer, "FanClub", "https://fans.example/");
    // These are the names of the visible top-level windows before the clicks; only their count is
    // compared at the end.
    const QStringList before = [] {
        QStringList names;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                names << w->objectName();
        return names;
    }();
    // The clicks come in the order expected in links.urls: the report link adds a query, the info
    // link is the bare server page, and the logo opens the fan club address set above.
    QTest::mouseClick(child<QPushButton>("cmdReportBug"), Qt::LeftButton);
    QTest::mouseClick(child<QLabel>("lblInfoURL"), Qt::LeftButton);
    QTest::mouseClick(child<QLabel>("imgTeamLogo"), Qt::LeftButton);
    EXPECT_EQ(links.urls, QStringList({QStringLiteral("http://127.0.0.1:41112/ktf/?s=report"),
                                       QStringLiteral("http://127.0.0.1:41112/ktf/"),
                                       QStringLiteral("https://fans.example/")}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    int visible = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        visible += w->isVisible();
    // If the count of visible top-level windows has not changed, none of the three clicks opened a
    // window.
    EXPECT_EQ(visible, before.size());
}

#include "main_commands_test.moc"
