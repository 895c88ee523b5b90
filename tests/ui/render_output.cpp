/*
 * Saves a picture of the HTML export window, then one of the save dialog that the export asks
 * with, and returns how many of the two could not be written.
 */
#include "render_output.h"

#include "core/clock.h"
#include "core/league_model.h"
#include "core/settings.h"
#include "core/ui_ports.h"
#include "ui/dialogs/QtDialogPlatform.h"
#include "ui/dialogs/clsCommonDialog.h"
#include "ui/dialogs/frmHTML.h"

#include <QApplication>
#include <QTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace ktf {

int RenderOutputWindows(const QString &outDir, const SeasonState &season)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("KTF1112.ini")));
    const FixedClock clock(QDate(2012, 3, 1));
    SilentUi ui;
    frmHTML window(season, settings, clock, ui, -1);
    window.show();
    QApplication::processEvents();
    int failures = 0;
    auto save = [&](QWidget *w, const char *name) {
        const QString file = outDir + QLatin1Char('/') + QLatin1String(name);
        if (w && w->grab().save(file))
            std::printf("%s\n", qPrintable(file));
        else
            ++failures;
    };
    save(&window, "frmHTML.png");

    // The save dialog the export asks with, as the system shows it.
    QtDialogPlatform platform;
    clsCommonDialog dialog(&platform);
    dialog.Filter = QStringLiteral(
        "HTML-Dateien (*.html)|*.html|Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
    // This is queued before ShowSave is called. When it fires, it grabs whatever modal widget is
    // active and closes it; if there is none, save gets null and counts one failure.
    QTimer::singleShot(0, [&] {
        QWidget *shown = QApplication::activeModalWidget();
        save(shown, "frmHTML-save-dialog.png");
        if (shown)
            shown->close();
    });
    dialog.ShowSave(dir.path());
    return failures;
}

} // namespace ktf
