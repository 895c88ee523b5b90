#include "site_pages.h"

#include "season_library.h"

#include "core/cp1252.h"
#include "core/deductions.h"
#include "core/league_model.h"
#include "core/season_records.h"
#include "core/table_engine.h"
#include "core/ui_ports.h"
#include "output/html_export.h"

#include <algorithm>

namespace ktf {
namespace {

QByteArray utf8(const char8_t *text) { return QByteArray(reinterpret_cast<const char *>(text)); }

// A whole page: the title, the links to the site's pages, then `content`
// (markup, UTF-8).
QByteArray document(const QByteArray &title, const QByteArray &content)
{
    return "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
           "<title>" + title + "</title></head>\n<body style=\"font-family:Arial\">\n"
           "<p><a href=\"/ktf/\">Startseite</a> | <a href=\"/ktf/?s=report\">Fehler melden</a> | "
           "<a href=\"/ktf/?s=spenden\">Spenden</a> | <a href=\"/ktf/?s=fanclub\">Fanclub</a></p>\n"
           "<h1>" + title + "</h1>\n" + content + "</body></html>\n";
}

HttpAnswer textPage(int status, const char8_t *title, const char8_t *text)
{
    return {status, kHtmlText, document(utf8(title), "<p>" + utf8(text) + "</p>\n")};
}

} // namespace

SitePages::SitePages(SeasonLibrary &library) : m_library(library) {}

HttpAnswer SitePages::NotFound()
{
    return textPage(404, u8"Seite nicht gefunden",
                    u8"Die angeforderte Seite gibt es auf diesem Server nicht.");
}

HttpAnswer SitePages::Page(const QByteArray &selector)
{
    static const struct {
        const char *selector;
        const char8_t *title;
        const char8_t *text;
    } pages[] = {
        {"report", u8"KTF 11/12 – Fehler melden",
         u8"Fehler in den Daten oder im Programm melden Sie bitte per Mail an das KTF-Team "
         u8"(<a href=\"mailto:support@ktf-projekt.example\">support@ktf-projekt.example</a>). "
         u8"Nennen Sie dabei die Liga, den Spieltag und was Sie erwartet hätten."},
        {"spenden", u8"KTF 11/12 – Spenden",
         u8"KTF ist kostenlos. Wenn Ihnen das Programm gefällt, unterstützen Sie mit einer Spende "
         u8"seine Weiterentwicklung und den Betrieb des Datenservers. Wie das geht, erfahren Sie "
         u8"per Mail vom KTF-Team (<a href=\"mailto:spenden@ktf-projekt.example\">"
         u8"spenden@ktf-projekt.example</a>). Vielen Dank!"},
        {"fanclub", u8"KTF 11/12 – Fanclub des Diduvuvuvud EZ",
         u8"Die offizielle Webseite des Fanclubs des Diduvuvuvud EZ: Treffpunkte vor den "
         u8"Heimspielen, gemeinsame Fahrten zu den Auswärtsspielen und alles rund um den Verein."},
    };
    for (const auto &page : pages) {
        if (selector == page.selector)
            return textPage(200, page.title, page.text);
    }
    const QByteArray intro =
        utf8(u8"<p>Die aktuellen Tabellen der 1. und 2. Bundesliga, der 3. Liga und der "
             u8"Regionalligen Nord, West und Süd.</p>\n");
    return {200, kHtmlText,
            document(utf8(u8"KTF 11/12 – Die Kicktafel der Saison 2011/2012"), intro + homeContent())};
}

QByteArray SitePages::homeContent()
{
    std::array<SeasonLibrary::League, kLeagueCount> leagues;
    std::array<quint32, kLeagueCount> stamps{};
    for (int l = 0; l < kLeagueCount; ++l) {
        leagues[l] = m_library.league(l);
        stamps[l] = leagues[l].stamp;
    }
    const QDate today = m_clock.today();
    if (!m_tables.isEmpty() && stamps == m_stamps && today == m_day)
        return m_tables;

    // Each league's table as it stands at its current match day, made as the
    // program's HTML export makes it; links and pictures point at this site.
    SeasonState season;
    InitPositionColours(season.Colours);
    SilentStatus status;
    SilentUi ui;
    const HtmlExport html(season, m_clock, "/ktf/");
    QByteArray tables;
    for (int l = 0; l < kLeagueCount; ++l) {
        int days = 0;
        if (leagues[l].present) {
            ParseSeasonRecords(season.Grid, season.MainTable, leagues[l].records, l, status, ui);
            ApplyDeductions(season.MainTable, l, leagues[l].deductions);
            days = ListedMatchDays(season.Grid, l);
        }
        if (days == 0) {
            tables += "<p>" + fromCp1252(LeagueName(l, false)).toUtf8() +
                      utf8(u8": Für diese Liga liegen keine Daten vor.</p>\n");
            continue;
        }
        const int day = std::clamp<int>(CurrentMatchDay(season.Grid, l, false, m_clock), 1, days);
        tables += fromCp1252(html.ExportTableHtml(l, day - 1, -1)).toUtf8();
    }
    m_stamps = stamps;
    m_day = today;
    m_tables = tables;
    return tables;
}

} // namespace ktf
