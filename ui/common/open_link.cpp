/*
 * Opens an address with the desktop's handler after decoding it from Windows-1252, trimming it and
 * parsing it strictly; only http and https pass, and mailto too when allowed.
 */
#include "open_link.h"

#include "core/cp1252.h"

#include <QDesktopServices>
#include <QUrl>

namespace ktf {

namespace {

bool openIf(const QByteArray &address, bool mailAllowed)
{
    // StrictMode makes a malformed address invalid instead of repairing it, so it is refused
    // below.
    const QUrl url(fromCp1252(address).trimmed(), QUrl::StrictMode);
    // Lowercased, so "HTTP" passes like "http".
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    const bool mail = mailAllowed && scheme == QLatin1String("mailto");
    if (!url.isValid() || !(web || mail))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace

bool OpenLink(const QByteArray &address) { return openIf(address, true); }

bool OpenWebLink(const QByteArray &address) { return openIf(address, false); }

} // namespace ktf
