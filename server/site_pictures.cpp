/*
 * Serves the pictures that exported pages point at, each as PNG bytes. Png looks the path up in
 * m_drawn and only on a miss calls draw. draw maps the fixed logo and trend arrow paths to their
 * drawings and parses crest paths into a logo number, which crestOf finds in the built-in logo
 * lists.
 */
#include "site_pictures.h"

#include "core/league_model.h"
#include "pictures/club_pictures.h"
#include "pictures/program_logo.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

namespace ktf {
namespace {

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The crest of the club with this logo number: the first league slot that
// carries it in the built-in team lists.
QImage crestOf(const QByteArray &logoId)
{
    for (int league = 0; league < kLeagueCount; ++league) {
        // Slots beyond kTeamSlots are ignored, and a slot whose default team name is empty is
        // skipped. The first league and slot with a match win.
        const QList<Text> ids = DefaultLogoIds(league).split(',');
        for (int slot = 0; slot < ids.size() && slot < kTeamSlots; ++slot) {
            if (ids[slot] == logoId && !DefaultTeamList(league).value(slot).isEmpty())
                return ClubPictureImage(league, slot);
        }
    }
    return {};
}

bool isNumber(const QByteArray &text)
{
    // Accepts one to five ASCII digits, so "-1", "" and "123456" are all rejected before any list
    // is searched.
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

QByteArray SitePictures::Png(const QByteArray &path)
{
    // A path with no picture is drawn again on every request, because empty results are not
    // stored.
    if (const auto it = m_drawn.find(path); it != m_drawn.end())
        return it->second;
    const QByteArray bytes = draw(path);
    // Only pictures that exist are kept, so the map stays as small as the set.
    if (!bytes.isEmpty())
        m_drawn.emplace(path, bytes);
    return bytes;
}

QByteArray SitePictures::draw(const QByteArray &path)
{
    if (path == "img/ktf_logo.png")
        return png(ProgramLogo(kLogoSize));
    if (path == "i/p.gif")
        return png(TrendPicture(Trend::Up).toImage());
    if (path == "i/n.gif")
        return png(TrendPicture(Trend::Unchanged).toImage());
    if (path == "i/m.gif")
        return png(TrendPicture(Trend::Down).toImage());
    const QByteArray crest = "i/t/a/";
    if (path.startsWith(crest) && path.endsWith(".gif")) {
        // For example, "i/t/a/123.gif" has 13 bytes, so mid(6, 13 - 6 - 4) gives "123".
        const QByteArray id = path.mid(crest.size(), path.size() - crest.size() - 4);
        if (isNumber(id)) {
            const QImage image = crestOf(id);
            return image.isNull() ? QByteArray() : png(image);
        }
    }
    return {};
}

} // namespace ktf
