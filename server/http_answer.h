#pragma once
// One answer of the data server: status, content type and body.
#include <QByteArray>

namespace ktf {

// The program's services send Windows-1252, as the program reads it; the web
// pages are UTF-8 for the browser.
inline constexpr char kPlainText[] = "text/plain; charset=windows-1252";
inline constexpr char kHtmlText[] = "text/html; charset=utf-8";
inline constexpr char kPngImage[] = "image/png";

struct HttpAnswer {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

} // namespace ktf
