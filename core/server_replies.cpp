/*
 * Provides the fixed byte strings of the data server exchange and sorts a season reply by them.
 * Each text is built once, as a function-local static converted by cp, and handed out by value.
 * ClassifySeasonReply compares the whole reply against these strings in a fixed order and maps it
 * to a result code plus the message to show. StripLineMarks trims what an editor or a line ending
 * adds to one line.
 */
#include "server_replies.h"

#include "cp1252.h"
#include "scramble.h"

namespace ktf {

QByteArray NoConnectionText()
{
    return QByteArrayLiteral("Verbindung konnte nicht hergestellt werden.");
}

QByteArray BlockedMarker()
{
    static const QByteArray marker = cp(u8"ZTä5PR?XLL}M2n6");
    return marker;
}

QByteArray UnchangedMarker()
{
    static const QByteArray marker = cp(u8".kw52h./pRte3j4/§");
    return marker;
}

QByteArray ConnectionMessage()
{
    static const QByteArray text =
        cp(u8"Konnte keine Verbindung zum Server herstellen.\r\n\r\n"
           u8"Bitte prüfen Sie ihre aktuellen Interneteinstellungen.\r\n"
           u8"Zu Stoßzeiten (wie z.B. bei endenden Spieltagen am Wochenende) kann es vorkommen, "
           u8"dass der Server überlastet ist und damit nicht erreichbar ist. Bitte haben Sie "
           u8"daher Verständnis.");
    return text;
}

QByteArray StripLineMarks(const QByteArray &line)
{
    // Each mark is tried raw and in FlipHighBit form. The break removes at most one of them, so a
    // line that starts with two marks keeps the second.
    static const QByteArray marks[] = {QByteArrayLiteral("\xEF\xBB\xBF"),
                                       FlipHighBit(QByteArrayLiteral("\xEF\xBB\xBF"))};
    QByteArrayView text(line);
    for (const QByteArray &mark : marks) {
        if (text.startsWith(mark)) {
            text = text.sliced(mark.size());
            break;
        }
    }
    // 0x8D is the carriage return 0x0D with its high bit flipped. Only one is chopped, so
    // "abc\r\r" becomes "abc\r".
    if (text.endsWith('\r') || text.endsWith('\x8D'))
        text.chop(1);
    // When nothing was stripped, the original array is returned without a copy. Otherwise the
    // view, which points into `line`, is copied out.
    return text.size() == line.size() ? line : text.toByteArray();
}

SeasonReply ClassifySeasonReply(const QByteArray &text)
{
    static const QByteArray blocked =
        cp(u8"Sie benutzen eine Software (wie bspw. Steganos Internet Anonym, WebWasher, "
           u8"SaferSurf, BlueCoat, u.A.), die den direkten Kontakt mit dem Datenserver "
           u8"verhindert. Um dieses problem zu umgehen, deaktivieren Sie bitte etwaige Software. "
           u8"Falls dies das Problem nicht lösen sollte oder Sie weitere Fragen diesbezüglich "
           u8"haben, wenden Sie sich hierzu bitte per Mail an das KTF-Team "
           u8"(support@ktf-projekt.example).");
    static const QByteArray unavailable =
        cp(u8"Die Seite ist zur Zeit nicht erreichbar.\r\n\r\n"
           u8"Bitte versuchen Sie es zu einem späteren Zeitpunkt.");

    // Every test compares the whole reply exactly. A reply that matches none of them, such as "3"
    // or any season text, counts as new data. "1" means the page is unavailable, while "2" and an
    // empty reply both get the connection message.
    if (text == BlockedMarker())
        return {SeasonFailed, blocked, MessageIcon::Exclamation};
    if (text == NoConnectionText())
        return {SeasonFailed, ConnectionMessage(), MessageIcon::Exclamation};
    if (text == UnchangedMarker())
        return {SeasonUnchanged, QByteArray(), MessageIcon::Exclamation};
    if (text == "1")
        return {SeasonFailed, unavailable, MessageIcon::Exclamation};
    if (text == "2" || text.isEmpty())
        return {SeasonFailed, ConnectionMessage(), MessageIcon::Exclamation};
    // The icon stays Exclamation even when there is no message to show.
    return {SeasonNewData, QByteArray(), MessageIcon::Exclamation};
}

} // namespace ktf
