/*
 * Builds the main window's caption from the version and holder notice, and other captions by
 * appending it.
 */
#include "title_line.h"

#include "core/version.h"

namespace ktf {

QString TitleLine()
{
    return QStringLiteral("KTF 11/12 v") + QString::fromLatin1(ProgramVersion()) +
           QStringLiteral("  ") + QString::fromLatin1(HolderNotice());
}

QString WindowCaption(const QString &title)
{
    return title + QStringLiteral("  -  ") + TitleLine();
}

} // namespace ktf
