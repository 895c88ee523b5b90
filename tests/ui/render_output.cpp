#include "render_output.h"

#include "core/clock.h"
#include "core/league_model.h"
#include "core/settings.h"
#include "core/ui_ports.h"
#include "ui/dialogs/frmHTML.h"

#include <QApplication>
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
    const QString file = outDir + QStringLiteral("/frmHTML.png");
    if (!window.grab().save(file))
        return 1;
    std::printf("%s\n", qPrintable(file));
    return 0;
}

} // namespace ktf
