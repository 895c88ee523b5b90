/*
 * Turns season text and numbers into UTF-8 markup for the site's pages. SiteText converts
 * Windows-1252 to UTF-8 after escaping. IsWebAddress decides which words SiteLink and
 * SiteTextWithLinks turn into anchors. The number helpers write German decimal commas.
 */
#include "site_markup.h"

#include "core/cp1252.h"
#include "output/html_export.h"

namespace ktf {

QByteArray SiteText(const Text &text)
{
    // The export's escaping also takes the quote, so the text may stand in
    // an attribute; the single quote is never used to delimit one here.
    return fromCp1252(HtmlExport::EscapeHtml(text)).toUtf8();
}

QByteArray SiteLiteral(const char8_t *text) { return QByteArray(reinterpret_cast<const char *>(text)); }

bool IsWebAddress(const Text &address)
{
    const Text lower = address.toLower();
    const qsizetype hostAt = lower.startsWith("http://") ? 7 : lower.startsWith("https://") ? 8 : -1;
    if (hostAt < 0 || address.size() == hostAt || address[hostAt] == '/')
        return false;
    for (char c : address) {
        if (uchar(c) <= 0x20 || uchar(c) == 0x7F)
            return false;
    }
    return true;
}

QByteArray SiteLink(const Text &address, const QByteArray &label)
{
    if (!IsWebAddress(address))
        return label;
    return "<a href=\"" + SiteText(address) + "\" rel=\"noopener noreferrer\">" + label + "</a>";
}

// The text is split at single blanks, and one blank is written back per separator. For "a  b", the
// empty word between the two blanks keeps both blanks, and a trailing blank is kept as well.
QByteArray SiteTextWithLinks(const Text &text)
{
    QByteArray out;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype end = [&] {
            const qsizetype blank = text.indexOf(' ', at);
            return blank < 0 ? text.size() : blank;
        }();
        const Text word = text.mid(at, end - at);
        out += IsWebAddress(word) ? SiteLink(word, SiteText(word)) : SiteText(word);
        if (end < text.size())
            out += ' ';
        at = end + 1;
    }
    return out;
}

QByteArray SitePercent(double share)
{
    // Zero and negative shares give an en dash. For example, 0.125 becomes "12,5" followed by a
    // no-break space and "%".
    if (share <= 0)
        return SiteLiteral(u8"–");
    return QByteArray::number(share * 100, 'f', 1).replace('.', ',') + SiteLiteral(u8"\u00A0%");
}

QByteArray SiteDecimal(double value)
{
    return QByteArray::number(value, 'f', 2).replace('.', ',');
}

QByteArray SiteHref(const QByteArray &query)
{
    // An empty query gives "/ktf/" with no question mark.
    return "/ktf/" + (query.isEmpty() ? QByteArray() : "?" + QByteArray(query).replace("&", "&amp;"));
}

} // namespace ktf
