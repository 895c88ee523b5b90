/*
 * Tests for the options dialog, which loads stored settings into its boxes on opening and, on OK,
 * checks, saves and applies them. The Options fixture builds each window over a store in a
 * temporary directory, a ProgramSettings object, a version array and a RecordingUi that catches
 * message boxes. Tests drive the widgets with QTest clicks and typing, then compare the settings
 * file, the store's keys and the in-memory settings. A window counts as closed only after
 * DestroyClosedWindows has deleted it and its QPointer has gone null. The last test uses its own
 * small mount, made read-only, to make saving fail.
 */
#include "dialog_test_support.h"
#include "tests/net/scripted_server.h"

#include "core/clock.h"
#include "core/cp1252.h"
#include "core/settings.h"
#include "net/page_fetcher.h"
#include "net/server_address.h"
#include "core/save_failure.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scratch_mount.h"
#include "ui/common/title_line.h"
#include "ui/dialogs/frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace ktf;
using namespace ktf::test;

namespace {

// Base colour of a disabled proxy box; kWhite is the colour once it is enabled.
const QColor kGrey(212, 208, 200);
const QColor kWhite(255, 255, 255);
const char *const kProxyBoxes[] = {"txtProxyServer", "txtProxyPort", "txtProxyUser",
                                   "txtProxyPassword"};

struct Options : ::testing::Test {
    // The QPointer is null once the window has been destroyed, so this deletes only a window that
    // is still alive.
    ~Options() override { delete window; }

    frmOptions &open()
    {
        // Each call makes a fresh window that loads from the store again, so tests that reopen see
        // what the last OK saved.
        window = new frmOptions(store, settings, versions, ui);
        window->show();
        return *window;
    }
    template <typename W = QLineEdit> W *child(const char *name) const { return Child<W>(window, name); }
    // The "<missing>" default tells a key that was never written apart from one stored as empty.
    QByteArray read(int section, const char *key) const { return store.ReadSetting(section, key, "<missing>"); }
    QByteArray file() const
    {
        QFile f(store.path());
        // An unreadable or absent file gives an empty array, so before/after comparisons still
        // work.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void type(const char *box, const QString &text)
    {
        child(box)->clear();
        QTest::keyClicks(child(box), text);
    }
    void clickOk() { QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton); }
    bool closed()
    {
        DestroyClosedWindows();
        return window.isNull();
    }

    QTemporaryDir dir;
    // Declared after dir because members are built in declaration order, and the store needs the
    // directory's path.
    SettingsStore store{dir.filePath(QStringLiteral("KTF1112.ini"))};
    ProgramSettings settings;
    // Non-zero so the test can see the first load overwrite them.
    std::array<qint32, 6> versions{9, 9, 9, 9, 9, 9};
    RecordingUi ui;
    QPointer<frmOptions> window;
};

} // namespace

TEST_F(Options, FirstStartShowsTheDefaultsAndStoresThemAtOnce)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Einstellungen  -  ") + TitleLine());
    EXPECT_FALSE(child<QCheckBox>("chkUsingProxy")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkAutoUpdate")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkAutoDownload")->isChecked());
    // The stored timeout is a list index: "5" is the sixth entry, (5 + 1) * 5 = 30 seconds, hence
    // 30000 ms.
    EXPECT_EQ(child<QComboBox>("cmbServerTimeout")->currentText(), QStringLiteral("30 Sekunden"));
    EXPECT_EQ(settings.ServerTimeoutMs, 30000);
    // With an empty store, opening resets all six versions from 9 to zero.
    EXPECT_EQ(versions, (std::array<qint32, 6>{}));
    for (const char *name : kProxyBoxes) {
        EXPECT_FALSE(child(name)->isEnabled()) << name;
        EXPECT_EQ(child(name)->palette().color(QPalette::Disabled, QPalette::Base), kGrey) << name;
    }
    EXPECT_EQ(child("txtProxyPassword")->echoMode(), QLineEdit::Password);

    struct Key { int section; const char *key; const char *value; };
    // Key, value pairs the load must already have written before any button is pressed.
    const Key written[] = {
        {SecStart, "autodl", "1"}, {SecStart, "autoup", "1"}, {SecStart, "id", ""},
        {SecProxy, "en", "0"},     {SecProxy, "Address", ""}, {SecProxy, "Port", ""},
        {SecProxy, "User", ""},    {SecProxy, "Pass", ""},    {SecServer, "Timeout", "5"},
        // not written by the load
        {SecData, "11u0", "<missing>"}, {SecStart, "id0", "<missing>"}, {SecStart, "id1", "<missing>"},
    };
    for (const Key &k : written)
        EXPECT_EQ(read(k.section, k.key), QByteArray(k.value)) << k.key;
}

TEST_F(Options, CaptionsAndTimeoutList)
{
    open();
    struct Caption { const char *name; const char8_t *text; };
    const Caption captions[] = {
        {"Frame1", u8"Proxyeinstellungen"}, {"Frame2", u8"Programmstart"},
        {"Frame3", u8"Servereinstellungen"},
    };
    for (const Caption &c : captions)
        EXPECT_EQ(child<QGroupBox>(c.name)->title(), Utf8(c.text)) << c.name;
    const Caption texts[] = {
        {"chkUsingProxy", u8"Proxyserver verwenden"},
        {"chkAutoUpdate", u8"Automatisch auf Updates prüfen"},
        {"chkAutoDownload", u8"Daten automatisch aus dem Internet herunterladen"},
        {"Command1", u8"OK"}, {"Command2", u8"Abbrechen"},
    };
    for (const Caption &c : texts)
        EXPECT_EQ(child<QAbstractButton>(c.name)->text(), Utf8(c.text)) << c.name;
    const Caption labels[] = {
        {"lblProxyServer", u8"Adresse:"}, {"lblProxyPort", u8"Port:"}, {"lblProxyUser", u8"User:"},
        {"lblProxyPassword", u8"Passwort:"}, {"lblServerHost", u8"Server:"},
        {"Label1", u8"Maximale Zeit, die auf den Server gewartet werden soll (Timeout):"},
    };
    for (const Caption &c : labels)
        EXPECT_EQ(child<QLabel>(c.name)->text(), Utf8(c.text)) << c.name;

    QComboBox *list = child<QComboBox>("cmbServerTimeout");
    // Twelve entries in 5-second steps, so index 11 shows "60 Sekunden" with data 60.
    ASSERT_EQ(list->count(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(list->itemText(i), QStringLiteral("%1 Sekunden").arg(5 * (i + 1)));
        EXPECT_EQ(list->itemData(i).toInt(), 5 * (i + 1));
    }
}

TEST_F(Options, ProxyBoxTogglesTheFourBoxes)
{
    store.WriteSetting(SecProxy, "en", "1");
    open();
    QCheckBox *proxy = child<QCheckBox>("chkUsingProxy");
    // A stored "1" ticks the box, and ticking enables the boxes.
    for (bool on : {true, false, true}) {
        EXPECT_EQ(proxy->isChecked(), on);
        for (const char *name : kProxyBoxes) {
            EXPECT_EQ(child(name)->isEnabled(), on) << name;
            EXPECT_EQ(child(name)->palette().color(on ? QPalette::Active : QPalette::Disabled,
                                                   QPalette::Base),
                      on ? kWhite : kGrey)
                << name;
        }
        // Clicking at x = 6 hits the check indicator rather than the label.
        QTest::mouseClick(proxy, Qt::LeftButton, {}, QPoint(6, proxy->height() / 2));
    }
}

TEST_F(Options, EnteringATextBoxSelectsItsWholeText)
{
    store.WriteSetting(SecProxy, "en", "1");
    store.WriteSetting(SecProxy, "Address", "proxy.lan");
    store.WriteSetting(SecProxy, "User", "fan");
    open();
    // Focus, and with it the select-all, comes only once the window is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // By mouse: the click would otherwise leave just a cursor.
    QLineEdit *address = child("txtProxyServer");
    QTest::mouseClick(address, Qt::LeftButton, {}, QPoint(4, address->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(address->hasFocus());
    EXPECT_EQ(address->selectedText(), QStringLiteral("proxy.lan"));
    QLineEdit *user = child("txtProxyUser");
    // Focus given without the mouse must select the whole text as well.
    user->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(user->selectedText(), QStringLiteral("fan"));
}

TEST_F(Options, OkStoresThePortAsTypedAndTakesOnlyRealPorts)
{
    struct Case { const char *port; qint16 proxyPort; };
    // The stored text is always what was typed; the in-memory port changes only for a number up to
    // 65535.
    const Case cases[] = {
        {"8080", 8080},
        {"abc", 3128},   // not a number: kept
        {"70000", 3128}, // no port: kept
        {"65535", qint16(quint16(65535))},
    };
    for (const Case &c : cases) {
        settings.ProxyPort = 3128;
        open();
        // Stored "en" is "0" at the start of each case, so this click turns the proxy on.
        QTest::mouseClick(child<QCheckBox>("chkUsingProxy"), Qt::LeftButton, {}, QPoint(6, 8));
        type("txtProxyServer", QStringLiteral("proxy.lan"));
        type("txtProxyPort", QString::fromLatin1(c.port));
        type("txtProxyUser", QStringLiteral("fan"));
        type("txtProxyPassword", QStringLiteral("geheim"));
        // Index 0 is 5 seconds, stored as "0" and applied as 5000 ms.
        child<QComboBox>("cmbServerTimeout")->setCurrentIndex(0);
        // Stored "autodl" is "1", so this click turns the download off.
        QTest::mouseClick(child<QCheckBox>("chkAutoDownload"), Qt::LeftButton, {}, QPoint(6, 8));
        clickOk();
        EXPECT_TRUE(closed()) << c.port;

        EXPECT_EQ(read(SecProxy, "Port"), QByteArray(c.port));
        EXPECT_EQ(settings.ProxyPort, c.proxyPort) << c.port;
        EXPECT_TRUE(settings.ProxyEnabled);
        EXPECT_EQ(settings.ProxyAddress, QByteArray("proxy.lan"));
        EXPECT_EQ(settings.ProxyPassword, QByteArray("geheim"));
        // The password is stored scrambled, so it is read back through ReadScrambled rather than
        // compared in the file.
        EXPECT_EQ(store.ReadScrambled(SecProxy, "Pass"), QByteArray("geheim"));
        EXPECT_EQ(settings.ServerTimeoutMs, 5000);
        EXPECT_EQ(read(SecServer, "Timeout"), QByteArray("0"));
        EXPECT_FALSE(settings.AutoDownload);
        EXPECT_EQ(read(SecStart, "autodl"), QByteArray("0"));
        EXPECT_TRUE(ui.messages.isEmpty());
        // Reset the stored options for the next case.
        store.WriteSetting(SecProxy, "en", "0");
        // Without these writes the next case's clicks would toggle the options the other way.
        store.WriteSetting(SecProxy, "Port", "");
        store.WriteSetting(SecStart, "autodl", "1");
    }
}

// Stored, a character the code page has no place for would turn into "?"
// (and the password stop working): OK refuses, naming the field.
TEST_F(Options, OkRefusesACharacterOutsideTheCodePage)
{
    open();
    QTest::mouseClick(child<QCheckBox>("chkUsingProxy"), Qt::LeftButton, {}, QPoint(6, 8));
    // QTest types ASCII only; the text arrives as typed text would.
    child("txtProxyPassword")->setText(QString::fromUtf8("geh\u0438m"));
    // Snapshots to prove a refused OK writes nothing and changes no setting.
    const QByteArray before = file();
    const ProgramSettings was = settings;
    clickOk();
    EXPECT_FALSE(closed());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(ui.messages[0].text.contains("\"Passwort\"")) << ui.messages[0].text.toStdString();
    EXPECT_EQ(file(), before);
    EXPECT_EQ(settings.ProxyEnabled, was.ProxyEnabled);
    // The refused field keeps focus so it can be corrected at once.
    EXPECT_EQ(window->focusWidget(), child("txtProxyPassword"));

    // Characters of the code page beyond ASCII are fine.
    child("txtProxyPassword")->setText(QString::fromUtf8("gehe\u20ACim\u00E4"));
    clickOk();
    EXPECT_TRUE(closed());
    // In Windows-1252 the euro sign is byte 0x80 and "ä" is 0xE4, which is what the store holds.
    EXPECT_EQ(store.ReadScrambled(SecProxy, "Pass"), QByteArray("gehe\x80im\xE4"));
}

TEST_F(Options, AbbrechenAndEscChangeNothing)
{
    store.WriteSetting(SecProxy, "Port", "3128");
    // Stored index 2 means 15 seconds, the 15000 ms expected after either way of closing.
    store.WriteSetting(SecServer, "Timeout", "2");
    for (bool byEsc : {false, true}) {
        open();
        const QByteArray before = file();
        const ProgramSettings was = settings;
        // Every box is changed so that any value taken over on cancel would show in the file or
        // the settings.
        QTest::mouseClick(child<QCheckBox>("chkUsingProxy"), Qt::LeftButton, {}, QPoint(6, 8));
        type("txtProxyPort", QStringLiteral("8080"));
        child<QComboBox>("cmbServerTimeout")->setCurrentIndex(11);
        type("txtServerHost", QStringLiteral("example.org:80"));
        // Escape is sent to a focused line edit, so the dialog, not the box, must handle it.
        if (byEsc)
            QTest::keyClick(child("txtProxyPort"), Qt::Key_Escape);
        else
            QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
        EXPECT_TRUE(closed()) << byEsc;
        EXPECT_EQ(file(), before) << byEsc;
        EXPECT_EQ(settings.ProxyPort, was.ProxyPort);
        EXPECT_EQ(settings.ProxyEnabled, was.ProxyEnabled);
        // The timeout picked above (index 11, 60 seconds) must not have been applied.
        EXPECT_EQ(settings.ServerTimeoutMs, 15000);
    }
}

// The data service's next request, made after "OK" without a restart, goes
// to the server address and through the proxy the window stored.
TEST_F(Options, TheNextRequestUsesTheNewServerAndProxy)
{
    qunsetenv("KTF_SERVER");
    ScriptedServer server(Answer("2.0.7"));
    ScriptedServer proxy(Answer("vom Proxy"));
    const FixedClock clock(QDate(2011, 10, 1));
    // The fetcher is built once, before any window, and asks the store for the server address on
    // each request, so it sees what OK saved without being rebuilt.
    PageFetcher fetcher(settings, [this] { return ConfiguredServerAddress(store); }, clock,
                        [] { return true; });

    open();
    type("txtServerHost", QString::fromLatin1(server.address()));
    clickOk();
    EXPECT_EQ(read(SecServer, kServerHostKey), server.address());
    EXPECT_EQ(fetcher.FetchPage("/ktf/dl/fw1112.php?s=2", true, "x"), QByteArray("2.0.7"));
    // One connection so far: the page came straight from the server.
    EXPECT_EQ(server.connections(), 1);

    open();
    // Reopening shows the address saved by the previous OK.
    EXPECT_EQ(child("txtServerHost")->text(), QString::fromLatin1(server.address()));
    QTest::mouseClick(child<QCheckBox>("chkUsingProxy"), Qt::LeftButton, {}, QPoint(6, 8));
    type("txtProxyServer", QStringLiteral("127.0.0.1"));
    type("txtProxyPort", QString::number(proxy.port()));
    clickOk();
    EXPECT_EQ(fetcher.FetchPage("/ktf/dl/fw1112.php?s=2", true, "x"), QByteArray("vom Proxy"));
    // The count stays at 1 because the second request went through the proxy, not to the server.
    EXPECT_EQ(server.connections(), 1);
    ASSERT_EQ(proxy.heads().size(), 1);
    // Through a proxy the request line carries the full URL, including the server's address.
    EXPECT_EQ(proxy.requestLine(0),
              "GET http://" + server.address() + "/ktf/dl/fw1112.php?s=2 HTTP/1.1");

    // An empty address is the default server again.
    open();
    type("txtServerHost", QString());
    clickOk();
    // The saved empty text makes the fetcher fall back to DefaultServerAddress.
    EXPECT_EQ(fetcher.serverAddress(), DefaultServerAddress());
}

// A settings file that cannot be written: "OK" says so, keeps the window
// open and takes nothing over; "Abbrechen" then leaves everything as it was.
TEST(OptionsWindow, OkOnAReadOnlyStoreShowsTheMessageAndStaysOpen)
{
    // A 64 KiB mount that can be made read-only; the test is skipped where none can be made.
    ScratchMount disk(64 * 1024);
    if (!disk.ok())
        GTEST_SKIP() << disk.why().toStdString();
    SettingsStore store(disk.filePath(QStringLiteral("KTF1112.ini")));
    ProgramSettings settings;
    std::array<qint32, 6> versions{};
    RecordingUi ui;
    QPointer<frmOptions> window = new frmOptions(store, settings, versions, ui);
    window->show();
    // Made read-only only after show, so the load has already written its defaults, including
    // Timeout "5".
    ASSERT_TRUE(disk.setReadOnly(true));

    // Index 0 would be 5000 ms, so any change would be visible if the failed save were applied
    // anyway.
    window->findChild<QComboBox *>(QStringLiteral("cmbServerTimeout"))->setCurrentIndex(0);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    DestroyClosedWindows();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.messages[0].text, SaveFailedText());
    // Still 30 seconds from stored index 5: nothing was taken over.
    EXPECT_EQ(settings.ServerTimeoutMs, 30000);
    EXPECT_EQ(store.ReadSetting(SecServer, "Timeout", ""), QByteArray("5"));

    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    DestroyClosedWindows();
    EXPECT_TRUE(window.isNull());
    // Cancel after the failed OK also leaves the in-memory timeout as loaded.
    EXPECT_EQ(settings.ServerTimeoutMs, 30000);
    // Made writable again so the mount can be cleaned up.
    ASSERT_TRUE(disk.setReadOnly(false));
}
