#pragma once
// The HTML export window: the user picks league, match day, the fragments to
// export and a favourite club; the fragments go into a file chosen in the save
// dialog (Windows-1252, ended by CR LF). The favourite is remembered per league
// after a successful export. Modal; a fresh window for every use.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace ktf {

class Clock;
class DialogPlatform;
class SettingsStore;
class UiPort;
struct SeasonState;

class frmHTML : public QDialog {
    Q_OBJECT
public:
    // `mainDayIndex` is the index selected in the main window's match-day
    // list; `dialogs` runs the save dialog (the system's when null).
    frmHTML(const SeasonState &season, SettingsStore &settings, const Clock &clock, UiPort &ui,
            int mainDayIndex, QWidget *parent = nullptr, DialogPlatform *dialogs = nullptr);

    // Drops a doubled extension: ".html.html" loses 5 characters, ".txt.txt"
    // and ".htm.htm" lose 4 (case-sensitive).
    static QString RemoveDoubledExtension(QString name);
    void cmdGenerateClick();

private:
    void cmbLigaClick(int league);
    void updateGenerate();

    const SeasonState &m_season;
    SettingsStore &m_settings;
    const Clock &m_clock;
    UiPort &m_ui;
    DialogPlatform *m_dialogs;

    QComboBox *m_cmbDay = nullptr;
    QComboBox *m_cmbLiga = nullptr;
    QComboBox *m_cmbTeams = nullptr;
    QCheckBox *m_chkExportTable = nullptr;
    QCheckBox *m_chkExportDay = nullptr;
    QPushButton *m_cmdGenerate = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};

} // namespace ktf
