/*
 * Runs the HTML export window. The league list drives everything: choosing a league refills the
 * favourite-team list, preselecting the stored favourite, and refills the match-day list,
 * selecting the current day. updateGenerate enables Exportieren only while a fragment is ticked
 * and a day is selected. Exportieren builds the file content from the season, saves it through the
 * save dialog, and only then stores the chosen favourite for the league.
 */
#include "frmHTML.h"

#include "clsCommonDialog.h"
#include "core/cp1252.h"
#include "core/favourite.h"
#include "core/file_helpers.h"
#include "core/save_failure.h"
#include "core/settings.h"
#include "core/table_engine.h"
#include "core/ui_ports.h"
#include "net/server_address.h"
#include "output/html_export.h"
#include "save_html.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "ui/common/title_line.h"
#include "ui/common/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace ktf {
namespace {

template <class W>
W *make(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setFont(SansFont());
    PlaceTw(w, left, top, width, height);
    return w;
}

} // namespace

frmHTML::frmHTML(const SeasonState &season, SettingsStore &settings, const Clock &clock, UiPort &ui,
                 int mainDayIndex, QWidget *parent, DialogPlatform *dialogs)
    : QDialog(parent), m_season(season), m_settings(settings), m_clock(clock), m_ui(ui),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmHTML"));
    setFont(SansFont());
    setWindowTitle(WindowCaption(QStringLiteral("HTML-Export")));
    setFixedSize(Tw(4575), Tw(3555));

    auto *frame = make<QGroupBox>(this, "Frame1", 120, 120, 4305, 2775);
    frame->setTitle(QStringLiteral("Einstellungen"));
    // The league list is as wide as the main window's, so that the longest
    // league names fit in this system's font; the day list gives up the width.
    m_cmbDay = make<QComboBox>(frame, "cmbDay", 240, 360, 1860, 315);
    m_cmbLiga = make<QComboBox>(frame, "cmbLiga", 2205, 360, 1770, 315);
    m_chkExportTable = make<QCheckBox>(frame, "chkExportTable", 240, 960, 1815, 255);
    m_chkExportTable->setText(QStringLiteral("Tabelle exportieren"));
    m_chkExportTable->setChecked(true);
    m_chkExportDay = make<QCheckBox>(frame, "chkExportDay", 240, 1320, 1815, 255);
    m_chkExportDay->setText(QStringLiteral("Spieltag exportieren"));
    m_chkExportDay->setChecked(true);
    auto *label = make<QLabel>(frame, "Label1", 240, 1920, 2055, 255);
    label->setText(QStringLiteral("Favorisierte Mannschaft:"));
    m_cmbTeams = make<QComboBox>(frame, "cmbTeams", 240, 2160, 3735, 315);
    m_cmdGenerate = make<QPushButton>(this, "cmdGenerate", 1440, 3120, 1455, 315);
    m_cmdGenerate->setText(QStringLiteral("Exportieren"));
    m_cmdCancel = make<QPushButton>(this, "cmdCancel", 3000, 3120, 1455, 315);
    m_cmdCancel->setText(QStringLiteral("Abbrechen"));

    m_cmbDay->setAccessibleName(QStringLiteral("Spieltag"));
    m_cmbLiga->setAccessibleName(QStringLiteral("Liga"));
    m_cmbTeams->setAccessibleName(QStringLiteral("Favorisierte Mannschaft"));

    connect(m_cmbLiga, &QComboBox::currentIndexChanged, this, &frmHTML::cmbLigaClick);
    connect(m_chkExportTable, &QCheckBox::toggled, this, &frmHTML::updateGenerate);
    connect(m_chkExportDay, &QCheckBox::toggled, this, &frmHTML::updateGenerate);
    connect(m_cmbDay, &QComboBox::currentIndexChanged, this, &frmHTML::updateGenerate);
    connect(m_cmdGenerate, &QPushButton::clicked, this, &frmHTML::cmdGenerateClick);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (parent) {
        const QRect main = parent->window()->frameGeometry();
        move(main.left() + (main.width() - frameGeometry().width()) / 2,
             main.top() + (main.height() - frameGeometry().height()) / 2);
    }

    {
        // Blocking signals keeps each addItem and the index change from calling cmbLigaClick. It
        // is called once explicitly right after.
        const QSignalBlocker quiet(m_cmbLiga);
        for (int l = 0; l < kLeagueCount; ++l)
            m_cmbLiga->addItem(fromCp1252(LeagueName(l, false)));
        m_cmbLiga->setCurrentIndex(IsLeague(season.CurrentLeague) ? season.CurrentLeague : 0);
    }
    cmbLigaClick(m_cmbLiga->currentIndex());
    // The day the main window shows, where this league has it.
    if (mainDayIndex >= 0 && mainDayIndex < m_cmbDay->count())
        m_cmbDay->setCurrentIndex(mainDayIndex);
    updateGenerate();
}

QString frmHTML::RemoveDoubledExtension(QString name)
{
    // "liga.html.html" becomes "liga.html" and "liga.txt.txt" becomes "liga.txt". Any other
    // ending, including a mixed-case one, is returned unchanged.
    if (name.endsWith(QLatin1String(".html.html")))
        name.chop(5);
    else if (name.endsWith(QLatin1String(".txt.txt")) || name.endsWith(QLatin1String(".htm.htm")))
        name.chop(4);
    return name;
}

void frmHTML::cmbLigaClick(int league)
{
    if (!IsLeague(league))
        return;
    m_cmbTeams->clear();
    // The item data is the team's table slot, and -1 for none. Rows with an empty team name are
    // skipped, so a list position can differ from the slot.
    m_cmbTeams->addItem(QStringLiteral("< Keine >"), -1);
    for (int s = 0; s < kTeamSlots; ++s) {
        const TableRow &row = *m_season.MainTable.row(league, s);
        if (!row.Team.isEmpty())
            m_cmbTeams->addItem(fromCp1252(row.Team), s);
    }
    m_cmbTeams->setCurrentIndex(
        PreselectedFavourite(ReadFavourite(m_settings, league), m_cmbTeams->count() - 1) + 1);

    m_cmbDay->clear();
    for (int i = 1; i <= ListedMatchDays(m_season.Grid, league); ++i)
        m_cmbDay->addItem(QString::number(i) + QStringLiteral(". Spieltag"));
    // CurrentMatchDay is 1-based while the list is 0-based. Refilling the list selects its first
    // entry, which stays selected when the current day lies past the list's end.
    const int current = CurrentMatchDay(m_season.Grid, league, false, m_clock) - 1;
    if (current < m_cmbDay->count())
        m_cmbDay->setCurrentIndex(current);
}

void frmHTML::updateGenerate()
{
    // Without a match day (a league without data) there is nothing to export.
    m_cmdGenerate->setEnabled((m_chkExportTable->isChecked() || m_chkExportDay->isChecked()) &&
                              m_cmbDay->currentIndex() >= 0);
}

void frmHTML::cmdGenerateClick()
{
    const int league = m_cmbLiga->currentIndex();
    const int dayIndex = m_cmbDay->currentIndex();
    // The list position without the "< Keine >" entry, -1 for none, is what gets stored. The slot
    // in the item data is what goes into the export.
    const int position = m_cmbTeams->currentIndex() - 1;
    const int favourite = m_cmbTeams->currentData().toInt();
    const QByteArray text = HtmlExport(m_season, m_clock, SiteUrl(m_settings))
                                .FileContent(league, dayIndex, favourite,
                                             m_chkExportTable->isChecked(),
                                             m_chkExportDay->isChecked());

    // A cancelled or failed save keeps the window open and the favourite unstored.
    if (!SaveHtmlFile(text, m_ui, m_dialogs))
        return;
    // A failure to store the favourite only shows a message. The export has already been written,
    // so the window still closes as accepted.
    if (!WriteFavourite(m_settings, league, position))
        ShowSaveFailure(m_ui);
    accept();
}

} // namespace ktf
