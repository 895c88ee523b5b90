/*
 * Builds the match-day panel's widgets in their closed state and draws the fixture list of one day
 * from a match grid. The constructor makes the strip labels, the open/close pictures and the
 * disabled league and day lists and commands. The fixture frame (text list, two goal boxes and a
 * colon per match slot) is built lazily by FixtureFrame. ShowFixtures only records the day, and
 * fillFixtures draws it once the frame exists. The apply button's back colour doubles as the
 * record of pending changes.
 */
#include "DayPanel.h"

#include "core/cp1252.h"
#include "core/german_dates.h"
#include "core/idle_clubs.h"
#include "core/table_engine.h"
#include "pictures/club_pictures.h"
#include "ui/common/LinkLabel.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "pictures/program_colours.h"
#include "ui/common/twips.h"
#include "ui/common/WideListComboBox.h"
#include "ui/common/WrapButton.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace ktf {
namespace {

using namespace colours;

// One fixture line per match slot, level with the slot's goal boxes.
constexpr int kLinePitch = 210;
// Top of the fixture text and of slot 0's goal boxes inside the frame, in twips; slot m's row lies
// kLinePitch lower per slot, e.g. slot 2 at 480 + 2*210 = 900.
constexpr int kListTop = 480;



// Every strip label gets the same spot at the panel's top left, one strip high, so only stacking
// and visibility decide which one is seen.
LinkLabel *stripLabel(QWidget *parent, const char *name, const char8_t *caption,
                      const char8_t *toolTip, const QColor &back)
{
    auto *label = new LinkLabel(Utf8(caption), parent);
    label->setObjectName(QLatin1String(name));
    label->setToolTip(Utf8(toolTip));
    label->setFont(SansFont(11, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetColours(label, back, QColor(0, 0, 0));
    PlaceTw(label, 0, 0, 1800, DayPanel::kStripHeight);
    return label;
}

} // namespace

DayPanel::DayPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picDays"));
    SetColours(this, BandBlue, White);

    // The close label lies under the open label; whichever the panel's state
    // leaves visible is the one seen in the top strip.
    m_label20 = stripLabel(this, "Label20", u8"   Schließen >>",
               u8"Hier klicken, um das Spieltag-Menü zu schließen", MarkRed);
    // Made after Label20, so as the later sibling it is drawn over it.
    m_lblDayMenu = stripLabel(this, "lblDayMenu", u8"   Spieltag-Menü >>",
               u8"Hier klicken, um das Spieltag-Menü zu öffnen", MenuGrey);
    // Covered by the open label while the panel is closed: no Tab stop then.
    m_label20->setFocusPolicy(Qt::ClickFocus);
    // Indexed like the pictures: 0 opens and is visible at start, 1 closes and starts hidden.
    const char8_t *const openTips[] = {u8"Hier klicken, um das Spieltag-Menü zu öffnen",
                                       u8"Hier klicken, um das Spieltag-Menü zu schließen"};
    for (int i = 0; i < 2; ++i) {
        auto *img = new LinkLabel(this);
        img->setObjectName(IndexedName("imgOpenDay", i));
        // Both pictures share one spot to the right of the labels; only one is shown at a time.
        img->setPixmap(OpenDayPicture(i == 0));
        img->setToolTip(Utf8(openTips[i]));
        img->setFocusPolicy(Qt::NoFocus); // the label beside it is the Tab stop
        img->setMargin(0);
        img->setVisible(i == 0);
        PlaceTw(img, 1815, 0, 255, 255);
        m_imgOpenDay[i] = img;
    }

    // Must run before any fixture frame exists, because createFixtureFrame places the frame in the
    // tab order relative to m_cmbLiga.
    createCommands();
}

DayPanel::~DayPanel() = default;

void DayPanel::resizeEvent(QResizeEvent *event)
{
    // Growing past the strip is what first exposes the frame, so a panel that stays closed never
    // builds it.
    if (height() > Tw(kStripHeight))
        FixtureFrame();
    QWidget::resizeEvent(event);
}

// Builds and fills the frame on the first call, then signals, so listeners find the boxes already
// populated with the recorded day; later calls return the same frame.
DayPanel::Fixtures &DayPanel::FixtureFrame()
{
    if (!m_frame) {
        createFixtureFrame();
        fillFixtures();
        Q_EMIT FixtureFrameMade();
    }
    return *m_frame;
}

// Unlike txtResults() this never builds the frame; before it exists nothing can be a goal box.
// Boxes sit at 2*slot + side, so slot 3's away box gives 7.
int DayPanel::GoalBoxIndex(const QObject *w) const
{
    if (!m_frame)
        return -1;
    const auto &boxes = m_frame->txtResults;
    const auto found = std::find(boxes.begin(), boxes.end(), w);
    return found == boxes.end() ? -1 : int(found - boxes.begin());
}

void DayPanel::createFixtureFrame()
{
    m_frame = std::make_unique<Fixtures>();
    Fixtures &f = *m_frame;
    f.fraDays = new QFrame(this);
    f.fraDays->setObjectName(QStringLiteral("fraDays"));
    f.fraDays->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetColours(f.fraDays, QColor(), White);
    PlaceTw(f.fraDays, 120, 345, 6735, 2790);

    f.txtDays = new QTextEdit(f.fraDays);
    f.txtDays->setObjectName(QStringLiteral("txtDays"));
    f.txtDays->setReadOnly(true);
    f.txtDays->setFrameStyle(QFrame::NoFrame);
    f.txtDays->setFont(SansFont());
    f.txtDays->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.txtDays->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.txtDays->setLineWrapMode(QTextEdit::NoWrap);
    f.txtDays->document()->setDocumentMargin(0);
    // Puts the "\t" of each fixture line at a fixed column, so team names start level after
    // weekday and kick-off.
    f.txtDays->setTabStopDistance(Tw(1650));
    SetColours(f.txtDays, White, QColor(0, 0, 0));
    PlaceTw(f.txtDays, 120, kListTop, 5775, 2150);
    f.txtDays->setAccessibleName(QStringLiteral("Spiele des Spieltags"));

    const QFont mono = MonoFont(12, true);
    for (int m = 0; m < kMatchSlots; ++m) {
        // Box row m is aligned with text line m, whose fixed height is also kLinePitch (see
        // fillFixtures).
        const int top = kListTop + kLinePitch * m;
        for (int side = 0; side < 2; ++side) {
            auto *box = new QLineEdit(f.fraDays);
            // Home boxes take even indices and away boxes odd ones, e.g. slot 3 gets 6 and 7.
            box->setObjectName(IndexedName("txtResults", 2 * m + side));
            box->setMaxLength(2);
            box->setFrame(false);
            box->setFont(mono);
            box->setTextMargins(0, 0, 0, 0);
            // Home right, away left: both numbers stand close to the ":".
            box->setAlignment((side == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            SetColours(box, White, QColor(0, 0, 0));
            // Home box spans 5940–6180, the colon 6240–6330 and the away box starts at 6360.
            PlaceTw(box, side == 0 ? 5940 : 6360, top, 240, 195);
            f.txtResults[2 * m + side] = box;
        }
        auto *colon = new QLabel(QStringLiteral(":"), f.fraDays);
        colon->setObjectName(IndexedName("Label4", m));
        colon->setFont(SansFont(11, true));
        colon->setAlignment(Qt::AlignCenter);
        SetColours(colon, QColor(), White);
        PlaceTw(colon, 6240, top, 90, 195);
        f.label4[m] = colon;
    }
    // Made while the panel opens: its controls are enabled when it is open.
    f.fraDays->setEnabled(false);
    f.fraDays->show();
    // The frame comes before the panel's commands in the tab order, as if it
    // had been made with them.
    QWidget *last = m_cmbLiga->previousInFocusChain();
    while (last != m_cmbLiga && last->focusPolicy() == Qt::NoFocus)
        last = last->previousInFocusChain();
    if (last == m_cmbLiga)
        return;
    QWidget::setTabOrder(last, f.txtDays);
    last = f.txtDays;
    for (QLineEdit *box : f.txtResults) {
        QWidget::setTabOrder(last, box);
        last = box;
    }
}

void DayPanel::createCommands()
{
    const int left = 6975, width = 1635;
    // The day items are longer than the list: 3300 twips.
    m_cmbLiga = new WideListComboBox(Tw(3300), this);
    m_cmbLiga->setObjectName(QStringLiteral("cmbLiga_0"));
    m_cmbDays = new WideListComboBox(Tw(3300), this);
    m_cmbDays->setObjectName(QStringLiteral("cmbDays_0"));
    for (QComboBox *list : {m_cmbLiga, m_cmbDays}) {
        list->setFont(SansFont());
        list->setEnabled(false);
    }
    PlaceTw(m_cmbLiga, left, 345, width, 315);
    PlaceTw(m_cmbDays, left, 705, width, 315);

    m_cmdUpdateTable = WrapButton::Make(this, "cmdUpdateTable", u8"Änderungen übernehmen",
                              u8"Aktuelle Änderungen der Ergebnisse übernehmen");
    m_cmdDownloadDays = WrapButton::Make(this, "cmdDownloadDays_1", u8"Aktuellste Daten aus dem Internet laden",
                               u8"Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen");
    m_cmdPrintDay = WrapButton::Make(this, "cmdPrintDay", u8"Spieltag drucken...",
                           u8"Aktuellen Spieltag drucken lassen");
    m_cmdPrintTableDay = WrapButton::Make(this, "cmdPrintTableDay", u8"Tabelle mit Spieltag drucken...",
                                u8"Aktuelle Tabelle mit Spieltag drucken lassen");
    PlaceTw(m_cmdUpdateTable, left, 1185, width, 495);
    PlaceTw(m_cmdDownloadDays, left, 1755, width, 495);
    PlaceTw(m_cmdPrintDay, left, 2325, width, 330);
    PlaceTw(m_cmdPrintTableDay, left, 2730, width, 405);
    for (QPushButton *b : {static_cast<QPushButton *>(m_cmdUpdateTable), m_cmdDownloadDays, m_cmdPrintDay, m_cmdPrintTableDay})
        b->setEnabled(false);
}

// fillFixtures substitutes two blanks when this text is empty.
QString DayPanel::WeekdayAbbreviation(const QDate &date)
{
    return QString::fromLatin1(GermanWeekdayAbbreviation(date));
}

void DayPanel::ShowFixtures(const MatchGrid &grid, int league, int dayIndex, const OwnResults &own)
{
    // The grid is held by pointer only; without a frame nothing is drawn yet, and FixtureFrame
    // fills from this record when it makes the frame.
    m_shown = {&grid, league, dayIndex, own};
    if (m_frame)
        fillFixtures();
}

const OwnResult *DayPanel::ShownOwnResult(int slot) const
{
    // No day recorded yet, or a slot beyond the league's matches per day, has no own result.
    if (!m_shown.grid || slot < 0 || slot >= MatchesPerDay(m_shown.league))
        return nullptr;
    return ktf::ShownOwnResult(m_shown.own, *m_shown.grid, m_shown.league, m_shown.dayIndex, slot);
}

QColor DayPanel::GoalTextColour(int index) const
{
    // index / 2 maps a box to its slot: boxes 6 and 7 both ask slot 3, so both sides of a match
    // share one colour.
    return ShownOwnResult(index / 2) ? OwnResultText : Black;
}

void DayPanel::fillFixtures()
{
    if (!m_shown.grid)
        return;
    const MatchGrid &grid = *m_shown.grid;
    const int league = m_shown.league, dayIndex = m_shown.dayIndex;
    Fixtures &f = *m_frame;
    QTextDocument *doc = f.txtDays->document();
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock(); // laid out once, at the end
    QTextBlockFormat line;
    // A fixed line height of kLinePitch twips keeps text line m level with box row m.
    line.setLineHeight(Tw(kLinePitch), QTextBlockFormat::FixedHeight);
    line.setLeftMargin(3);
    cursor.setBlockFormat(line);

    // Day index -1: a league without match days, no fixture lines.
    const int matches = dayIndex < 0 ? 0 : MatchesPerDay(league);
    for (int m = 0; m < kMatchSlots; ++m) {
        const bool used = m < matches;
        if (used) {
            const MatchRecord &r = grid.get(m, league, dayIndex);
            // A kick-off that is no date still gets its line (without a
            // weekday), so that every line stays level with its goal boxes.
            const QString weekday = WeekdayAbbreviation(KickOffDate(r.KickOff));
            // The cleared document already holds one empty block, so the first match writes into
            // it and each later one opens a new block.
            if (m > 0)
                cursor.insertBlock(line);
            cursor.insertText((weekday.isEmpty() ? QStringLiteral("  ") : weekday) +
                              QStringLiteral("  ") + fromCp1252(r.KickOff) +
                              QStringLiteral("\t  ") + fromCp1252(r.HomeTeam) +
                              QStringLiteral("  -  ") + fromCp1252(r.AwayTeam));
            // An unplayed match shows empty boxes rather than 0.
            f.txtResults[2 * m]->setText(r.Played ? QString::number(r.HomeGoals) : QString());
            f.txtResults[2 * m + 1]->setText(r.Played ? QString::number(r.AwayGoals) : QString());
            // Gives screen readers e.g. "Spiel 1, A - B, Tore A (Heim)" for slot 0's home box.
            const QString match = QStringLiteral("Spiel %1, %2 - %3, Tore ")
                                      .arg(m + 1)
                                      .arg(fromCp1252(r.HomeTeam), fromCp1252(r.AwayTeam));
            f.txtResults[2 * m]->setAccessibleName(match + fromCp1252(r.HomeTeam) + QStringLiteral(" (Heim)"));
            f.txtResults[2 * m + 1]->setAccessibleName(match + fromCp1252(r.AwayTeam) + QStringLiteral(" (Gast)"));
        }
        // Colour and tool tip are reset for every slot, used or not, so nothing of an own result
        // shown on the previous day stays behind.
        const OwnResult *own = used ? ShownOwnResult(m) : nullptr;
        const QString official =
            !own ? QString()
                 : QStringLiteral("Amtlich: ") +
                       (own->Official.Played ? QString::fromLatin1(ValueText(own->Official))
                                             : QStringLiteral("noch nicht gespielt"));
        for (int side = 0; side < 2; ++side) {
            SetColours(f.txtResults[2 * m + side], QColor(), GoalTextColour(2 * m + side));
            f.txtResults[2 * m + side]->setToolTip(official);
        }
        f.txtResults[2 * m]->setVisible(used);
        f.txtResults[2 * m + 1]->setVisible(used);
        f.label4[m]->setVisible(used);
    }
    // The first free line names the club that sits the day out.
    const QList<Text> idle = matches > 0 && matches < kMatchSlots ? IdleClubs(grid, league, dayIndex)
                                                                    : QList<Text>();
    // Idle clubs are looked up only when some but not all slots are used. A full day has no free
    // line, and a day index of -1 has no matches.
    if (!idle.isEmpty()) {
        QStringList names;
        for (const Text &club : idle)
            names.append(fromCp1252(club));
        // Opens the block right after the last match line, which is level with the first unused
        // slot.
        cursor.insertBlock(line);
        cursor.insertText(QStringLiteral("spielfrei: ") + names.join(QStringLiteral(", ")));
    }
    cursor.endEditBlock();
}

// An invalid colour brings back the button face, and HasPendingMarker then reads "not pending".
void DayPanel::ClearPendingMarker() { m_cmdUpdateTable->SetBackColour(QColor()); }

void DayPanel::SetPendingMarker() { m_cmdUpdateTable->SetBackColour(PendingOrange); }

// The button's colour is the only record of pending changes.
bool DayPanel::HasPendingMarker() const { return m_cmdUpdateTable->BackColour() == PendingOrange; }

} // namespace ktf
