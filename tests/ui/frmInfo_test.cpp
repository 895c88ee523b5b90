/*
 * Tests for the info window and the other secondary dialogs (options, update, history, info):
 * their exact texts, links opened through a recorder, their position over an owner, and text
 * contrast under light and dark palettes. The update and history windows read through a
 * PageFetcher and DataService. In the palette test these talk to a ScriptedServer; in the centring
 * test they point at a loopback address with port 1 and a callback returning false. Each dialog is
 * built by a factory lambda, so one loop applies the same checks to every window and deletes it
 * afterwards.
 */
#include "dialog_test_support.h"
#include "tests/net/scripted_server.h"
#include "tests/ui/dark_palette.h"
#include "tests/ui/text_contrast.h"

#include "core/program_settings.h"
#include "core/settings.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "core/clock.h"
#include "tests/support/recording_ports.h"
#include "ui/common/LinkLabel.h"
#include "ui/common/title_line.h"
#include "ui/dialogs/frmHistory.h"
#include "ui/dialogs/frmInfo.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/dialogs/frmUpdate.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace ktf;
using namespace ktf::test;

namespace {
// Home address given to every frmInfo. The home link label shows it, and the donation link is
// built on it.
const QByteArray kHome = "http://127.0.0.1:41112/ktf/";
} // namespace

TEST(InfoWindow, TextsAndVersionLine)
{
    // A QPointer becomes null when the window is deleted, which is how the end of this test sees
    // that closing destroyed it.
    QPointer<frmInfo> window = new frmInfo(kHome);
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Info  -  ") + TitleLine());
    // Three blanks on each side of the dash, one on each side of "Version".
    EXPECT_EQ(Child<QLabel>(window, "Label1_0")->text(),
              QStringLiteral("KTF 11/12 Version 2.0.6.1   -   05.08.2011"));
    // The texts are char8_t literals, converted with Utf8 so that umlauts compare exactly.
    struct Text { const char *name; const char8_t *text; };
    const Text texts[] = {
        {"Label4_0", u8"Info-Seite und Updates:"},
        {"Label17", u8"http://127.0.0.1:41112/ktf/"},
        {"Label15", u8"KTF-Team"},
        {"Label3_0", u8" "},
        {"Label3_1", u8"Wenn Sie für dieses Programm eine Spende abgeben möchten, stehen ihnen "
                     u8"folgende Möglichkeiten zur Verfügung:"},
        {"Label2", u8"per PayPal:"},
        {"Label4_1", u8"per Banküberweisung:"},
        {"Label3_2", u8"Durch Ihre Spende geben Sie dem Programmierer die Möglich- keit, das "
                     u8"Programm kontinuierlich weiterzuentwickeln und auf dem neuesten Stand zu "
                     u8"halten. Vielen Dank für Ihr Verständnis!"},
    };
    for (const Text &t : texts)
        EXPECT_EQ(Child<QLabel>(window, t.name)->text(), Utf8(t.text)) << t.name;
    EXPECT_EQ(Child<QLabel>(window, "Label15")->toolTip(),
              QStringLiteral("Mail an KTF-Team (support@ktf-projekt.example)"));
    EXPECT_EQ(Child<QLabel>(window, "Picture1")->toolTip(),
              QStringLiteral("Hier klicken, um zu spenden."));
    EXPECT_FALSE(Child<QLabel>(window, "Image1")->pixmap().isNull());
    // Only checked for being non-empty.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Child<QLabel>(window, qPrintable(QStringLiteral("Label5_%1").arg(i)))->text().isEmpty());

    QTest::keyClick(window, Qt::Key_Escape);
    // The window deletes itself once closed; after the deferred deletions the QPointer must be
    // null.
    DestroyClosedWindows();
    EXPECT_TRUE(window.isNull());
}

TEST(InfoWindow, LinksOpenAndTheWindowStaysOpen)
{
    LinkRecorder links;
    auto window = std::make_unique<frmInfo>(kHome);
    // The unique_ptr owns this window, so it must not also delete itself on close.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    // Clicking at (3, 3) lands inside each label's text.
    for (const char *name : {"Label17", "Label15", "Picture1"})
        QTest::mouseClick(Child<QLabel>(window.get(), name), Qt::LeftButton, {}, QPoint(3, 3));
    // The recorder keeps the opened links in click order: the home page, a mail link and the
    // donation page.
    EXPECT_EQ(links.opened, (QList<QString>{QStringLiteral("http://127.0.0.1:41112/ktf/"),
                                           QStringLiteral("mailto:support@ktf-projekt.example"),
                                           QStringLiteral("http://127.0.0.1:41112/ktf/?s=spenden")}));
    EXPECT_TRUE(window->isVisible());
}

// Each window is centred over its owner: by inner sizes (options, about) or
// outer sizes (update, history). Offscreen windows have no frame, so both
// come to the same numbers here; the owner's left and top edges are those of
// its frame.
TEST(SecondaryWindows, AreCentredOverTheirOwner)
{
    QWidget owner;
    // The owner's frame left and top (100, 50) enter the expected position directly.
    owner.setGeometry(100, 50, 600, 700);
    owner.show();
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("KTF1112.ini")));
    ProgramSettings settings;
    std::array<qint32, 6> versions{};
    RecordingUi ui;
    FixedClock clock(QDate(2011, 10, 1));
    // PageFetcher points at a loopback address with port 1, and its callback returns false here,
    // unlike the true in the palette test.
    PageFetcher fetcher(settings, "127.0.0.1:1", clock, [] { return false; });
    DataService service(fetcher);

    const std::function<QDialog *()> windows[] = {
        [&] { return new frmOptions(store, settings, versions, ui, &owner); },
        [&] { return new frmUpdate(service, ui, &owner); },
        [&] { return new frmHistory(service, ui, &owner); },
        [&] { return new frmInfo(kHome, &owner); },
    };
    for (const auto &make : windows) {
        QPointer<QDialog> window = make();
        const QRect frame = owner.frameGeometry();
        // Example: with the owner 600 by 700 at (100, 50) and a 400 by 300 window, the expected
        // position is ((600 - 400) / 2 + 100, (700 - 300) / 2 + 50) = (200, 250).
        const QPoint expected((owner.width() - window->width()) / 2 + frame.left(),
                              (owner.height() - window->height()) / 2 + frame.top());
        // Checked before show(), so each window must already be placed when it is constructed.
        EXPECT_EQ(window->pos(), expected) << qPrintable(window->objectName());
        window->show();
        EXPECT_TRUE(window->isVisible());
        delete window;
    }
}

// Every text stands out from what it is drawn on, under the light default
// palette and under a dark desktop colour scheme (the fixed blue and red of
// the version and the link blue included).
TEST(SecondaryWindows, TextsStandOutUnderLightAndDarkPalettes)
{
    // Kept so the application palette can be restored at the end; without that, later tests would
    // run under the dark palette.
    const QPalette original = QApplication::palette();
    for (bool dark : {false, true}) {
        QApplication::setPalette(dark ? test::DarkPalette() : original);
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("KTF1112.ini")));
        store.WriteSettings({{SecProxy, "en", "1"}, {SecProxy, "Address", "proxy.lan"},
                             {SecProxy, "Port", "3128"}, {SecServer, "Host", "daten.lan"}});
        ProgramSettings settings;
        std::array<qint32, 6> versions{};
        RecordingUi ui;
        // Requests containing "s=1" get a history text. Other requests get "2.0.7" when `index` is
        // 0 and "2.0.5" otherwise, so the two update windows see different versions.
        ScriptedServer server([](const QByteArray &head, int index) {
            if (head.contains("s=1"))
                return Answer("v2.0.7 (01.09.2011)\n- Neu");
            return Answer(index == 0 ? "2.0.7" : "2.0.5");
        });
        FixedClock clock(QDate(2011, 10, 1));
        // The options window fills `settings` with the stored proxy; the requests go direct.
        const ProgramSettings direct;
        PageFetcher fetcher(direct, server.address(), clock, [] { return true; });
        DataService service(fetcher);

        const std::function<QDialog *()> windows[] = {
            [&] { return new frmOptions(store, settings, versions, ui); },
            [&] { return new frmUpdate(service, ui); }, // newer: red
            [&] { return new frmUpdate(service, ui); }, // pre-release: blue
            [&] { return new frmHistory(service, ui); },
            [&] { return new frmInfo(kHome); },
        };
        for (const auto &make : windows) {
            QPointer<QDialog> window = make();
            window->show();
            if (const auto *latest = window->findChild<QLabel *>(QStringLiteral("lblVersions_1"))) {
                EXPECT_NE(latest->text(), QStringLiteral("???"));
            }
            // Each text below the contrast threshold becomes its own failure naming the palette,
            // window, control, text and contrast.
            for (const test::IllegibleText &t : test::FindIllegibleTexts(window)) {
                ADD_FAILURE() << (dark ? "dark " : "light ") << qPrintable(window->objectName())
                              << ": " << qPrintable(t.control) << " \"" << qPrintable(t.text)
                              << "\" contrast " << t.contrast;
            }
            delete window;
        }
    }
    // Restored here even if checks above failed, since ADD_FAILURE does not end the test.
    QApplication::setPalette(original);
}
