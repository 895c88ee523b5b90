#pragma once
// Text placed into HTML: the characters that HTML reads as markup become
// entities, so that a club name can never open a tag. Windows-1252 in and out.
#include <QByteArray>

namespace ktf {

QByteArray HtmlText(const QByteArray &text);

} // namespace ktf
