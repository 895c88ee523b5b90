#include "frmMain.h"

#include "CommandColumn.h"
#include "DayMenuSlider.h"
#include "DayPanel.h"
#include "OwnResultsControls.h"
#include "ResultEntry.h"
#include "TableFocus.h"
#include "TableView.h"
#include "accessible_names.h"
#include "core/cp1252.h"
#include "core/own_results_store.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "core/table_engine.h"
#include "ui/common/KeepFocus.h"
#include "ui/common/LinkLabel.h"
#include "ui/common/WrapButton.h"
#include "pictures/club_pictures.h"
#include "ui/common/control_helpers.h"
#include "ui/common/ctrStatusProgressBar.h"
#include "ui/common/fit_text.h"
#include "ui/common/german_question.h"
#include "pictures/fonts.h"
#include "pictures/program_colours.h"
#include "ui/common/open_link.h"
#include "ui/common/title_line.h"
#include "ui/common/twips.h"
#include "ui/forecast/frmForecast.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

namespace ktf {
namespace {

using namespace colours;

QLabel *bandLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    SetColours(label, QColor(), White);
    return label;
}

QWidget *band(QWidget *parent, const char *name, const QRect &where)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    SetColours(w, BandBlue, White);
    w->setGeometry(where);
    // A shape: the mouse moves over the window through it.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

} // namespace

frmMain::frmMain(SeasonState &season, SettingsStore &settings, const Clock &clock,
                 QWidget *parent)
    : QWidget(parent), m_season(season), m_settings(settings), m_clock(clock)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(TitleLine());
    setFixedSize(Tw(kInnerWidth), Tw(kInnerHeight));
    setFont(SansFont());

    // Creation order is stacking order: bands at the bottom, the panel's
    // cover strip and the status bar on top.
    createBackground();
    m_table = new TableView(this);
    m_column = std::make_unique<CommandColumn>(this);
    createBottom();

    m_cmbLiga = {m_picDays->cmbLiga(), m_column->cmbLiga};
    // The table follows the league list in the Tab order.
    QWidget::setTabOrder(m_column->cmbLiga, m_table->Focus());
    m_cmbDays = {m_picDays->cmbDays(), m_column->cmbDays};
    m_slider = new DayMenuSlider(this, *m_picDays, *m_column, m_picHideDay);
    m_results = new ResultEntry(
        *m_picDays, m_season,
        [this](qint16 league, qint16 day) { ShowTable(league, day); },
        [this](qint16 league, int dayIndex, const DayRecords &typed) {
            saveTyped(league, dayIndex, typed);
        },
        [this] { return m_downloading; });
    m_own = new OwnResultsControls(*m_picDays, [this](int home, int away) { restoreOfficial(home, away); });
    connectEvents();
    NameMainWindowControls(this);
    // The window sees every key before its controls do.
    qApp->installEventFilter(this);

    m_ctrStatusProgress->SetText(QStringLiteral("Lade Daten..."));
    HighlightRow(0);
    // The badge is the first text drawn: last, so that the controls above
    // are built while the font configuration is still being read.
    m_imgTeamLogo->setPixmap(ClubBadge(Tw(855)));

    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmMain::~frmMain() = default;

void frmMain::createBackground()
{
    band(this, "shpBackgroundTop", TwRect(0, 0, kInnerWidth, 1095));
    band(this, "shpBackgroundRight",
         TwRect(CommandColumn::kLeft - 120, 1095, kInnerWidth - CommandColumn::kLeft + 120,
                kInnerHeight - 1095));

    m_imgTeamLogo = new LinkLabel(this);
    m_imgTeamLogo->setMargin(0);
    m_imgTeamLogo->setObjectName(QStringLiteral("imgTeamLogo"));
    m_imgTeamLogo->setToolTip(QStringLiteral("Offizielle Webseite des Fanclubs des Diduvuvuvud EZ"));
    PlaceTw(m_imgTeamLogo, 120, 120, 855, 855);

    m_lblNewsLine = bandLabel(this, "lblNewsLine",
                              QStringLiteral("KTF - Die Kicktafel der Saison 2011 / 2012!"));
    m_lblNewsLine->setTextFormat(Qt::PlainText); // the server's text is never markup
    m_lblNewsLine->setFont(SansFont(12, true));
    PlaceTw(m_lblNewsLine, 1095, 825, 5550, 255);

    auto *home = new LinkLabel(QStringLiteral("KTF Homepage"), this);
    home->setObjectName(QStringLiteral("lblInfoURL"));
    SetColours(home, QColor(), White);
    QFont link = SansFont(11);
    link.setUnderline(true);
    home->setFont(link);
    home->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    home->setToolTip(QStringLiteral("Gehe zur offiziellen Seite der Kicktafel"));
    PlaceTw(home, CommandColumn::kLeft, 825, CommandColumn::kWidth, 255);
}

void frmMain::createBottom()
{
    m_picDays = new DayPanel(this);
    PlaceTw(m_picDays, 0, DayPanel::kClosedTop, kInnerWidth, DayPanel::kStripHeight);

    // The strip below the panel's top edge hides the closed panel's body.
    const int hideTop = DayPanel::kCoverTop;
    m_picHideDay = new QWidget(this);
    m_picHideDay->setObjectName(QStringLiteral("picHideDay"));
    m_picHideDay->setAutoFillBackground(true);
    PlaceTw(m_picHideDay, 0, hideTop, kInnerWidth, kInnerHeight - hideTop);

    m_ctrStatusProgress = new ctrStatusProgressBar(this);
    m_ctrStatusProgress->setObjectName(QStringLiteral("ctrStatusProgress"));
    PlaceTw(m_ctrStatusProgress, 30, hideTop + 45, kInnerWidth - 60, 285);
    m_ctrStatusProgress->SetStatusWidth(4500);
}

void frmMain::connectEvents()
{
    for (int i = 0; i < 2; ++i) {
        connect(m_cmbLiga[i], &QComboBox::currentIndexChanged, this, [this, i] { cmbLigaClick(i); });
        connect(m_cmbDays[i], &QComboBox::currentIndexChanged, this, [this, i] { cmbDaysClick(i); });
    }
    connect(m_column->cmdShowCurTable, &QPushButton::clicked, this, [this] {
        qint16 day = -1;
        ShowTable(m_season.CurrentLeague, day);
    });
    connect(m_table, &TableView::DeductionClicked, this, &frmMain::lblMinusPointsClick);
    struct Print { QPushButton *button; bool table, matchDay; };
    for (const Print &p : {Print{m_column->cmdPrintTable, true, false},
                           Print{m_picDays->cmdPrintDay(), false, true},
                           Print{m_picDays->cmdPrintTableDay(), true, true}})
        connect(p.button, &QPushButton::clicked, this, [this, p] {
            Q_EMIT PrintRequested(qint16(m_cmbDays[0]->currentIndex() + 1), m_season.CurrentLeague,
                                  p.table, p.matchDay);
        });
    connect(m_column->cmdDownloadDays, &QPushButton::clicked, this, [this] { cmdDownloadDaysClick(0); });
    connect(m_picDays->cmdDownloadDays(), &QPushButton::clicked, this,
            [this] { cmdDownloadDaysClick(1); });
}

void frmMain::ToggleDayMenu() { m_slider->ToggleDayMenu(); }

void frmMain::ApplyResults() { m_results->Apply(); }

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Keys meant for another window (a message box, an open list) are not ours.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this)
        return keyPreview(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

// Escape slides the panel; Enter clicks the focused button, or else the
// default one. A goal box handles its own Enter, so that applying runs once.
bool frmMain::keyPreview(QKeyEvent *key)
{
    if (m_own->KeyPress(key))
        return true;
    if (key->key() == Qt::Key_Escape) {
        ToggleDayMenu();
        return true;
    }
    if (key->key() == Qt::Key_F9) {
        ShowForecast();
        return true;
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    QWidget *focus = QApplication::focusWidget();
    // A goal box applies by itself, a link opens.
    if (m_results->IsGoalBox(focus) || qobject_cast<LinkLabel *>(focus))
        return false;
    auto *button = qobject_cast<QPushButton *>(focus);
    if (!button || !button->isEnabled()) {
        button = nullptr;
        for (QPushButton *b : {m_column->cmdShowCurTable, static_cast<QPushButton *>(m_picDays->cmdUpdateTable())})
            if (b->isDefault() && b->isEnabled())
                button = b;
    }
    if (button)
        button->click();
    return true;
}

// A download of the shown league; the button clicked stays disabled until it
// has ended, and no second download starts meanwhile.
void frmMain::cmdDownloadDaysClick(int)
{
    if (m_downloading)
        return;
    const KeepFocus keep; // the disabled button hands the focus on meanwhile
    blockDownloads(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DownloadLeague(m_season.CurrentLeague, true, 0);
    QApplication::restoreOverrideCursor();
    blockDownloads(m_starting);
}

void frmMain::blockDownloads(bool blocked)
{
    m_downloading = blocked;
    m_slider->SetDownloadsBlocked(blocked);
    // The panel may have moved meanwhile: its state decides which button is usable.
    m_column->cmdDownloadDays->setEnabled(!blocked && !m_slider->IsOpen());
    m_picDays->cmdDownloadDays()->setEnabled(!blocked && m_slider->IsOpen());
}

void frmMain::SetStarting(bool starting)
{
    m_starting = starting;
    blockDownloads(starting);
}

bool frmMain::DownloadLeague(qint16 league, bool reshow, qint32 version)
{
    if (!m_store)
        return false;
    m_column->lblWait->show();
    QCoreApplication::processEvents();
    const bool usable = m_store->LoadSeasonData(*m_ctrStatusProgress, league, true, version);
    // The user may have chosen another league while the download ran; the
    // downloaded one is then not drawn over it.
    if (usable && reshow && league == m_season.CurrentLeague) {
        FillMatchDayLists(league);
        qint16 day = -1;
        ShowTable(league, day);
    }
    showDone(m_season.CurrentLeague, ReadOwnResults(m_settings, m_season.CurrentLeague));
    m_column->lblWait->hide();
    return usable;
}

void frmMain::ClearLeagueLists()
{
    for (QComboBox *list : m_cmbLiga) {
        const QSignalBlocker quiet(list);
        list->clear();
    }
}

void frmMain::AppendLeague(qint16 league)
{
    for (QComboBox *list : m_cmbLiga) {
        const QSignalBlocker quiet(list);
        list->addItem(fromCp1252(LeagueName(league, false)), league);
    }
}

void frmMain::SelectLeagueItem(qint16 league)
{
    for (QComboBox *list : m_cmbLiga)
        list->setCurrentIndex(league);
}

void frmMain::SetNewsLine(const QByteArray &text)
{
    // The server's line may be of any length: smaller, then cut, never clipped.
    SetFittingText(m_lblNewsLine, SansFont(12, true), fromCp1252(text), 10);
}

void frmMain::ShowWaitNotice()
{
    m_column->lblWait->show();
    m_ctrStatusProgress->SetText(QStringLiteral("Lade Daten..."));
}

void frmMain::ShowLeague(qint16 league)
{
    if (!IsLeague(league))
        return;
    if (m_cmbLiga[0]->count() != kLeagueCount || m_cmbLiga[1]->count() != kLeagueCount) {
        ClearLeagueLists();
        for (qint16 l = 0; l < kLeagueCount; ++l)
            AppendLeague(l);
    }
    m_season.CurrentLeague = league;
    SelectLeagueItem(league);
    UpdateData(league);
}

bool frmMain::UpdateData(qint16 &league)
{
    if (!IsLeague(league))
        return true;
    reloadIfStoredElsewhere(league);
    qint16 current = -1;
    ComputeTable(m_season.MainTable, m_season.Grid, league, current, m_clock);
    FillMatchDayLists(league);
    m_table->PrepareLeague(m_season.MainTable, m_season.Colours, league);
    // ShowTable finds no day to show; the rows would keep the last league's.
    if (m_cmbDays[0]->count() == 0) {
        showEmptyLeague(league);
        return true;
    }
    qint16 day = -1;
    ShowTable(league, day);
    return true;
}

void frmMain::showEmptyLeague(qint16 league)
{
    // The main table was just computed from a grid without a played match:
    // the clubs in slot order, every figure 0.
    m_table->ShowRows(m_season.MainTable, m_season.MainTable, nullptr, m_season.Colours, league);
    m_table->SetCurDay(0);
    m_picDays->ShowFixtures(m_season.Grid, league, -1);
    m_picDays->ClearPendingMarker();
    m_column->lblWait->hide();
    m_ctrStatusProgress->SetCurProgress(0);
    m_ctrStatusProgress->SetText(fromCp1252(NoDataText(league)));
}

// Every step below guards its own failure and lets the next one run: a
// missing list item or an unreadable kick-off never stops the redraw.
void frmMain::ShowTable(qint16 league, qint16 &day)
{
    if (!IsLeague(league))
        return;
    if (day == -1)
        day = CurrentMatchDay(m_season.Grid, league, false, m_clock);

    // Both match-day lists must show the day. Selecting it raises the list's
    // event, which comes back here; only the call that finds both lists in
    // step draws, so the table is drawn once.
    for (QComboBox *list : m_cmbDays) {
        if (list->currentIndex() == day - 1)
            continue;
        if (day >= 1 && day <= list->count())
            list->setCurrentIndex(day - 1);
        return;
    }

    const OwnResults own = ReadOwnResults(m_settings, league);
    m_picDays->ShowFixtures(m_season.Grid, league, day - 1, own);

    const LeagueTable now = tableAt(league, day);
    const LeagueTable before = day > 1 ? tableAt(league, static_cast<qint16>(day - 1)) : LeagueTable();
    m_ctrStatusProgress->SetText(QStringLiteral("Zeige Daten..."));
    m_table->ShowRows(m_season.MainTable, now, day > 1 ? &before : nullptr, m_season.Colours,
                      league);

    showDone(league, own);
    m_ctrStatusProgress->SetCurProgress(0);
    m_column->lblWait->hide();
    m_table->SetCurDay(day);
    m_picDays->ClearPendingMarker();
    Q_EMIT TableShown(league, day);
}

// A fresh table of the league after `day`, with the main table's deductions:
// without them a deducted club would show its full points beside its marker.
LeagueTable frmMain::tableAt(int league, qint16 day) const
{
    return ComputeTableWithDeductions(m_season.Grid, m_season.MainTable, day, league, m_clock);
}

void frmMain::showDone(qint16 league, const OwnResults &records)
{
    const int own = ShownOwnResultCount(records, m_season.Grid, league);
    m_ctrStatusProgress->SetText(
        own == 0   ? QStringLiteral("Fertig")
        : own == 1 ? QStringLiteral("Fertig \u2013 Tabelle enthält 1 eigenes Ergebnis")
                   : QStringLiteral("Fertig \u2013 Tabelle enthält %1 eigene Ergebnisse").arg(own));
}

void frmMain::saveTyped(qint16 league, int dayIndex, const DayRecords &typed)
{
    if (!m_store) {
        for (int s = 0; s < kMatchSlots; ++s)
            *m_season.Grid.at(s, league, dayIndex) = typed[s];
        return;
    }
    OwnResultsBook(m_season, m_settings, *m_store).SaveApplied(league, dayIndex, typed);
    // The league is now the one stored, which may be newer than the one shown.
    FillMatchDayLists(league);
}

bool frmMain::reloadIfStoredElsewhere(qint16 league)
{
    // A download rewrites the league meanwhile and stores it itself.
    if (!m_store || m_downloading || !m_store->ReloadIfChanged(*m_ctrStatusProgress, league))
        return false;
    FillMatchDayLists(league);
    return true;
}

void frmMain::restoreOfficial(int homeSlot, int awaySlot)
{
    if (!m_store || m_downloading)
        return;
    const qint16 league = m_season.CurrentLeague;
    OwnResultsBook(m_season, m_settings, *m_store).Restore(league, homeSlot, awaySlot);
    const int shown = m_cmbDays[0]->currentIndex();
    FillMatchDayLists(league);
    qint16 day = shown < 0 ? qint16(-1) : qint16(shown + 1);
    ShowTable(league, day);
}

void frmMain::ShowForecast()
{
    frmForecast *w = OpenForecast(this, m_season, m_clock, m_season.CurrentLeague,
                                  m_cmbDays[0]->currentIndex() + 1);
    connect(this, &frmMain::TableShown, w, &frmForecast::SetLeagueAndDay, Qt::UniqueConnection);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Closing during the start ends the program; the start's downloads are
    // abandoned and nothing can be applied meanwhile.
    if (m_starting) {
        if (!m_closedDuringStart) {
            m_closedDuringStart = true;
            Q_EMIT StartAbandoned();
        }
        QWidget::closeEvent(event);
        return;
    }
    if (m_picDays->HasPendingMarker()) {
        const auto answer = AskGerman(QStringLiteral("Änderungen übernehmen?"),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes)
            ApplyResults();
        // Typed results that could not be applied (a download runs) keep the window open.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && m_picDays->HasPendingMarker())) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}

void frmMain::FillMatchDayLists(qint16 league)
{
    const QSignalBlocker quiet0(m_cmbDays[0]);
    const QSignalBlocker quiet1(m_cmbDays[1]);
    m_cmbDays[0]->clear();
    m_cmbDays[1]->clear();
    const int last = MatchesPerDay(league) - 1;
    QStringList withDates, plain; // each list filled in one go
    for (int n = 1; n <= kMatchDays; ++n) {
        const MatchRecord &first = m_season.Grid.get(0, league, n - 1);
        if (first.KickOff.isEmpty())
            break;
        const QString day = QString::number(n) + QStringLiteral(". Spieltag");
        withDates.append(day + QStringLiteral(" (") + fromCp1252(first.KickOff.left(8)) +
                         QStringLiteral(" bis ") +
                         fromCp1252(m_season.Grid.get(last, league, n - 1).KickOff.left(8)) +
                         QStringLiteral(")"));
        plain.append(day);
    }
    m_cmbDays[0]->addItems(withDates);
    m_cmbDays[1]->addItems(plain);
    // No day is chosen until ShowTable chooses one.
    m_cmbDays[0]->setCurrentIndex(-1);
    m_cmbDays[1]->setCurrentIndex(-1);
}

void frmMain::cmbLigaClick(int list)
{
    const int chosen = m_cmbLiga[list]->currentIndex();
    if (m_cmbLiga[0]->currentIndex() != m_cmbLiga[1]->currentIndex()) {
        m_cmbLiga[1 - list]->setCurrentIndex(chosen); // its event does the rest
        return;
    }
    bool changed = false;
    SelectLeague(static_cast<qint16>(chosen), changed);
}

void frmMain::cmbDaysClick(int list)
{
    const int index = m_cmbDays[list]->currentIndex();
    if (index < 0)
        return;
    qint16 day = static_cast<qint16>(index + 1);
    // Another program may have stored the league since it was shown.
    reloadIfStoredElsewhere(m_season.CurrentLeague);
    ShowTable(m_season.CurrentLeague, day);
}

void frmMain::SelectLeague(qint16 league, bool &result)
{
    result = false;
    if (!IsLeague(league) || league == m_season.CurrentLeague)
        return;
    m_season.CurrentLeague = league;
    result = UpdateData(league);
    m_settings.WriteSetting(SecStart, "liga", QByteArray::number(league));
    HighlightRow(0);
}

void frmMain::HighlightRow(int row)
{
    m_table->HighlightRow(row);
}

void frmMain::lblMinusPointsClick(int slot)
{
    if (const TableRow *row = m_season.MainTable.row(m_season.CurrentLeague, slot))
        OpenLink(row->DeductionLink);
}

} // namespace ktf
