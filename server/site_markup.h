#pragma once
// The small pieces every page of the web site is written with: texts of the
// season (Windows-1252, from files the server reads) escaped and converted to
// UTF-8, addresses that may become links, numbers and percentages in German
// form. Nothing read from a file reaches a page without passing through here.
#include "core/league_model.h"

#include <QByteArray>

namespace ktf {

// `text` (Windows-1252) escaped for an element or an attribute, as UTF-8.
QByteArray SiteText(const Text &text);
// `text` (UTF-8 source literal) as it is: for the site's own fixed texts.
QByteArray SiteLiteral(const char8_t *text);

// True for an absolute http: or https: address with a host and without
// blanks or control characters: only such an address becomes a link.
bool IsWebAddress(const Text &address);
// "<a href=...>" + `label` + "</a>" for a web address, `label` alone otherwise.
QByteArray SiteLink(const Text &address, const QByteArray &label);
// The text with every web address in it made a link (the rest escaped).
QByteArray SiteTextWithLinks(const Text &text);

// A share 0..1 as a German percentage with one decimal: "12,5 %"; "–" for 0.
QByteArray SitePercent(double share);
// A number with two decimals and a decimal comma: "61,25".
QByteArray SiteDecimal(double value);

// The address of a page of the site ("/ktf/?l=...") with its parameters
// already valid; `&` is written as "&amp;" for use inside an attribute.
QByteArray SiteHref(const QByteArray &query);

} // namespace ktf
