#include "StartUp.h"

#include "frmMain.h"
#include "core/client_id.h"
#include "core/league_model.h"
#include "core/program_settings.h"
#include "core/season_store.h"
#include "core/ui_ports.h"
#include "net/data_service.h"
#include "ui/common/ctrStatusProgressBar.h"

#include <QApplication>

namespace ktf {

StartUp::StartUp(const Services &services) : m_s(services)
{
    m_startOffline = !(m_s.isOnline && m_s.isOnline());
    // Captions, layout, colours, size and the panel's closed position are
    // the window's own construction.
    m_window = std::make_unique<frmMain>(m_s.season, m_s.settings, m_s.clock);
    m_window->SetSeasonStore(&m_s.store);
}

StartUp::~StartUp() = default;

void StartUp::Run()
{
    frmMain &window = *m_window;
    LoadProgramSettings(m_s.settings, m_s.program, m_s.season.DataVersion);
    EnsureClientIds(m_s.settings, m_s.program, m_s.platform);
    window.ShowWaitNotice();

    const bool updates = m_s.program.AutoUpdate && !m_startOffline;
    if (updates)
        window.SetNewsLine(m_s.network.FetchNewsLine());

    window.show();
    m_s.ui.ProcessPendingEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    m_s.season.CurrentLeague = kFirstLeague;
    InitPositionColours(m_s.season.Colours);

    if (updates)
        checkVersion();
    if (m_s.program.AutoDownload && !m_startOffline)
        downloadAll();
    loadAll();

    window.SelectLeagueItem(m_s.season.CurrentLeague);
    qint16 league = m_s.season.CurrentLeague;
    window.UpdateData(league);
    window.StatusBar().SetText(QStringLiteral("Fertig"));
    QApplication::restoreOverrideCursor();
}

void StartUp::checkVersion()
{
    // The message box comes first; the update window opens after it is closed.
    if (m_s.network.CheckForNewVersion(m_s.ui) && m_s.openUpdateWindow)
        m_s.openUpdateWindow();
}

// Each league with its own data version; the first failure ends the
// automatic download, and nothing more is asked of the server at start.
void StartUp::downloadAll()
{
    for (qint16 league = 0; league < kLeagueCount; ++league) {
        if (!m_window->DownloadLeague(league, false, m_s.season.DataVersion[league])) {
            m_startOffline = true;
            return;
        }
    }
}

// The stored copy of every league, or a download where there is none.
void StartUp::loadAll()
{
    m_window->ClearLeagueLists();
    for (qint16 league = 0; league < kLeagueCount; ++league) {
        m_s.store.LoadSeasonData(m_window->StatusBar(), league, false, 0);
        m_window->AppendLeague(league);
    }
}

} // namespace ktf
