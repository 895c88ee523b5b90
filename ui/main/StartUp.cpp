#include "StartUp.h"

#include "frmMain.h"
#include "core/client_id.h"
#include "core/league_model.h"
#include "core/program_settings.h"
#include "core/save_failure.h"
#include "core/season_store.h"
#include "core/server_replies.h"
#include "core/settings.h"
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
    // Until the first table is shown no download of the user's can start,
    // and closing the window ends the start with the program.
    window.SetStarting(true);
    QObject::connect(&window, &frmMain::StartAbandoned, &window, [this] {
        if (m_s.abandon)
            m_s.abandon();
    });

    // The window comes before any request: a server that stalls keeps the
    // news line waiting, never the window.
    window.show();
    m_s.ui.ProcessPendingEvents();
    // Said once; the store keeps this run's values in memory without a word.
    if (m_s.settings.NotAFile())
        m_s.ui.ShowMessage(MessageIcon::Exclamation, SettingsNotAFileText(m_s.settings.path()));
    QApplication::setOverrideCursor(Qt::WaitCursor);

    m_s.season.CurrentLeague = qint16(StartLeague(m_s.settings, kFirstLeague));
    InitPositionColours(m_s.season.Colours);

    const bool updates = m_s.program.AutoUpdate && !m_startOffline;
    if (updates && !closed())
        fetchNewsLine();
    if (updates && !closed())
        checkVersion();
    if (m_s.program.AutoDownload && !m_startOffline && !closed())
        downloadAll();
    if (closed())
        return finish();
    loadAll();

    window.SelectLeagueItem(m_s.season.CurrentLeague);
    // "Fertig" before the league is shown, so that a league without data
    // keeps the status text that says so.
    window.StatusBar().SetText(QStringLiteral("Fertig"));
    qint16 league = m_s.season.CurrentLeague;
    window.UpdateData(league);
    finish();
}

bool StartUp::closed() const { return m_window->ClosedDuringStart(); }

void StartUp::finish()
{
    m_window->SetStarting(false);
    QApplication::restoreOverrideCursor();
}

// The start's first request. The default title stands until its answer
// comes; a server that does not answer at all makes the start offline.
void StartUp::fetchNewsLine()
{
    bool reached = false;
    const QByteArray news = m_s.network.FetchNewsLine(&reached);
    if (closed())
        return;
    m_window->SetNewsLine(news);
    m_newsUnanswered = !reached;
    m_startOffline = m_startOffline || !reached;
}

void StartUp::checkVersion()
{
    // Without an answer to the news line the version check could get none
    // either: the user hears of it as from the check itself, which is not sent.
    bool reached = false;
    const bool newer = m_newsUnanswered ? DataService::TellOfVersion(m_s.ui, NoConnectionText())
                                        : m_s.network.CheckForNewVersion(m_s.ui, &reached);
    if (!m_newsUnanswered && !reached)
        m_startOffline = true;
    // The message box comes first; the update window opens after it is closed.
    if (newer && m_s.openUpdateWindow && !closed())
        m_s.openUpdateWindow();
}

// Each league with its own data version. A server that cannot be reached or
// refuses ends the automatic download, and nothing more is asked of it at
// start; a league that merely has no usable data (its stored copy damaged
// and nothing to send) does not stop the others.
void StartUp::downloadAll()
{
    for (qint16 league = 0; league < kLeagueCount && !closed(); ++league) {
        if (m_window->DownloadLeague(league, false, m_s.season.DataVersion[league]))
            continue;
        m_failed[league] = true;
        if (m_s.store.LastDownloadResult() == SeasonFailed) {
            m_startOffline = true;
            return;
        }
    }
}

// The stored copy of every league, or a download where there is none. A
// league whose download failed in this start has already fallen back on its
// stored copy and told the user why; it is not asked again. Once the start
// is offline (or a download here finds no server), no league is asked for
// at all: one message about the connection is enough.
void StartUp::loadAll()
{
    m_window->ClearLeagueLists();
    for (qint16 league = 0; league < kLeagueCount; ++league) {
        if (!m_failed[league])
            loadLeague(league);
        m_window->AppendLeague(league);
    }
}

void StartUp::loadLeague(int league)
{
    ctrStatusProgressBar &status = m_window->StatusBar();
    if (m_startOffline)
        m_s.store.LoadStoredSeasonData(status, league);
    else if (!m_s.store.LoadSeasonData(status, league, false, 0) &&
             m_s.store.LastDownloadResult() == SeasonFailed)
        m_startOffline = true;
}

} // namespace ktf
