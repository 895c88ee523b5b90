#pragma once
// The main window's commands: the buttons that open the program's other
// windows (each modal over the main window, applying its own changes), the
// table's context menu with the window of the season's views (not modal), and
// the links that open web pages. (The print buttons are the main window's own.) It finds the controls by
// name in the window and wires them; the main window itself knows nothing of
// the windows its buttons open.
#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QDialog;

namespace ktf {

class Clock;
class CurrentPrinter;
class DataImport;
class DataService;
class DialogPlatform;
class QuestionPort;
class SettingsStore;
class UiPort;
class TableContextMenu;
class frmMain;
class frmViews;
struct ProgramSettings;
struct SeasonState;

struct MainCommandServices {
    SeasonState &season;
    SettingsStore &settings;
    ProgramSettings &program;
    const Clock &clock;
    DataService &network;
    UiPort &ui;
    QuestionPort &questions;
    DataImport &import;
    DialogPlatform *dialogs = nullptr; // the system's dialogs when null
    // The program's current printer; without one the commands keep their own.
    std::function<CurrentPrinter &()> printer = {};
    // The data server whose web site the links open (host:port); the
    // configured one when empty.
    std::function<QByteArray()> siteAddress = {};
};

class MainCommands : public QObject {
    Q_OBJECT
public:
    MainCommands(frmMain &window, const MainCommandServices &services);
    ~MainCommands() override;

    // The addresses the links open: the home page, the report page and the
    // fan club's site, on the server the program is using.
    QByteArray HomePageUrl() const;
    QByteArray ReportPageUrl() const;
    QByteArray FanClubUrl() const;

    // The window of the season's views, opened (once) over the main window
    // and following its league and day.
    frmViews &OpenViews();
    TableContextMenu &TableMenu() const { return *m_tableMenu; }

private:
    // Shows a new window modally over the main window; it is destroyed when closed.
    static void showModal(QDialog *dialog);
    void cmdExportClick();
    void cmdHTMLExportClick();
    int selectedDay() const; // selected item of cmbDays(0) + 1

    void addTableMenuEntries();

    frmMain &m_window;
    MainCommandServices m_services;
    TableContextMenu *m_tableMenu = nullptr;
    QPointer<frmViews> m_views;
    std::unique_ptr<CurrentPrinter> m_ownPrinter;
    QString m_transferFolder; // where the data file's dialogs were last in this run
};

} // namespace ktf
