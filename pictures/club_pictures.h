#pragma once
// The program's own pictures, drawn by code so that they are the same on every
// machine and need no image files: one crest per club, the trend arrows of
// the table, the featured club's badge and the two pictures that open and
// close the match-day panel.
#include <QImage>
#include <QPixmap>

namespace ktf {

// The crest of team slot `slot` of `league`: a shield in two colours with the
// club's initials, `sizePx` square (20 px = 300 twips). A free slot (no team
// name) gives a fully transparent picture. Within one league no two crests
// are alike.
constexpr int kCrestSize = 20;
QPixmap ClubPicture(int league, int slot, int sizePx = kCrestSize);
// The same crest as an image; unlike a pixmap it may be drawn on any thread.
QImage ClubPictureImage(int league, int slot, int sizePx = kCrestSize);
// Draws a league's crests ahead, on any thread, for ClubPicture to take: the
// league shown at start is drawn beside the building of the window.
void DrawClubPicturesAhead(int league);

// The initials a crest shows, taken from the distinctive words of the name.
QString ClubInitials(const QString &teamName);

enum class Trend { Up = 0, Unchanged = 1, Down = 2 };
// 10 px square (150 twips): green up, yellow sideways, red down.
QPixmap TrendPicture(Trend trend);

// The featured club's badge, `sizePx` square (57 px = 855 twips, the main
// window's badge); as an image it may be drawn on any thread, and one drawn
// ahead is taken by the first ClubBadge of its size.
QPixmap ClubBadge(int sizePx = 57);
QImage ClubBadgeImage(int sizePx = 57);
void DrawClubBadgeAhead(int sizePx = 57);

// The picture that opens the match-day panel (open == true: an upward
// chevron) or closes it (downward chevron), 17 px square (255 twips).
QPixmap OpenDayPicture(bool open);

} // namespace ktf
