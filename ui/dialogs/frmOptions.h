#pragma once
// The settings window: proxy server, server time-out, data server address and
// the three start-up switches. Opening it runs the program's settings loader,
// which also writes the options back at once; "OK" stores what the window
// shows and takes it over into the program-wide settings, so that the next
// request uses it. "Abbrechen" and Esc close it without saving.
#include "core/program_settings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ktf {

class SettingsStore;
class UiPort;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // `settings` and `dataVersion` are the program-wide state the loader
    // fills; `ui` shows the message when the settings cannot be stored. The
    // window centres itself over `owner`.
    frmOptions(SettingsStore &store, ProgramSettings &settings,
               std::array<qint32, 6> &dataVersion, UiPort &ui, QWidget *owner = nullptr);

    // Stores the controls' values in one write and then takes them over into
    // the program-wide settings. False, with nothing taken over, when the
    // store could not be written.
    bool SaveOptions();

    // The options as the controls show them.
    StoredOptions ShownOptions() const;

    static constexpr int kInnerWidth = 6000;
    static constexpr int kInnerHeight = 5445;

private:
    void createControls();
    void showOptions(const StoredOptions &options);
    void chkUsingProxyClick();
    void cmdOkClick();
    // Names the first text box holding a character the code page has no
    // place for, and puts the focus there; false when every text fits.
    bool refuseUnstorableText();
    bool eventFilter(QObject *watched, QEvent *event) override;

    SettingsStore &m_store;
    ProgramSettings &m_settings;
    UiPort &m_ui;

    QCheckBox *m_chkUsingProxy = nullptr;
    QLineEdit *m_txtProxyServer = nullptr;
    QLineEdit *m_txtProxyPort = nullptr;
    QLineEdit *m_txtProxyUser = nullptr;
    QLineEdit *m_txtProxyPassword = nullptr;
    QCheckBox *m_chkAutoUpdate = nullptr;
    QCheckBox *m_chkAutoDownload = nullptr;
    QCheckBox *m_chkStartLeague = nullptr;
    bool m_startLeagueStored = false; // the option as read when the window opened
    QComboBox *m_cmbServerTimeout = nullptr;
    QLineEdit *m_txtServerHost = nullptr;
};

} // namespace ktf
