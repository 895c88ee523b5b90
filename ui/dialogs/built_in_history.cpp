/*
 * Builds the built-in version history as byte text by converting a fixed list of UTF-8 entries,
 * newest first, and joining them with a blank line between each pair.
 */
#include "built_in_history.h"

#include "core/cp1252.h"

namespace ktf {

QByteArray BuiltInHistory()
{
    // Each entry is one literal made of adjacent pieces, and the comma after its last piece ends
    // it, so a missing comma would merge two entries; the version line ends in CR LF inside the
    // literal, the last change line has none.
    static const char8_t *const entries[] = {
        u8"v2.0.6.1(05.08.2011)\r\n"
        u8"- Problem bei der Darstellung der Regionalliga West behoben",
        u8"v2.0.6 (14.07.2011)\r\n"
        u8"- Neue Saison 2010 / 2011",
        u8"v2.0.5 (11.05.2011)\r\n"
        u8"- Punktabzüge werden in der Tabelle angezeigt\r\n"
        u8"- Fehler beim Drucken des Spieltags behoben",
        u8"v2.0.4 (14.02.2011)\r\n"
        u8"- Statistik zeigt die noch erreichbaren Tabellenplätze",
        u8"v2.0.3 (29.11.2010)\r\n"
        u8"- Export der Tabelle und des Spieltags als HTML",
        u8"v2.0.2 (04.10.2010)\r\n"
        u8"- Proxyserver mit Benutzername und Passwort",
        u8"v2.0.1 (27.08.2010)\r\n"
        u8"- Wartezeit auf den Server einstellbar\r\n"
        u8"- Schnellerer Start",
        u8"v2.0.0 (16.07.2010)\r\n"
        u8"- Neue Oberfläche mit aufklappbarem Spieltagsmenü\r\n"
        u8"- Regionalligen Nord, West und Süd",
        u8"v1.4.2 (03.03.2010)\r\n"
        u8"- Übertragung der Daten auf einen anderen Computer per .ktf-Datei",
        u8"v1.4.1 (18.12.2009)\r\n"
        u8"- Ergebnisse lassen sich von Hand eintragen",
        u8"v1.4.0 (24.07.2009)\r\n"
        u8"- 3. Liga aufgenommen",
        u8"v1.3.1 (05.02.2009)\r\n"
        u8"- Tendenzpfeile neben den Tabellenplätzen",
        u8"v1.3.0 (25.07.2008)\r\n"
        u8"- Tabelle nach jedem beliebigen Spieltag",
        u8"v1.2.2 (11.01.2008)\r\n"
        u8"- Drucken der Tabelle",
        u8"v1.2.1 (09.10.2007)\r\n"
        u8"- Automatische Prüfung auf neue Versionen",
        u8"v1.2.0 (28.06.2006)\r\n"
        u8"- Erste öffentliche Version",
    };
    QByteArray text;
    for (const char8_t *entry : entries) {
        // The separator goes before every entry but the first, so the text neither starts nor ends
        // with a line end: entries "A" and "B" give "A\r\n\r\nB".
        if (!text.isEmpty())
            text += "\r\n\r\n";
        // Each entry is converted by cp from its UTF-8 source before it is appended, so the
        // umlauts arrive in the byte form the rest of the program uses.
        text += cp(entry);
    }
    return text;
}

} // namespace ktf
