// Pictures of Qt's own dialogs as the program shows them: a question, the
// save dialog and the print dialog without a print queue, for looking at
// their German texts and focus marks.
#include "ui/common/WidgetUiPort.h"
#include "ui/dialogs/QtDialogPlatform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace ktf {

// Runs `open`, which shows a modal dialog, and saves a picture of it before
// closing it; 0 when the picture was written.
static int saveModal(const std::function<void()> &open, const QString &file)
{
    bool ok = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            QApplication::processEvents();
            ok = modal->grab().save(file);
            modal->close();
        }
    });
    open();
    if (ok)
        std::printf("%s\n", qPrintable(file));
    return ok ? 0 : 1;
}

int RenderQtDialogs(const QString &out)
{
    WidgetUiPort ui;
    QtDialogPlatform platform;
    QTemporaryDir dir;
    FileDialogRequest save;
    save.Save = true;
    save.InitialDirectory = dir.path();
    save.NameFilters = {QStringLiteral("HTML-Dateien (*.html)")};
    return saveModal([&] { ui.AskYesNo("Der Ordner existiert nicht. Soll er angelegt werden?"); },
                     out + QStringLiteral("/QMessageBox-question.png")) +
           saveModal([&] { platform.RunFileDialog(save); }, out + QStringLiteral("/QFileDialog-save.png")) +
           saveModal([&] { platform.RunPrintDialog({}); }, out + QStringLiteral("/QPrintDialog.png"));
}

} // namespace ktf
