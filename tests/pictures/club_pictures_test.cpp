/*
 * Checks the generated pictures. Each club slot of each league gets its own 20 by 20 crest, and
 * free slots get a fully transparent one. A crest comes out with the same pixels whether it is
 * drawn directly, drawn ahead on another thread or drawn again. Club initials come from the
 * distinctive words of a name, and the trend arrows and the open-day marks differ from each other.
 * Under AddressSanitizer a last test checks that drawing everything over and over holds no extra
 * memory.
 */
#include "core/league_model.h"
#include "pictures/club_pictures.h"
#include "pictures/program_logo.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <cstddef>
#include <thread>

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's allocator (its header is not installed with g++).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace ktf;

namespace {

// True only when every pixel has alpha 0, so an image of zero size counts as transparent.
bool transparent(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                return false;
    return true;
}

QByteArray bytes(const QPixmap &pm)
{
    // Converting to one fixed format first makes equal pictures give equal bytes, whatever format
    // the pixmap held.
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes());
}

} // namespace

TEST(ClubPicture, EveryClubOfALeagueHasItsOwnCrestAndFreeSlotsAreBlank)
{
    for (int l = 0; l < kLeagueCount; ++l) {
        const QList<Text> names = DefaultTeamList(l);
        QSet<QByteArray> seen;
        for (int s = 0; s < kTeamSlots; ++s) {
            const QPixmap pm = ClubPicture(l, s);
            ASSERT_EQ(pm.size(), QSize(20, 20));
            // names.value gives an empty name for slots past the list as well, so those slots must
            // also be blank.
            if (names.value(s).isEmpty()) {
                EXPECT_TRUE(transparent(pm.toImage())) << l << "/" << s;
                continue;
            }
            EXPECT_FALSE(transparent(pm.toImage())) << l << "/" << s;
            // Two clubs of one league with the same pixels fail here; crests in different leagues
            // are not compared.
            EXPECT_FALSE(seen.contains(bytes(pm))) << "league " << l << " slot " << s;
            seen.insert(bytes(pm));
        }
    }
}

TEST(ClubPicture, IsTheSameOnEveryCall)
{
    EXPECT_EQ(bytes(ClubPicture(4, 7)), bytes(ClubPicture(4, 7)));
    EXPECT_NE(bytes(ClubPicture(4, 7)), bytes(ClubPicture(4, 8)));
}

TEST(ClubPicture, CrestsDrawnAheadOnAnotherThreadAreTheSameAndTakenOnce)
{
    QList<QByteArray> direct;
    for (int s = 0; s < kTeamSlots; ++s)
        direct.append(bytes(ClubPicture(4, s)));
    // Draws league 4's crests on a second thread; the calls on this thread afterwards must return
    // the same pixels as before.
    std::thread ahead([] { DrawClubPicturesAhead(4); });
    ahead.join();
    for (int s = 0; s < kTeamSlots; ++s)
        EXPECT_EQ(bytes(ClubPicture(4, s)), direct[s]) << s; // drawn ahead
    // A crest drawn ahead is taken only once, so this pass draws each crest anew, and the pixels
    // must still match.
    for (int s = 0; s < kTeamSlots; ++s)
        EXPECT_EQ(bytes(ClubPicture(4, s)), direct[s]) << s; // drawn again
    // The badge likewise.
    const QByteArray badge = bytes(ClubBadge());
    std::thread([] { DrawClubBadgeAhead(); }).join();
    EXPECT_EQ(bytes(ClubBadge()), badge);
    // Another size is always drawn for itself.
    DrawClubPicturesAhead(2);
    EXPECT_EQ(ClubPicture(2, 3, 40).size(), QSize(40, 40));
    // The default-size pixmap has the same pixels as the image from ClubPictureImage.
    EXPECT_EQ(bytes(ClubPicture(2, 3)), bytes(QPixmap::fromImage(ClubPictureImage(2, 3))));
}

TEST(ClubInitials, TakeTheDistinctiveWords)
{
    // In these cases FC, VfL, TSV, SC, 1., numbers and a trailing II are passed over; two
    // remaining words give two capitals, as in Rot-Weiss Essen split at the hyphen, and one word
    // gives its first two letters.
    const std::pair<const char *, const char *> cases[] = {
        {"Borussia Dortmund II", "BD"}, {"FC Schalke 04 II", "Sc"},
        {"1. FC Köln II", "Kö"},        {"VfL Bochum II", "Bo"},
        {"Rot-Weiss Essen", "RE"},      {"TSV 1860 München II", "Mü"},
        {"SC Verl", "Ve"},              {"Bayer Leverkusen II", "BL"},
    };
    for (const auto &[name, initials] : cases)
        EXPECT_EQ(ClubInitials(QString::fromUtf8(name)), QString::fromUtf8(initials)) << name;
}

TEST(ProgramPictures, TrendArrowsDifferAndFitTheirControls)
{
    const QPixmap up = TrendPicture(Trend::Up), same = TrendPicture(Trend::Unchanged),
                  down = TrendPicture(Trend::Down);
    EXPECT_EQ(up.size(), QSize(10, 10));
    EXPECT_NE(bytes(up), bytes(same));
    EXPECT_NE(bytes(up), bytes(down));
    EXPECT_NE(bytes(same), bytes(down));
    // The open-day picture differs between its true and false states.
    EXPECT_NE(bytes(OpenDayPicture(true)), bytes(OpenDayPicture(false)));
    EXPECT_FALSE(transparent(ClubBadge().toImage()));
}

// Fuzzing the data server ended on a leak report of about 60 KB of Qt's font
// engine after the site's pictures were drawn: the font cache of the thread,
// which the fuzz target's application object, a static, outlived. That cost
// must be a one-time one: drawing every picture again holds no more memory.
TEST(ClubPicture, DrawingAgainAndAgainHoldsNoMoreMemory)
{
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "measured with the sanitizer's allocator";
#else
    // Draws the program logo, the three arrows and every club crest, and returns the summed
    // widths, which every later round must repeat.
    const auto drawAll = [] {
        qint64 pixels = ProgramLogo(48).width();
        for (Trend t : {Trend::Up, Trend::Unchanged, Trend::Down})
            pixels += TrendPicture(t).width();
        for (int l = 0; l < kLeagueCount; ++l)
            for (int s = 0; s < kTeamSlots; ++s)
                pixels += ClubPictureImage(l, s).width();
        return pixels;
    };
    // The first round pays the one-time cost of the font caches, so measuring starts only after
    // it.
    const qint64 once = drawAll();
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    for (int round = 0; round < 10; ++round)
        EXPECT_EQ(drawAll(), once);
    const std::size_t after = __sanitizer_get_current_allocated_bytes();
    // Ten more rounds may grow the live heap by less than 64 KB.
    EXPECT_LT(after, before + 64 * 1024) << "grew by " << (after - before) << " bytes";
#endif
}
