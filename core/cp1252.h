#pragma once
// Conversion between Unicode and the Windows-1252 code page in which every
// stored, sent and received text of the program is kept (one byte a character).
#include <QByteArray>
#include <QString>

namespace ktf {

// A character the code page cannot represent becomes '?'.
QByteArray toCp1252(QStringView text);
QString fromCp1252(QByteArrayView bytes);
// True when every character of the text has a place in the code page.
bool FitsCp1252(QStringView text);

// Convenience for literals written in UTF-8 in the sources.
inline QByteArray cp(const char8_t *utf8)
{
    return toCp1252(QString::fromUtf8(reinterpret_cast<const char *>(utf8)));
}

} // namespace ktf
