/*
 * Renders the data file window twice, once empty and once with paths typed into both file boxes,
 * over a store whose data source cannot be reached. Returns the number of pictures written, which
 * is 2 when both succeed.
 */
#include "render_transfer.h"

#include "core/clock.h"
#include "core/data_transfer.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "ui/dialogs/frmExport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace ktf {

int RenderTransferWindows(const QString &outDir)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("KTF1112.ini")));
    auto state = std::make_unique<SeasonState>();
    UnreachableSource offline;
    SilentUi ui;
    SilentStatus status;
    const FixedClock clock(QDate(2012, 3, 1));
    SeasonStore store(*state, settings, offline, ui, clock);
    ProgramSettings program;
    DataImport import(settings, store, program, ui);
    // Answers no to every yes/no question the window asks.
    class NoQuestions final : public QuestionPort {
        bool AskYesNo(const QByteArray &) override { return false; }
    } questions;

    frmExport window({settings, import, status, {}, ui, questions});
    window.show();
    int written = 0;
    const auto shoot = [&](const char *name) {
        // Pending events run first, so the window is painted as it now stands.
        QApplication::processEvents();
        const QString file = outDir + QLatin1Char('/') + QLatin1String(name);
        if (window.grab().save(file)) {
            std::printf("%s\n", qPrintable(file));
            ++written;
        }
    };
    shoot("frmExport.png");
    window.txtFile(1)->setText(QStringLiteral("/home/anna/Sicherung/kicktafel.ktf"));
    window.txtFile(0)->setText(QStringLiteral("/home/anna/fehlt.ktf"));
    shoot("frmExport-typed.png");
    return written;
}

} // namespace ktf
