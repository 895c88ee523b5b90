#pragma once
// File names as bytes and as text. A name on this platform is any string of
// bytes without "/" and NUL; Qt reads them as UTF-8, which turns each byte
// that is no UTF-8 into U+FFFD and so names another file. These two
// functions turn such a byte b into the lone code unit U+DC00 + b and back,
// so that every name of the file system survives the way through a QString.
#include <QByteArray>
#include <QString>

namespace ktf {

// The name as text: UTF-8 sequences as their characters, every other byte
// as U+DC80..U+DCFF.
QString DecodeFileName(const QByteArray &bytes);
// The bytes DecodeFileName read the text from; a text without such code
// units is its UTF-8.
QByteArray EncodeFileName(const QString &name);
// The name as a message shows it, in Windows-1252: a byte that is no UTF-8
// as an escape such as "\xFF" (a "?" would hide which file is meant); a
// character the code page lacks as "?".
QByteArray FileNameText(const QString &name);

} // namespace ktf
