#pragma once
#include <QByteArray>

namespace ktf {

// Hands a web or mail address to the desktop's browser or mail program without
// waiting for it. Only http, https and mailto addresses are opened, so that a
// stored text can never start a program or open a local file. Returns whether
// the address was handed on.
bool OpenLink(const QByteArray &address);
// The same for web addresses alone (http and https): a download address.
bool OpenWebLink(const QByteArray &address);

} // namespace ktf
