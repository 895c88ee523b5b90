#pragma once
// The data file window: one field exports all season data and the connection
// settings into a ".ktf" file, the other imports such a file. The logic is the
// core's; this window only takes the file names, enables its buttons and
// passes the folder question and messages on. Modal; a fresh window for every use.
#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ktf {

class DataImport;
class DialogPlatform;
class QuestionPort;
class SettingsStore;
class StatusPort;
class UiPort;

struct ExportWindowServices {
    SettingsStore &settings;
    DataImport &import;
    StatusPort &status;             // the main window's status bar
    std::function<void()> redraw;   // the main window shows the current league afresh
    UiPort &ui;                     // messages
    QuestionPort &questions;        // the folder question
    DialogPlatform *dialogs = nullptr; // the system's file dialogs when null
    // The folder the file dialogs last used in this run (empty: none yet);
    // they start there, else in the user's home. Kept by the caller.
    QString *lastFolder = nullptr;
};

class frmExport : public QDialog {
    Q_OBJECT
public:
    explicit frmExport(const ExportWindowServices &services, QWidget *parent = nullptr);

    // 0 the import field, 1 the export field.
    QLineEdit *txtFile(int index) const { return m_txtFile[index]; }

private:
    void cmdBrowseForFileClick(int index);
    void txtFileChange(int index);
    void cmdExportFileClick();
    void cmdImportFileClick();

    ExportWindowServices m_services;
    std::array<QLineEdit *, 2> m_txtFile{};
    std::array<QPushButton *, 2> m_cmdBrowseForFile{};
    QPushButton *m_cmdExportFile = nullptr;
    QPushButton *m_cmdImportFile = nullptr;
    QLabel *m_lblFileExists = nullptr;
    QPushButton *m_cmdClose = nullptr;
};

} // namespace ktf
