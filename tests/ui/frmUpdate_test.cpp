/*
 * Tests the update window and the history window against a data server running in this process or
 * a scripted server. Service bundles settings, a fixed clock, a page fetcher with a fixed online
 * answer, a data service and a RecordingUi that collects message boxes. VersionServer runs the
 * project's router and server on a free local port and reports a chosen newest version. Each test
 * starts its server first, points a Service at that address, and only then builds the window, so
 * the requests the window sends on creation or showing reach it. Windows made with new are reaped
 * through their delete-on-close attribute; windows held by unique_ptr have it switched off.
 */
#include "dialog_test_support.h"
#include "tests/net/scripted_server.h"

#include "core/clock.h"
#include "core/cp1252.h"
#include "core/program_settings.h"
#include "core/server_replies.h"
#include "core/settings.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "server/data_server.h"
#include "server/request_router.h"
#include "server/season_library.h"
#include "tests/support/recording_ports.h"
#include "ui/common/title_line.h"
#include "ui/dialogs/built_in_history.h"
#include "ui/dialogs/frmHistory.h"
#include "ui/dialogs/frmUpdate.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace ktf;
using namespace ktf::test;

namespace {

// Colours of the own-version label in the cases below: blue when the own version is current or
// ahead, red when the server reports a newer one.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// A data service talking to `address`; `online` is what the machine reports.
struct Service {
    // The lambda captures `online` by value, so the fetcher's view of the connection is fixed for
    // this Service's whole life.
    explicit Service(const QByteArray &address, bool online = true)
        : fetcher(settings, address, clock, [online] { return online; })
    {
        settings.ServerTimeoutMs = 5000;
    }
    // Members are initialised in declaration order: the directory before the store whose file lies
    // in it, and settings and clock before the fetcher, which comes before the service built on
    // it.
    QTemporaryDir dir;
    SettingsStore store{dir.filePath(QStringLiteral("KTF1112.ini"))};
    ProgramSettings settings;
    FixedClock clock{QDate(2011, 10, 1)};
    PageFetcher fetcher;
    DataService service{fetcher};
    RecordingUi ui;
};

// The project's data server, in this process, reporting `latest` as the newest version.
struct VersionServer {
    // Port 0 lets the system pick a free port; address() reads back the port actually chosen.
    explicit VersionServer(const QByteArray &latest)
    {
        router.SetLatestVersion(latest);
        server.Listen(QHostAddress::LocalHost, 0);
    }
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(server.port()); }
    SeasonLibrary library;
    RequestRouter router{library};
    // The second argument is a callback taking a QByteArray, and here it ignores its input.
    DataServer server{router, [](const QByteArray &) {}};
};

// Splits on line feeds only, so a trailing line feed yields a final empty element, as the history
// cases expect.
QStringList lines(const QPlainTextEdit *text) { return text->toPlainText().split(QLatin1Char('\n')); }

// Returns the index of the single visible notice among Label2_0 to Label2_3, or -1 when none is
// visible; two visible notices record a failure.
int shownNotice(const QWidget *window)
{
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
        const auto *label = Child<QLabel>(window, qPrintable(QStringLiteral("Label2_%1").arg(i)));
        if (label->isVisibleTo(window)) {
            EXPECT_EQ(shown, -1) << "more than one notice";
            shown = i;
        }
    }
    return shown;
}

} // namespace

TEST(UpdateWindow, ComparesTheVersionsAsTexts)
{
    struct Case {
        // Expected own-label colour, the index of the visible notice, and whether download is
        // enabled and the default button.
        const char *latest; // nullptr: no connection
        QColor own;
        int notice;
        bool download;
    };
    const Case cases[] = {
        {"2.0.6.1", kBlue, 0, false},
        {"2.0.7", kRed, 1, true},
        {"2.0.5", kBlue, 3, false},
        {"2.0.10", kBlue, 3, false}, // sorts before "2.0.6.1" as text
        {nullptr, QColor(), 2, false},
    };
    for (const Case &c : cases) {
        const char *name = c.latest ? c.latest : "offline";
        VersionServer server(c.latest ? c.latest : "");
        Service s(server.address(), c.latest != nullptr);
        QPointer<frmUpdate> window = new frmUpdate(s.service, s.ui);
        window->show();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Update  -  ") + TitleLine());
        EXPECT_EQ(Child<QLabel>(window, "lblVersions_0")->text(), QStringLiteral("2.0.6.1"));
        EXPECT_EQ(Child<QLabel>(window, "lblVersions_1")->text(),
                  c.latest ? QString::fromLatin1(c.latest) : QStringLiteral("???"))
            << name;
        // The offline case uses an invalid QColor to skip the colour check.
        if (c.own.isValid()) {
            EXPECT_EQ(Child<QLabel>(window, "lblVersions_0")->palette().color(QPalette::WindowText),
                      c.own)
                << name;
        }
        EXPECT_EQ(shownNotice(window), c.notice) << name;
        auto *download = Child<QPushButton>(window, "cmdDownload");
        EXPECT_EQ(download->isEnabled(), c.download) << name;
        EXPECT_EQ(download->isDefault(), c.download) << name;
        EXPECT_EQ(Child<QPushButton>(window, "cmdClose")->isDefault(), !c.download) << name;
        EXPECT_TRUE(s.ui.messages.isEmpty()) << name;

        QTest::keyClick(window, Qt::Key_Escape);
        // Escape closes the window; deletion then depends on its default delete-on-close
        // attribute, and the null QPointer confirms it happened.
        DestroyClosedWindows();
        EXPECT_TRUE(window.isNull()) << name;
    }
}

TEST(UpdateWindow, NoticesAndButtons)
{
    VersionServer server("2.0.7");
    Service s(server.address());
    auto window = std::make_unique<frmUpdate>(s.service, s.ui);
    // Switched off so that only the unique_ptr deletes the window; otherwise closing would delete
    // it and the unique_ptr would delete it a second time.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    struct Text { const char *name; const char8_t *text; };
    const Text texts[] = {
        {"Label1", u8"Ihre aktuelle Version:"},
        {"Label3", u8"Neueste Version:"},
        {"Label2_0", u8"Sie besitzen bereits die aktuellste Version."},
        {"Label2_1", u8"Es gibt eine neuere Version von KTF. Laden Sie sich die neueste Version "
                     u8"jetzt herunter um immer auf dem aktuellsten Stand zu bleiben."},
        {"Label2_2", u8"Es konnte keine Verbindung zum Server hergestellt werden um die "
                     u8"aktuellste Version des Programms zu prüfen."},
        {"Label2_3", u8"Sie besitzen eine vorläufige Testversion."},
    };
    for (const Text &t : texts)
        EXPECT_EQ(Child<QLabel>(window.get(), t.name)->text(), Utf8(t.text)) << t.name;
    const Text buttons[] = {
        {"cmdDownload", u8"Herunterladen"}, {"cmdShowHistory", u8"Historie öffnen"},
        {"cmdClose", u8"Schließen"},
    };
    for (const Text &t : buttons)
        EXPECT_EQ(Child<QPushButton>(window.get(), t.name)->text(), Utf8(t.text)) << t.name;

    window->show();
    QTest::mouseClick(Child<QPushButton>(window.get(), "cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

// The download address comes from the network: it is opened only when it is
// a web address longer than two characters, and the window stays open.
TEST(UpdateWindow, DownloadOpensOnlyWebAddresses)
{
    // `answer` is the server's reply to the download-address request, `opened` the one link
    // expected to be handed on (or none), `message` whether the connection message appears.
    struct Case { QByteArray answer; const char *opened; bool message; };
    const Case cases[] = {
        {"http://127.0.0.1:41112/ktf/KTF1112.zip", "http://127.0.0.1:41112/ktf/KTF1112.zip", false},
        {"https://example.org/ktf/", "https://example.org/ktf/", false},
        {"ab", nullptr, false},
        {"file:///usr/bin/xterm", nullptr, false},
        {"mailto:a@b.example", nullptr, false},
        {"", nullptr, true}, // empty answer: no connection
    };
    for (const Case &c : cases) {
        // Requests containing "s=2" get the version, so the window shows a newer one; every other
        // request gets the case's answer.
        ScriptedServer server([&c](const QByteArray &head, int) {
            return Answer(head.contains("s=2") ? QByteArray("2.0.7\n") : c.answer);
        });
        Service s(server.address());
        // Collects the addresses the window hands on for opening during this case.
        LinkRecorder links;
        auto window = std::make_unique<frmUpdate>(s.service, s.ui);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QTest::mouseClick(Child<QPushButton>(window.get(), "cmdDownload"), Qt::LeftButton);
        // Request 0 is the version check on showing; the click sends request 1, asking for the
        // download address with s=0.
        EXPECT_EQ(server.requestLine(1), QByteArray("GET /ktf/dl/fw1112.php?s=0 HTTP/1.1"));
        EXPECT_EQ(links.opened, c.opened ? QList<QString>{QString::fromLatin1(c.opened)}
                                         : QList<QString>())
            << c.answer.constData();
        ASSERT_EQ(s.ui.messages.size(), c.message ? 1 : 0) << c.answer.constData();
        if (c.message) {
            EXPECT_EQ(s.ui.messages[0].icon, MessageIcon::Exclamation);
            EXPECT_EQ(s.ui.messages[0].text, ConnectionMessage());
        }
        EXPECT_TRUE(window->isVisible());
    }
}

TEST(UpdateWindow, OpensTheHistoryModallyOverItself)
{
    VersionServer server("2.0.6.1");
    Service s(server.address());
    QPointer<frmUpdate> window = new frmUpdate(s.service, s.ui);
    window->show();
    QTest::mouseClick(Child<QPushButton>(window, "cmdShowHistory"), Qt::LeftButton);
    // The history window is created as a child of the update window.
    QPointer<frmHistory> history = window->findChild<frmHistory *>();
    ASSERT_FALSE(history.isNull());
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(history->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Historie  -  ") + TitleLine());
    // The shown text must equal DisplayText of the router's own history, compared line by line.
    EXPECT_EQ(lines(Child<QPlainTextEdit>(history, "Text1")),
              frmHistory::DisplayText(RequestRouter::VersionHistory()).split(QLatin1Char('\n')));
    QTest::keyClick(history, Qt::Key_Escape);
    DestroyClosedWindows();
    EXPECT_TRUE(history.isNull());
    // Only the history is gone after Escape; the update window survives and is deleted here.
    EXPECT_FALSE(window.isNull());
    delete window;
}

// Closing the main window ends the program even while the update window and
// its history are open over it.
TEST(UpdateWindow, NeverKeepsTheProgramAlive)
{
    VersionServer server("2.0.6.1");
    Service s(server.address());
    QWidget main;
    main.show();
    QPointer<frmUpdate> window = new frmUpdate(s.service, s.ui, &main);
    window->show();
    QTest::mouseClick(Child<QPushButton>(window, "cmdShowHistory"), Qt::LeftButton);
    ASSERT_NE(window->findChild<frmHistory *>(), nullptr);
    // Queued so the main window closes once the event loop below is running.
    QTimer::singleShot(0, &main, &QWidget::close);
    // If the loop has not ended after ten seconds, it is ended with code 7, so the check fails
    // instead of the test hanging; 0 means closing the main window ended the program.
    QTimer stillAlive;
    stillAlive.setSingleShot(true);
    QObject::connect(&stillAlive, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    stillAlive.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    delete window;
}

// Line feeds alone and CR LF both give plain line breaks; markup in the
// server's text stays characters.
TEST(HistoryWindow, ShowsTheServersHistoryAsPlainLines)
{
    // Expected lines: markup and entities stay literal text, and the trailing line break gives a
    // final empty line.
    const QStringList history = {QStringLiteral("v2.0.7 (01.09.2011)"),
                                 QStringLiteral("- <b>Neu</b> &amp; besser"), QString(),
                                 QStringLiteral("v2.0.6.1 (05.08.2011)"), QString()};
    struct Case { const char *name; QByteArray answer; QStringList shown; };
    const Case cases[] = {
        {"line feeds", "v2.0.7 (01.09.2011)\n- <b>Neu</b> &amp; besser\n\nv2.0.6.1 (05.08.2011)\n", history},
        {"CR LF", "v2.0.7 (01.09.2011)\r\n- <b>Neu</b> &amp; besser\r\n\r\nv2.0.6.1 (05.08.2011)\r\n", history},
        {"two characters", "ab", {QString()}},
    };
    for (const Case &c : cases) {
        ScriptedServer server(Answer(c.answer));
        Service s(server.address());
        auto window = std::make_unique<frmHistory>(s.service, s.ui);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(lines(Child<QPlainTextEdit>(window.get(), "Text1")), c.shown) << c.name;
        // The history is requested with s=1 as the first request, already while the window is
        // built and before it is shown.
        EXPECT_EQ(server.requestLine(0), QByteArray("GET /ktf/dl/fw1112.php?s=1 HTTP/1.1"));
        EXPECT_TRUE(s.ui.messages.isEmpty()) << c.name;
    }
}

TEST(HistoryWindow, BuiltInHistoryOfflineAndAfterAFailedRequest)
{
    const QStringList builtIn = frmHistory::DisplayText(BuiltInHistory()).split(QLatin1Char('\n'));
    for (bool online : {false, true}) {
        // Offline no connection is tried and nothing is reported; online one request fails and one
        // exclamation message follows; both show the built-in history.
        ScriptedServer server(Answer("")); // an empty answer is a failed request
        Service s(server.address(), online);
        auto window = std::make_unique<frmHistory>(s.service, s.ui);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(lines(Child<QPlainTextEdit>(window.get(), "Text1")), builtIn) << online;
        EXPECT_EQ(server.connections(), online ? 1 : 0);
        ASSERT_EQ(s.ui.messages.size(), online ? 1 : 0);
        if (online) {
            EXPECT_EQ(s.ui.messages[0].icon, MessageIcon::Exclamation);
            EXPECT_EQ(s.ui.messages[0].text, ConnectionMessage());
        }
    }
}

TEST(HistoryWindow, BuiltInHistoryHasSixteenEntriesNewestFirst)
{
    // The built-in history is decoded from Windows-1252; the regex finds a line feed without a
    // preceding carriage return or a carriage return without a following line feed, so every line
    // break must be CR LF.
    const QString text = fromCp1252(BuiltInHistory());
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n|\r[^\n]"))));
    // Entries are separated by one blank line.
    const QStringList entries = text.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(entries.size(), 16);
    // The newest entry's header has no space before the parenthesis, so it is checked literally
    // here and the loop below starts at index 1.
    EXPECT_EQ(entries[0], QStringLiteral("v2.0.6.1(05.08.2011)\r\n"
                                         "- Problem bei der Darstellung der Regionalliga West behoben"));
    EXPECT_EQ(entries[1], QStringLiteral("v2.0.6 (14.07.2011)\r\n- Neue Saison 2010 / 2011"));
    EXPECT_TRUE(entries[15].startsWith(QStringLiteral("v1.2.0 (28.06.2006)\r\n")));
    // Captures the version number, then day, month and year of the DD.MM.YYYY date.
    const QRegularExpression versionLine(
        QStringLiteral("^v(\\d+(?:\\.\\d+)+) \\((\\d\\d)\\.(\\d\\d)\\.(\\d{4})\\)$"));
    // Dates are rebuilt as YYYYMMDD, so text comparison orders them in time; the start value lies
    // above any such date, and the strict less-than requires newest first with no date repeated.
    QString previousDate = QStringLiteral("99999999");
    for (int i = 1; i < entries.size(); ++i) {
        const QStringList entryLines = entries[i].split(QStringLiteral("\r\n"));
        const auto m = versionLine.match(entryLines[0]);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(entryLines[0]);
        const QString date = m.captured(4) + m.captured(3) + m.captured(2);
        EXPECT_LT(date, previousDate) << qPrintable(entryLines[0]);
        previousDate = date;
        // Each entry needs at least one change line after its header, and every change line starts
        // with "- ".
        ASSERT_GE(entryLines.size(), 2);
        for (int l = 1; l < entryLines.size(); ++l)
            EXPECT_TRUE(entryLines[l].startsWith(QStringLiteral("- "))) << qPrintable(entryLines[l]);
    }
}
