/*
 * Draws the program's pictures with QPainter: crests, trend arrows, the featured club's badge and
 * the panel chevrons. A crest's design starts from an FNV-1a hash of the team name, taken modulo
 * the 360 pattern-and-colour-pair designs. If an earlier slot of the same league already has that
 * design, it moves on to the next free one, so crests within a league differ. Crests and the badge
 * are drawn as images, so worker threads can draw them ahead into a mutex-guarded map. ClubPicture
 * and ClubBadge take and erase a matching entry, or else draw afresh on the calling thread.
 */
#include "club_pictures.h"

#include "core/cp1252.h"
#include "core/league_model.h"
#include "fonts.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace ktf {
namespace {

// Well separated colours; a crest takes two different ones.
const std::array<QColor, 10> kCrestColours = {
    QColor(200, 30, 30),  QColor(30, 60, 170),  QColor(20, 130, 60),  QColor(240, 200, 20),
    QColor(30, 30, 30),   QColor(245, 245, 245), QColor(240, 120, 20), QColor(110, 40, 140),
    QColor(90, 170, 230), QColor(120, 20, 40),
};
constexpr int kPatterns = 4;
constexpr int kColourCount = static_cast<int>(kCrestColours.size());
// There are 10 field colours, 9 other colours for the second, and 4 patterns, giving 360 designs.
constexpr int kDesigns = kColourCount * (kColourCount - 1) * kPatterns;

// FNV-1a: stable across runs and machines, unlike Qt's seeded hashes.
std::uint32_t stableHash(const QByteArray &bytes)
{
    // 2166136261 is the 32-bit FNV offset basis and 16777619 below is the FNV prime; unsigned
    // multiplication wraps modulo 2^32.
    std::uint32_t h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

struct Design {
    QColor field, second;
    int pattern;
};

// Decodes an index below kDesigns: the index modulo 4 is the pattern, and the rest splits into a
// first colour and one of the nine others. Example: 37 gives pattern 1 and pair 9, hence first 1
// and second 0, which stays 0 because it is below first: a blue field with red.
Design designOf(int index)
{
    const int pattern = index % kPatterns;
    const int pair = index / kPatterns;
    const int first = pair / (kColourCount - 1);
    int second = pair % (kColourCount - 1);
    // Skipping the first colour's own position maps the nine values 0 to 8 onto the nine other
    // colours.
    if (second >= first)
        ++second; // never the same colour twice
    return {kCrestColours[first], kCrestColours[second], pattern};
}

// The design number of each slot of a league: the name's hash, moved on to the
// next free design when an earlier slot of the league already has it.
int designIndex(int league, int slot)
{
    // Replays the assignment from slot 0 up to `slot` on every call, so the result depends only on
    // the league's default names and their order. A slot past the list gets the last listed slot's
    // index.
    const QList<Text> names = DefaultTeamList(league);
    std::array<bool, kDesigns> used{};
    int index = 0;
    for (int s = 0; s <= slot && s < names.size(); ++s) {
        index = static_cast<int>(stableHash(names[s]) % kDesigns);
        // Linear probing, wrapping round at kDesigns.
        while (used[index])
            index = (index + 1) % kDesigns;
        used[index] = true;
    }
    return index;
}

QPainterPath shieldPath(const QRectF &r)
{
    QPainterPath path;
    // The sides run straight down to 55% of the height. Two quadratic curves then meet at the
    // bottom centre, with control points at 88% of the height rounding the lower corners.
    const double midY = r.top() + r.height() * 0.55;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), midY);
    path.quadTo(r.right(), r.bottom() - r.height() * 0.12, r.center().x(), r.bottom());
    path.quadTo(r.left(), r.bottom() - r.height() * 0.12, r.left(), midY);
    path.closeSubpath();
    return path;
}

QColor textColourOn(const QColor &c)
{
    // The HSL lightness threshold is 140: light blue (90,170,230) has lightness 160 and gets
    // black, while yellow (240,200,20) has 130 and gets white.
    return c.lightness() > 140 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QPixmap blank(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// A transparent square to draw on; an image, so that any thread may draw it.
QImage blankImage(int sizePx)
{
    QImage image(sizePx, sizePx, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// Takes the capitalised first letters of up to two words that start with a letter, contain no
// digit or dot and are not abbreviations. Example: "TSV 1860 München" drops TSV (three capitals)
// and 1860. München alone supplies one letter, so its first two characters "Mü" are returned. With
// no usable word, the name's first two characters are returned.
QString ClubInitials(const QString &teamName)
{
    QString letters;
    QString single;
    for (const QString &word : teamName.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool hasDigitOrDot = std::any_of(word.begin(), word.end(), [](QChar c) {
            return c.isDigit() || c == QLatin1Char('.');
        });
        // Club-form abbreviations (FC, SV, TSV, VfL ...) and reserve marks
        // say little about which club it is.
        const bool abbreviation = word.size() <= 5 && word.size() >= 2 &&
                                  std::count_if(word.begin(), word.end(),
                                                [](QChar c) { return c.isUpper(); }) >= 2;
        // SkipEmptyParts guarantees that word[0] exists.
        if (hasDigitOrDot || abbreviation || !word[0].isLetter())
            continue;
        // The first kept word is remembered for the case where it is the only one.
        if (single.isEmpty())
            single = word;
        letters += word[0].toUpper();
        if (letters.size() == 2)
            break;
    }
    if (letters.size() == 1)
        return single.left(2);
    if (letters.isEmpty())
        return teamName.left(2);
    return letters;
}

QImage ClubPictureImage(int league, int slot, int sizePx)
{
    QImage pm = blankImage(sizePx);
    // value() gives an empty name for a slot past the list, and an empty name yields the blank
    // picture.
    const Text name = DefaultTeamList(league).value(slot);
    if (name.isEmpty())
        return pm;
    const Design d = designOf(designIndex(league, slot));
    const double s = sizePx;
    // The shield's box leaves an 8% margin left and right and a 4% margin top and bottom.
    const QRectF box(s * 0.08, s * 0.04, s * 0.84, s * 0.92);
    const QPainterPath shield = shieldPath(box);

    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shield, d.field);
    p.save();
    // The clip keeps the pattern's rectangles inside the curved outline; restore() drops it before
    // the outline is stroked.
    p.setClipPath(shield);
    switch (d.pattern) {
    case 0: // a band across the top
        p.fillRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.3), d.second);
        break;
    case 1: // the left half
        p.fillRect(QRectF(box.left(), box.top(), box.width() / 2, box.height()), d.second);
        break;
    case 2: // a diagonal corner
        p.fillPath([&] {
            QPainterPath corner;
            corner.moveTo(box.topLeft());
            corner.lineTo(box.right(), box.top());
            corner.lineTo(box.left(), box.bottom());
            corner.closeSubpath();
            return corner;
        }(), d.second);
        break;
    default: // two stripes down the sides
        p.fillRect(QRectF(box.left(), box.top(), box.width() * 0.22, box.height()), d.second);
        p.fillRect(QRectF(box.right() - box.width() * 0.22, box.top(), box.width() * 0.22,
                          box.height()),
                   d.second);
        break;
    }
    p.restore();
    // The outline width grows with the size and is at least 1 px, which is exactly 1 px at 20 px.
    p.setPen(QPen(QColor(40, 40, 40), qMax(1.0, s / 20)));
    p.drawPath(shield);

    // The initials on a small plate of the field colour, so that they stay
    // legible over any pattern.
    const QString initials = ClubInitials(fromCp1252(name));
    // Bold sans at 42% of the size and at least 6 px: 8 px for the 20 px crest.
    QFont font = SansFont(qMax(6, qRound(s * 0.42)), true);
    p.setFont(font);
    const QRectF textBox(box.left(), box.top() + box.height() * 0.3, box.width(),
                         box.height() * 0.45);
    // The plate is the text's bounding box widened by 4% on each side and cut to the shield's box,
    // so it never passes the box.
    const QRectF plate = p.boundingRect(textBox, Qt::AlignCenter, initials)
                             .adjusted(-s * 0.04, 0, s * 0.04, 0)
                             .intersected(box);
    p.setPen(Qt::NoPen);
    p.setBrush(d.field);
    p.drawRoundedRect(plate, s * 0.08, s * 0.08);
    p.setPen(textColourOn(d.field));
    p.drawText(textBox, Qt::AlignCenter, initials);
    return pm;
}

namespace {

// Pictures drawn ahead, until they are taken: crests by league and slot, the
// badge as league -1 with its size.
std::mutex aheadLock;
std::map<std::pair<int, int>, QImage> drawnAhead;

void putAhead(std::pair<int, int> key, QImage picture)
{
    const std::lock_guard<std::mutex> hold(aheadLock);
    // A later draw replaces an entry that has not been taken yet.
    drawnAhead.insert_or_assign(key, std::move(picture));
}

// The picture drawn ahead as a pixmap, or a null one.
QPixmap takeAhead(std::pair<int, int> key)
{
    const std::lock_guard<std::mutex> hold(aheadLock);
    const auto it = drawnAhead.find(key);
    if (it == drawnAhead.end())
        return {};
    // The image becomes a pixmap on the taking thread and the entry is erased, so each picture
    // drawn ahead serves one call.
    const QPixmap picture = QPixmap::fromImage(std::move(it->second));
    drawnAhead.erase(it);
    return picture;
}

} // namespace

void DrawClubPicturesAhead(int league)
{
    // Uses the default size, the only size ClubPicture looks up in the map.
    for (int slot = 0; slot < kTeamSlots; ++slot)
        putAhead({league, slot}, ClubPictureImage(league, slot));
}

void DrawClubBadgeAhead(int sizePx) { putAhead({-1, sizePx}, ClubBadgeImage(sizePx)); }

QPixmap ClubPicture(int league, int slot, int sizePx)
{
    // Crests drawn ahead are keyed without a size, so only kCrestSize may take one.
    if (sizePx == kCrestSize)
        if (QPixmap crest = takeAhead({league, slot}); !crest.isNull())
            return crest;
    return QPixmap::fromImage(ClubPictureImage(league, slot, sizePx));
}

QPixmap TrendPicture(Trend trend)
{
    // Half-pixel coordinates keep each triangle and its 1 px outline inside the 10 px square.
    QPixmap pm = blank(10, 10);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF shape;
    QColor colour;
    switch (trend) {
    case Trend::Up:
        shape << QPointF(5, 0.5) << QPointF(9.5, 8.5) << QPointF(0.5, 8.5);
        colour = QColor(0, 160, 0);
        break;
    case Trend::Down:
        shape << QPointF(0.5, 1.5) << QPointF(9.5, 1.5) << QPointF(5, 9.5);
        colour = QColor(210, 0, 0);
        break;
    case Trend::Unchanged:
        shape << QPointF(1, 0.5) << QPointF(9.5, 5) << QPointF(1, 9.5);
        colour = QColor(230, 170, 0);
        break;
    }
    // darker(150) divides the fill's value by 1.5 to give the outline colour.
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawPolygon(shape);
    return pm;
}

QPixmap ClubBadge(int sizePx)
{
    if (QPixmap badge = takeAhead({-1, sizePx}); !badge.isNull())
        return badge;
    return QPixmap::fromImage(ClubBadgeImage(sizePx));
}

QImage ClubBadgeImage(int sizePx)
{
    QImage pm = blankImage(sizePx);
    const double s = sizePx;
    // The badge's box has a 10% side margin, wider than the crest's 8%.
    const QRectF box(s * 0.1, s * 0.04, s * 0.8, s * 0.92);
    const QPainterPath shield = shieldPath(box);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shield, QColor(255, 255, 255));
    p.save();
    p.setClipPath(shield);
    // The blue covers all but the top 12% of the box, leaving a white band across the top.
    p.fillRect(QRectF(box.left(), box.top() + box.height() * 0.12, box.width(),
                      box.height() * 0.88),
               QColor(42, 107, 175));
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255), qMax(1.0, s / 25)));
    p.drawPath(shield);
    p.setFont(SansFont(qRound(s * 0.3), true));
    p.drawText(QRectF(box.left(), box.top() + box.height() * 0.2, box.width(),
                      box.height() * 0.5),
               Qt::AlignCenter, QStringLiteral("EZ"));
    // A ball below the initials.
    const double r = s * 0.09;
    const QPointF ball(box.center().x(), box.top() + box.height() * 0.75);
    p.setBrush(QColor(255, 255, 255));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawEllipse(ball, r, r);
    return pm;
}

QPixmap OpenDayPicture(bool open)
{
    QPixmap pm = blank(17, 17);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(240, 240, 240));
    p.drawRoundedRect(QRectF(0.5, 0.5, 16, 16), 3, 3);
    p.setPen(QPen(QColor(42, 107, 175), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Two chevrons, at heights 6 and 10. The open picture points them up; the closed picture
    // points them down and one pixel lower.
    for (double y : {6.0, 10.0}) {
        const double dy = open ? 0 : 1;
        QPolygonF chevron;
        if (open)
            chevron << QPointF(4.5, y + 2) << QPointF(8.5, y - 2) << QPointF(12.5, y + 2);
        else
            chevron << QPointF(4.5, y - 2 + dy) << QPointF(8.5, y + 2 + dy)
                    << QPointF(12.5, y - 2 + dy);
        p.drawPolyline(chevron);
    }
    return pm;
}

} // namespace ktf
