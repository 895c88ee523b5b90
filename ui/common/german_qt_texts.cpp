/*
 * Installs Qt's German translation catalogue in the running application at most once, and finds an
 * earlier install by the translator's object name among the application's direct children.
 */
#include "german_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ktf {

bool InstallGermanQtTexts()
{
    QCoreApplication *application = QCoreApplication::instance();
    static const QString name = QStringLiteral("ktf-qt-german");
    // A translator of this name already under the application means an earlier call succeeded, so
    // it answers true without loading again.
    if (application->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return true;
    // The catalogue is mapped, not read: loading costs a file look-up.
    auto *translator = new QTranslator(application);
    translator->setObjectName(name);
    if (!translator->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A catalogue that is not found leaves no translator behind, so a later call tries again.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace ktf
