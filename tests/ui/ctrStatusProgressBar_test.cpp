#include "ui/common/ctrStatusProgressBar.h"
#include "ui/common/twips.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

const QRgb kBar = qRgb(0, 64, 128);

// Pixels of the bar's first line that are filled.
int filledWidth(const ctrStatusProgressBar &bar)
{
    const QImage img = bar.ProgressPicture().toImage();
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += img.pixel(x, img.height() / 2) == kBar ? 1 : 0;
    return n;
}

struct BarFixture : ::testing::Test {
    BarFixture()
    {
        // Status panel 1500 twips, control 4560 x 300: the progress panel is
        // 4560 - 1500 - 60 = 3000 twips = 200 px wide.
        bar.SetStatusWidth(1500);
        bar.setGeometry(0, 0, Tw(4560), Tw(300));
        bar.show(); // a hidden window gets its resize only when shown
    }
    ctrStatusProgressBar bar;
};

} // namespace

TEST_F(BarFixture, CreatedNewWithTheDefaults)
{
    ctrStatusProgressBar fresh;
    EXPECT_EQ(fresh.Text(), QString());
    EXPECT_EQ(fresh.StatusWidth(), 1455.0f);
    EXPECT_EQ(fresh.MaxProgress(), 100);
    EXPECT_EQ(fresh.CurProgress(), 0);
}

TEST_F(BarFixture, LaysOutBothPanelsFromTheStatusWidth)
{
    const auto *status = bar.findChild<QLabel *>(QStringLiteral("lblStatus"));
    const auto *progress = bar.findChild<QLabel *>(QStringLiteral("picProgress"));
    EXPECT_EQ(status->geometry(), TwRect(60, 30, 1500, 255));
    EXPECT_EQ(progress->geometry(), TwRect(1545, 15, 3000, 270));
    EXPECT_EQ(bar.ProgressPicture().width(), 200);

    bar.SetStatusWidth(3000);
    EXPECT_EQ(progress->geometry(), TwRect(3045, 15, 1500, 270));
    EXPECT_EQ(status->width(), Tw(3000));
}

TEST_F(BarFixture, DrawsTheShareOfTheWidthAndClearsOnlyWhenItShrinks)
{
    struct Step {
        qint16 max; // -1: leave MaxProgress as it is
        qint16 cur; // -1: leave CurProgress as it is
        int filled;
    };
    const Step steps[] = {
        {100, 50, 100},  // half of 200 px
        {-1, 80, 160},   // raising draws further
        {-1, 0, 0},      // back to 0 clears and draws nothing
        {-1, 50, 100},
        {200, -1, 100},  // a new maximum alone redraws nothing
        {-1, 60, 100},   // raising under the new maximum draws over the old fill (60 px)
        {-1, 20, 20},    // smaller: cleared first, then 20 of 200
        {100, 150, 200}, // beyond the maximum fills the whole visible width
        {0, 1, 0},       // maximum 0: nothing drawn (cleared because 1 < 150)
    };
    for (const Step &s : steps) {
        if (s.max >= 0)
            bar.SetMaxProgress(s.max);
        if (s.cur >= 0)
            bar.SetCurProgress(s.cur);
        EXPECT_EQ(filledWidth(bar), s.filled) << "max " << s.max << " cur " << s.cur;
    }
}

TEST_F(BarFixture, TakesTheCoresWindows1252Texts)
{
    StatusPort &port = bar;
    port.SetText(QByteArray("Lade Daten f\xfcr Liga 3..."));
    EXPECT_EQ(bar.Text(), QString::fromUtf8("Lade Daten für Liga 3..."));
    port.SetMaxProgress(10);
    port.SetCurProgress(5);
    EXPECT_EQ(bar.CurProgress(), 5);
    EXPECT_EQ(filledWidth(bar), 100);
}

TEST_F(BarFixture, KeepsTheDrawingWhenResized)
{
    bar.SetCurProgress(50);
    bar.setGeometry(0, 0, Tw(6060), Tw(300)); // progress panel now 300 px
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(filledWidth(bar), 100);
    bar.SetCurProgress(100);
    EXPECT_EQ(filledWidth(bar), 300);
}
