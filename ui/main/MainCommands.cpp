/*
 * Wires the main window's command buttons and link labels, found by object name, to handlers that
 * open the other windows or web pages, and builds the table's context menu. Each dialog command
 * makes a fresh dialog, runs it modally and lets it delete itself on close. The views window is
 * not modal: it is made on demand and tracked through a QPointer, so once it is closed and deleted
 * the next request builds a new one. The services are copied at construction, and the references
 * inside them are used for as long as this object lives.
 */
#include "MainCommands.h"

#include "core/data_transfer.h"
#include "core/settings.h"
#include "TableContextMenu.h"
#include "frmMain.h"
#include "output/current_printer.h"
#include "net/server_address.h"
#include "ui/common/ctrStatusProgressBar.h"
#include "ui/common/KeepFocus.h"
#include "ui/common/LinkLabel.h"
#include "ui/common/open_link.h"
#include "ui/dialogs/frmExport.h"
#include "ui/dialogs/frmHTML.h"
#include "ui/dialogs/frmInfo.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/dialogs/frmUpdate.h"
#include "ui/stats/frmStats.h"
#include "ui/views/frmViews.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QPushButton>

namespace ktf {
namespace {

QPushButton *button(frmMain &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

MainCommands::MainCommands(frmMain &window, const MainCommandServices &services)
    : QObject(&window), m_window(window), m_services(services)
{
    // A control missing from the window is simply left unwired, without an error.
    const auto wire = [&](const char *name, auto handler) {
        if (QPushButton *b = button(window, name))
            connect(b, &QPushButton::clicked, this, handler);
    };
    wire("cmdPreferences", [this] {
        showModal(new frmOptions(m_services.settings, m_services.program,
                                 m_services.season.DataVersion, m_services.ui, &m_window));
    });
    wire("cmdInfo", [this] {
        showModal(new frmInfo(HomePageUrl(), &m_window));
    });
    wire("cmdUpdateProgram", [this] {
        showModal(new frmUpdate(m_services.network, m_services.ui, &m_window));
    });
    wire("cmdStatistics", [this] {
        showModal(new frmStats(m_services.season, m_services.settings, m_services.clock, &m_window));
    });
    wire("cmdExport", [this] { cmdExportClick(); });
    wire("cmdHTMLExport", [this] { cmdHTMLExportClick(); });
    wire("cmdReportBug", [this] { OpenLink(ReportPageUrl()); });
    const auto link = [&](const char *name, auto open) {
        if (auto *label = window.findChild<LinkLabel *>(QLatin1String(name)))
            connect(label, &LinkLabel::clicked, this, open);
    };
    link("lblInfoURL", [this] { OpenLink(HomePageUrl()); });
    link("imgTeamLogo", [this] { OpenLink(FanClubUrl()); });
    addTableMenuEntries();
}

MainCommands::~MainCommands() = default;

// One entry per view; a club's page opens on the row's club, or the
// first club where the menu was opened on no row.
void MainCommands::addTableMenuEntries()
{
    m_tableMenu = new TableContextMenu(m_window, m_services.season);
    // The club page gets a separator before it, setting it apart from the other views.
    for (int p = 0; p < frmViews::PageCount; ++p) {
        const auto page = frmViews::Page(p);
        if (page == frmViews::Club)
            m_tableMenu->AddSeparator();
        // A slot of 0 or more means the menu was opened on a row, so that club's page opens;
        // otherwise the page opens as it is.
        m_tableMenu->AddEntry(frmViews::PageName(page), [this, page](int slot) {
            frmViews &views = OpenViews();
            if (page == frmViews::Club && slot >= 0)
                views.ShowClub(slot);
            else
                views.ShowPage(page);
        });
    }
    m_tableMenu->AddSeparator();
    m_tableMenu->AddEntry(QStringLiteral("Prognose..."), [this](int) { m_window.ShowForecast(); });
        m_tableMenu->SetRowDoubleClick([this](int slot) { OpenViews().ShowClub(slot); });
}

frmViews &MainCommands::OpenViews()
{
    if (!m_views) {
        // Without a program printer, one is made on first use and kept in m_ownPrinter for all
        // later calls.
        auto printer = m_services.printer;
        if (!printer)
            printer = [this]() -> CurrentPrinter & {
                if (!m_ownPrinter)
                    m_ownPrinter = std::make_unique<CurrentPrinter>();
                return *m_ownPrinter;
            };
        m_views = new frmViews({m_services.season, m_services.settings, m_services.clock,
                                m_services.ui, printer, m_services.dialogs},
                               &m_window);
        // Once closed, the window is deleted and m_views turns null, so the next call builds it
        // anew.
        m_views->setAttribute(Qt::WA_DeleteOnClose);
        connect(&m_window, &frmMain::TableShown, m_views, &frmViews::ShowLeagueDay);
        // Starts on the current league and selected day; after that it follows each TableShown.
        m_views->ShowLeagueDay(m_services.season.CurrentLeague, selectedDay());
    }
    m_views->show();
    m_views->raise();
    m_views->activateWindow();
    return *m_views;
}

QByteArray MainCommands::HomePageUrl() const
{
    // A given server address takes precedence over the one in the settings.
    return m_services.siteAddress ? SiteUrlOf(m_services.siteAddress()) : SiteUrl(m_services.settings);
}
QByteArray MainCommands::ReportPageUrl() const { return HomePageUrl() + "?s=report"; }
QByteArray MainCommands::FanClubUrl() const { return FanClubAddress(m_services.settings, HomePageUrl()); }

int MainCommands::selectedDay() const
{
    const auto *days = m_window.findChild<QComboBox *>(QStringLiteral("cmbDays_0"));
    // The list's index is 0-based, so the first day gives 1; with no list the answer is 0.
    return days ? days->currentIndex() + 1 : 0;
}

void MainCommands::cmdExportClick()
{
    SeasonState &season = m_services.season;
    frmMain &window = m_window;
    // The callback runs after an import: it reloads the current league through the window, with a
    // KeepFocus guard over the window held for the duration. m_transferFolder is shared with every
    // export dialog of this run.
    showModal(new frmExport({m_services.settings, m_services.import, window.StatusBar(),
                      [&season, &window] {
                          const KeepFocus keep(&window);
                          qint16 league = season.CurrentLeague;
                          window.UpdateData(league);
                      },
                      m_services.ui, m_services.questions, m_services.dialogs, &m_transferFolder},
                     &m_window));
}

void MainCommands::cmdHTMLExportClick()
{
    // Passes a 0-based day: 0 for the first item, -1 when the day list is missing.
    showModal(new frmHTML(m_services.season, m_services.settings, m_services.clock, m_services.ui,
                          selectedDay() - 1, &m_window, m_services.dialogs));
}

void MainCommands::showModal(QDialog *dialog)
{
    // exec blocks until the dialog closes; the attribute then has it destroyed, so callers must
    // not use it afterwards.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

} // namespace ktf
