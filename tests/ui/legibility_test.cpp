// The main window under the light default palette and a dark system palette
// (CTest runs this program a second time at a device pixel ratio of 2): the
// fixed colours stay, and every text stands out from what it is drawn on.
#include "tests/ui/dark_palette.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/text_contrast.h"
#include "core/data_transfer.h"
#include "core/program_settings.h"
#include "core/season_source.h"
#include "core/season_store.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "server/data_server.h"
#include "server/request_router.h"
#include "server/season_library.h"
#include "ui/common/FocusMark.h"
#include "ui/common/WrapButton.h"
#include "ui/dialogs/frmExport.h"
#include "ui/dialogs/frmHTML.h"
#include "ui/dialogs/frmHistory.h"
#include "ui/dialogs/frmInfo.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/dialogs/frmUpdate.h"
#include "ui/main/DayMenuSlider.h"
#include "ui/stats/frmStats.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// A theme pairs the name shown in test names with a function that builds the palette the fixtures
// install.
struct Theme {
    const char *name;
    QPalette (*palette)();
};
// Returns the application palette as it is at call time; the fixtures call it before setPalette,
// so "light" reinstalls the unchanged default.
QPalette defaultPalette() { return QApplication::palette(); }
void PrintTo(const Theme &theme, std::ostream *os) { *os << theme.name; }

// Every control Tab reaches in the active `window` shows a clear mark when focused.
void expectFocusMarked(QWidget *window, const char *state)
{
    // Each failure names the control, how many pixels its focus changes by 3:1 contrast, and how
    // many a ring needs.
    FocusMark::Install();
    QApplication::setActiveWindow(window);
    for (const test::UnmarkedFocus &u : test::FindUnmarkedFocus(window))
        ADD_FAILURE() << state << ": focus on " << qPrintable(u.control) << " changes "
                      << u.markedPixels << " pixels by 3:1, a ring needs " << u.needed;
}
const Theme kThemes[] = {{"light", defaultPalette}, {"dark", test::DarkPalette}};

struct Legibility : test::MainWindowFixture, ::testing::WithParamInterface<Theme> {
    // The palette is saved before the theme's palette is set; the destructor restores it so that
    // the next test starts from the same palette.
    Legibility() : original(QApplication::palette())
    {
        QApplication::setPalette(GetParam().palette());
        season->MainTable.row(3, 11)->Deduction = 6; // shows a deduction marker
    }
    ~Legibility() override { QApplication::setPalette(original); }

    // The colour near the top left corner of a control, as drawn.
    QColor drawnAt(const char *name) const
    {
        // The whole window is grabbed on each call. Pixel positions are in device pixels, so the
        // logical point is scaled: at ratio 2, point (3,3) of a control placed at (10,20) becomes
        // (13,23)×2 = (26,46).
        const QImage image = window->grab().toImage();
        const QWidget *w = window->findChild<QWidget *>(QLatin1String(name));
        // An unknown control name yields an invalid colour, which never equals an expected colour,
        // so the test reports that control.
        if (w == nullptr)
            return QColor();
        return image.pixelColor(w->mapTo(window.get(), QPoint(3, 3)) * image.devicePixelRatio());
    }

    QPalette original;
};

TEST_P(Legibility, EveryTextStandsOutFromItsBackground)
{
    // Scans the whole window; the state string tells which step left a text illegible.
    const auto check = [this](const char *state) {
        for (const test::IllegibleText &t : test::FindIllegibleTexts(window.get()))
            ADD_FAILURE() << state << ": " << qPrintable(t.control) << " \"" << qPrintable(t.text)
                          << "\" contrast " << t.contrast;
    };
    open(3);
    check("a deduction marker");
    window->ShowLeague(4);
    check("the featured club");

    // The panel open, a typed result marks "Änderungen übernehmen".
    QApplication::setActiveWindow(window.get());
    // Opening the panel animates; ticking until it stops ensures the result boxes are fully shown
    // before typing.
    window->ToggleDayMenu();
    while (window->Slider().IsMoving())
        const_cast<DayMenuSlider &>(window->Slider()).Tick();
    QLineEdit *box = child<QLineEdit>("txtResults", 0);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("7"));
    // Asserted first, so the following check is known to cover the highlighted button rather than
    // a plain one.
    ASSERT_TRUE(window->findChild<WrapButton *>(QStringLiteral("cmdUpdateTable"))->BackColour().isValid());
    check("a result waiting to be applied");
}

TEST_P(Legibility, EveryFocusedControlIsMarked)
{
    open(3);
    expectFocusMarked(window.get(), "panel closed");
    window->ToggleDayMenu();
    while (window->Slider().IsMoving())
        const_cast<DayMenuSlider &>(window->Slider()).Tick();
    expectFocusMarked(window.get(), "panel open");
}

// The statistics window opens with its club list focused, so that the arrow
// keys step through the clubs at once.
TEST_P(Legibility, StatisticsWindowFocus)
{
    open(3); // the main window names the clubs
    frmStats stats(*season, settings, clock);
    QSignalSpy loaded(&stats, &frmStats::DataLoaded);
    stats.show();
    QApplication::setActiveWindow(&stats);
    // Focus and club list are checked only after the window reports its data loaded, waiting up to
    // 10 seconds.
    ASSERT_TRUE(loaded.wait(10000));
    auto *clubs = stats.findChild<QComboBox *>(QStringLiteral("cmbTeam"));
    ASSERT_TRUE(clubs);
    EXPECT_EQ(stats.focusWidget(), clubs);
    // At least two clubs are needed so that Down can move to index before + 1.
    ASSERT_GT(clubs->count(), 1);
    const int before = clubs->currentIndex();
    QTest::keyClick(clubs, Qt::Key_Down);
    EXPECT_EQ(clubs->currentIndex(), before + 1);
    expectFocusMarked(&stats, "statistics");
}

TEST_P(Legibility, FixedColoursStay)
{
    open(3);
    // These colours are expected to be identical under both themes; the last one comes from the
    // season's own colour table.
    const struct {
        const char *control;
        QColor colour;
    } fixed[] = {
        {"shpBackgroundTop", QColor(42, 107, 175)}, {"shpBackgroundRight", QColor(42, 107, 175)},
        {"lblTopLineBack", QColor(0, 0, 0)},        {"Label1_0", QColor(0, 0, 0)},
        {"Label1_1", QColor(255, 0, 0)},            {"Label1_2", QColor(255, 255, 0)},
        {"lblLineBack_0", QColor::fromRgb(ColourLiteralToRgb(season->Colours.colour(1, 3)))},
    };
    for (const auto &f : fixed)
        EXPECT_EQ(drawnAt(f.control), f.colour) << f.control;
}

// The secondary windows with colours of their own: the options with the proxy
// boxes switched on, the about window's links, the update window's versions.
struct DialogLegibility : ::testing::TestWithParam<Theme> {
    // The server listens on port 0, which lets the system choose a free port; the tests later read
    // it from server.port().
    DialogLegibility() : original(QApplication::palette()), clock(QDate(2011, 10, 1))
    {
        QApplication::setPalette(GetParam().palette());
        server.Listen(QHostAddress::LocalHost, 0);
    }
    ~DialogLegibility() override { QApplication::setPalette(original); }

    // The window is shown before scanning, so its texts and focus marks are checked as drawn.
    void expectLegible(QDialog *window, const char *state)
    {
        window->show();
        for (const test::IllegibleText &t : test::FindIllegibleTexts(window))
            ADD_FAILURE() << state << ": " << qPrintable(t.control) << " \"" << qPrintable(t.text)
                          << "\" contrast " << t.contrast;
        expectFocusMarked(window, state);
    }

    QPalette original;
    QTemporaryDir dir;
    SettingsStore store{dir.filePath(QStringLiteral("KTF1112.ini"))};
    ProgramSettings settings;
    std::array<qint32, 6> versions{};
    SilentUi ui;
    const FixedClock clock;
    SeasonLibrary library;
    RequestRouter router{library};
    DataServer server{router, [](const QByteArray &) {}};
};

TEST_P(DialogLegibility, EveryTextStandsOutFromItsBackground)
{
    // Proxy enabled with an address, so the options window opens with its proxy boxes switched on
    // and their colours are checked.
    store.WriteSettings({{SecProxy, "en", "1"}, {SecProxy, "Address", "proxy.example.org"}});
    frmOptions options(store, settings, versions, ui);
    expectLegible(&options, "options with a proxy");

    frmInfo info("http://127.0.0.1:41112/ktf/");
    expectLegible(&info, "about window");

    settings = ProgramSettings(); // no proxy: the options window switched it on
    PageFetcher fetcher(settings, "127.0.0.1:" + QByteArray::number(server.port()), clock);
    DataService service(fetcher);
    // For each reported latest version, the update window must show it verbatim in lblVersions_1
    // before its colours are checked.
    for (const char *latest : {"2.0.7", "2.0.6.1"}) {
        router.SetLatestVersion(latest);
        frmUpdate update(service, ui);
        ASSERT_EQ(update.findChild<QLabel *>(QStringLiteral("lblVersions_1"))->text(),
                  QLatin1String(latest));
        expectLegible(&update, latest);
    }
}

// The windows without colours of their own: their texts and focus marks.
TEST_P(DialogLegibility, ExportHistoryAndHtmlWindows)
{
    SeasonState season;
    InitPositionColours(season.Colours);
    frmHTML html(season, store, clock, ui, -1);
    expectLegible(&html, "HTML export");

    UnreachableSource offline;
    SilentStatus status;
    SeasonStore seasonStore(season, store, offline, ui, clock);
    DataImport import(store, seasonStore, settings, ui);
    class NoQuestions final : public QuestionPort {
        // Every question is answered no.
        bool AskYesNo(const QByteArray &) override { return false; }
    } questions;
    frmExport transfer({store, import, status, {}, ui, questions});
    expectLegible(&transfer, "data file window");

    PageFetcher fetcher(settings, "127.0.0.1:" + QByteArray::number(server.port()), clock);
    DataService service(fetcher);
    frmHistory history(service, ui);
    expectLegible(&history, "version history");
}

// Instances are named "light" and "dark" after the theme's name rather than by index.
INSTANTIATE_TEST_SUITE_P(Themes, DialogLegibility, ::testing::ValuesIn(kThemes),
                         [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Themes, Legibility, ::testing::ValuesIn(kThemes),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
