// The main window under the light default palette and a dark system palette
// (CTest runs this program a second time at a device pixel ratio of 2): the
// fixed colours stay, and every text stands out from what it is drawn on.
#include "tests/ui/dark_palette.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/text_contrast.h"
#include "ui/common/WrapButton.h"
#include "ui/main/DayMenuSlider.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

struct Theme {
    const char *name;
    QPalette (*palette)();
};
QPalette defaultPalette() { return QApplication::palette(); }
void PrintTo(const Theme &theme, std::ostream *os) { *os << theme.name; }
const Theme kThemes[] = {{"light", defaultPalette}, {"dark", test::DarkPalette}};

struct Legibility : test::MainWindowFixture, ::testing::WithParamInterface<Theme> {
    Legibility() : original(QApplication::palette())
    {
        QApplication::setPalette(GetParam().palette());
        season->MainTable.row(3, 11)->Deduction = 6; // shows a deduction marker
    }
    ~Legibility() override { QApplication::setPalette(original); }

    // The colour near the top left corner of a control, as drawn.
    QColor drawnAt(const char *name) const
    {
        const QImage image = window->grab().toImage();
        const QWidget *w = window->findChild<QWidget *>(QLatin1String(name));
        if (w == nullptr)
            return QColor();
        return image.pixelColor(w->mapTo(window.get(), QPoint(3, 3)) * image.devicePixelRatio());
    }

    QPalette original;
};

TEST_P(Legibility, EveryTextStandsOutFromItsBackground)
{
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
    window->ToggleDayMenu();
    while (window->Slider().IsMoving())
        const_cast<DayMenuSlider &>(window->Slider()).Tick();
    QLineEdit *box = child<QLineEdit>("txtResults", 0);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("7"));
    ASSERT_TRUE(window->findChild<WrapButton *>(QStringLiteral("cmdUpdateTable"))->BackColour().isValid());
    check("a result waiting to be applied");
}

TEST_P(Legibility, FixedColoursStay)
{
    open(3);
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

INSTANTIATE_TEST_SUITE_P(Themes, Legibility, ::testing::ValuesIn(kThemes),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
