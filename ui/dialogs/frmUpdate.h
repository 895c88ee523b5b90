#pragma once
// The update window: the program's own version against the newest one the
// version service reports, which of the two is newer, a button that opens
// the download address in the browser and one that opens the history.
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace ktf {

class DataService;
class UiPort;

class frmUpdate : public QDialog {
    Q_OBJECT
public:
    // Asks the data service for the newest version at once. `ui` shows the
    // connection message of the download button and of the history.
    frmUpdate(DataService &service, UiPort &ui, QWidget *owner = nullptr);

    static constexpr int kInnerWidth = 5400;
    static constexpr int kInnerHeight = 2580;

private:
    void compareVersions();
    void cmdDownloadClick();
    void cmdShowHistoryClick();

    DataService &m_service;
    UiPort &m_ui;
    std::array<QLabel *, 2> m_lblVersions{};
    std::array<QLabel *, 4> m_label2{};
    QPushButton *m_cmdDownload = nullptr;
    QPushButton *m_cmdClose = nullptr;
};

} // namespace ktf
