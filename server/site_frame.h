#pragma once
// The frame of every page of the web site: an HTML5 document in German and
// UTF-8 with a viewport for small screens and the site's own style sheet, a
// head bar with the logo and the six leagues, the page's title and content,
// and a foot bar with the site's other pages. No script, nothing from
// another site.
#include <QByteArray>

namespace ktf {

// The address of the style sheet below "/ktf/".
inline constexpr char kSiteStyleSheetPath[] = "ktf.css";

// `title` and `content` are markup (UTF-8, already escaped); `league` 0..5
// marks that league in the head bar, -1 none.
QByteArray SiteDocument(const QByteArray &title, const QByteArray &content, int league = -1);

// The style sheet: the export's colours and fonts, tables that fit a phone.
QByteArray SiteStyleSheet();

} // namespace ktf
