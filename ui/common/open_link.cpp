#include "open_link.h"

#include "core/cp1252.h"

#include <QDesktopServices>
#include <QUrl>

namespace ktf {

bool OpenLink(const QByteArray &address)
{
    const QUrl url(fromCp1252(address).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
         scheme != QLatin1String("mailto")))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace ktf
