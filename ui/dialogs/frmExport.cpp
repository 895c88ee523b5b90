/*
 * Runs the data file window. Its field and browse button at index 1 export, and those at index 0
 * import. Every edit of a field re-runs txtFileChange, which enables the matching button and shows
 * or hides the "does not exist" hint. The browse buttons open a fresh clsCommonDialog starting
 * from the shared last folder and write the chosen name into the field, which in turn triggers
 * txtFileChange. The export and import buttons hand the field's text to the core services in
 * ExportWindowServices.
 */
#include "frmExport.h"

#include "clsCommonDialog.h"
#include "core/data_transfer.h"
#include "core/file_helpers.h"
#include "core/ui_ports.h"
#include "ui/common/EnterPressesButton.h"
#include "ui/common/KeepFocus.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "ui/common/title_line.h"
#include "ui/common/twips.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <type_traits>

namespace ktf {
namespace {

// Only buttons and labels take `text` here. Group boxes get their title and line edits their text
// from the caller.
template <class W>
W *make(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
        int height)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setFont(SansFont());
    if constexpr (std::is_same_v<W, QPushButton> || std::is_same_v<W, QLabel>)
        w->setText(text);
    PlaceTw(w, left, top, width, height);
    return w;
}

} // namespace

frmExport::frmExport(const ExportWindowServices &services, QWidget *parent)
    : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmExport"));
    setFont(SansFont());
    setWindowTitle(WindowCaption(QStringLiteral("Datei Im-/Export")));
    setFixedSize(Tw(5040), Tw(3120));

    auto *exportFrame = make<QGroupBox>(this, "fraExport", QString(), 120, 120, 4800, 1155);
    exportFrame->setTitle(QStringLiteral("Dateiexport"));
    m_txtFile[1] = make<QLineEdit>(exportFrame, "txtFile_1", QString(), 240, 360, 3855, 315);
    m_cmdBrowseForFile[1] =
        make<QPushButton>(exportFrame, "cmdBrowseForFile_1", QStringLiteral("..."), 4200, 360, 435, 315);
    m_cmdExportFile = make<QPushButton>(exportFrame, "cmdExportFile",
                                        QStringLiteral("In Datei exportieren"), 2460, 750, 2175, 315);

    auto *importFrame = make<QGroupBox>(this, "fraImport", QString(), 120, 1395, 4800, 1155);
    importFrame->setTitle(QStringLiteral("Dateiimport"));
    m_txtFile[0] = make<QLineEdit>(importFrame, "txtFile_0", QString(), 240, 360, 3855, 315);
    m_cmdBrowseForFile[0] =
        make<QPushButton>(importFrame, "cmdBrowseForFile_0", QStringLiteral("..."), 4200, 360, 435, 315);
    m_txtFile[1]->setAccessibleName(QStringLiteral("Exportdatei"));
    m_txtFile[0]->setAccessibleName(QStringLiteral("Importdatei"));
    m_cmdBrowseForFile[1]->setAccessibleName(QString::fromUtf8("Exportdatei wählen"));
    m_cmdBrowseForFile[0]->setAccessibleName(QString::fromUtf8("Importdatei wählen"));
    m_lblFileExists = make<QLabel>(importFrame, "lblFileExists",
                                   QStringLiteral("Datei existiert nicht"), 240, 780, 2100, 255);
    SetColours(m_lblFileExists, QColor(), QColor(192, 0, 0));
    m_cmdImportFile = make<QPushButton>(importFrame, "cmdImportFile",
                                        QStringLiteral("Von Datei importieren"), 2460, 750, 2175, 315);

    m_cmdClose = make<QPushButton>(this, "cmdClose", QString::fromUtf8("Schließen"), 3480, 2670,
                                   1440, 315);

    for (int i = 0; i < 2; ++i) {
        connect(m_cmdBrowseForFile[i], &QPushButton::clicked, this, [this, i] { cmdBrowseForFileClick(i); });
        connect(m_txtFile[i], &QLineEdit::textChanged, this, [this, i] { txtFileChange(i); });
        // Run once per field after connecting, so both action buttons start out disabled for the
        // empty fields.
        txtFileChange(i);
    }
    connect(m_cmdExportFile, &QPushButton::clicked, this, &frmExport::cmdExportFileClick);
    connect(m_cmdImportFile, &QPushButton::clicked, this, &frmExport::cmdImportFileClick);
    // Esc closes the window as well (QDialog's own key handling).
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // With auto-default off, no button grabs Enter as the dialog default, and Enter goes to
    // whichever button has focus.
    for (QPushButton *b : {m_cmdExportFile, m_cmdImportFile, m_cmdClose, m_cmdBrowseForFile[0],
                           m_cmdBrowseForFile[1]})
        b->setAutoDefault(false);

    EnterPressesFocusedButton(this);

    // Centred on the parent's top-level window; without a parent the window manager places it.
    if (parent) {
        const QRect main = parent->window()->geometry();
        move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 2);
    }
}

void frmExport::cmdBrowseForFileClick(int index)
{
    clsCommonDialog dialog(m_services.dialogs);
    dialog.Filter = QStringLiteral("KTF-Daten Datei (*.ktf)|*.ktf|Alle Dateien (*.*)|*.*");
    // A cancel returns normally. A fresh dialog starts with an empty Filename, so a cancelled open
    // or save both leave it empty and the field unchanged.
    dialog.CancelError = false;
    // A name chosen with the "*.ktf" filter must be seen by it afterwards.
    dialog.AppendFilterExtension = true;
    // Not the program's own folder: installed, nobody may write there.
    QString folder = m_services.lastFolder ? *m_services.lastFolder : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    try {
        if (index == 1)
            dialog.ShowSave(folder);
        else
            dialog.ShowOpen(folder);
    } catch (const CommonDialogError &error) {
        m_services.ui.ShowMessage(MessageIcon::Exclamation, DialogErrorMessage(error));
        return;
    }
    if (dialog.Filename.isEmpty())
        return;
    // setText emits textChanged, so the buttons and the hint update at once.
    m_txtFile[index]->setText(dialog.Filename);
    if (m_services.lastFolder)
        *m_services.lastFolder = QFileInfo(dialog.Filename).absolutePath();
}

void frmExport::txtFileChange(int index)
{
    const QString text = m_txtFile[index]->text();
    if (index == 0) {
        // Only a regular file: a FIFO or a device could hang the import.
        const bool exists = IsPlainFile(text);
        // The hint stays hidden for an empty field, so only a typed name that is missing is
        // flagged.
        m_lblFileExists->setVisible(!text.isEmpty() && !exists);
        m_cmdImportFile->setEnabled(exists);
    } else {
        // Either separator counts here, though only "/" separates folders.
        m_cmdExportFile->setEnabled((text.contains(u'\\') || text.contains(u'/')) && text.size() > 3);
    }
}

void frmExport::cmdExportFileClick()
{
    ExportWithFolderQuestion(m_txtFile[1]->text(), m_services.settings, m_services.ui,
                             m_services.questions);
}

void frmExport::cmdImportFileClick()
{
    // The guard lives for the whole import, so focus is restored after the messages and redraw the
    // import triggers.
    const KeepFocus keep; // the messages and the main window's redraw may move it
    m_services.import.ImportData(m_txtFile[0]->text(), m_services.status, m_services.redraw);
}

} // namespace ktf
