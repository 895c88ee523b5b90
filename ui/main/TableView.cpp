/*
 * Builds and drives the main window's league table as direct children of the window: the header
 * strip, one TableRowControls per slot, the deduction markers, each league's club pictures, three
 * hidden trend source pictures and the red frame. PrepareLeague builds the league's pictures and
 * shows the occupied rows. ShowRows then fills the rows from a computed table and moves each
 * club's picture and marker to the club's rank, so PrepareLeague must have run for that league
 * first. The frame's vertical position is the only record of the highlighted row; HighlightRow
 * keeps it in step with each line's framed flag. Mouse movement over row controls and clicks on
 * markers reach the view through its event filter.
 */
#include "TableView.h"

#include "TableFocus.h"
#include "TableRowControls.h"
#include "core/cp1252.h"
#include "core/league_zones.h"
#include "core/view_sheet.h"
#include "pictures/club_pictures.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "pictures/program_colours.h"
#include "ui/common/twips.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace ktf {
namespace {

using namespace colours;

// Dynamic property holding a hover control's row index (0 to kTeamSlots-1); eventFilter reads it
// to move the frame.
const char *const kRowProperty = "ktfRow";
// Dynamic property holding a deduction marker's slot; only widgets that carry it emit
// DeductionClicked on a left-button release.
const char *const kSlotProperty = "ktfSlot";

// left and width are in twips and go to PlaceTw with a fixed top of 1230.
struct Header {
    const char *text;
    const char8_t *toolTip;
    int left;
    int width;
};
// Header texts at the left edges of their columns, each as wide as the room
// up to the next header.
constexpr Header kHeaders[] = {
    {" PLATZ", u8"", 120, 825},      {"MANNSCHAFT", u8"", 960, 2385},
    {"SP", u8"Spiele", 3360, 495},   {"S", u8"Siege", 3870, 285},
    {"U", u8"Unentschieden", 4170, 285}, {"N", u8"Niederlagen", 4470, 435},
    {"TORE", u8"", 4920, 705},       {"DIFF", u8"Tordifferenz", 5640, 525},
    {"PKT", u8"Punkte", 6180, 405},
};

// The parent owns the label, so callers keep only a plain pointer and never delete it.
QLabel *newLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}



} // namespace

TableView::TableView(QWidget *window) : QObject(window), m_window(window)
{
    createHeader(window);

    // Each row's hover controls carry their row index and are filtered by this view; mouse
    // tracking makes MouseMove arrive without a button held.
    for (int r = 0; r < kTeamSlots; ++r) {
        m_rows[r] = std::make_unique<TableRowControls>(window, r);
        for (QWidget *w : m_rows[r]->hoverControls()) {
            w->setProperty(kRowProperty, r);
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
    }

    // Markers are indexed by slot, not by rank: ShowRows moves marker s to whichever row slot s's
    // club stands in. Because they are created after the rows, they lie above them.
    for (int s = 0; s < kTeamSlots; ++s) {
        QLabel *mark = newLabel(window, IndexedName("lblMinusPoints", s));
        mark->setText(QStringLiteral("*"));
        mark->setFont(SansFont(11, true));
        SetColours(mark, QColor(), Black); // stands on the row's fixed background
        // Centred: right-aligned, the glyph's overhang was cut by the label's edge.
        mark->setAlignment(Qt::AlignCenter);
        mark->setCursor(Qt::PointingHandCursor);
        mark->setProperty(kSlotProperty, s);
        mark->installEventFilter(this);
        mark->hide();
        PlaceTw(mark, 6480, kPictureTop + TableRowControls::kRowPitch * s, 135, 255);
        m_lblMinusPoints[s] = mark;
    }

    // The club pictures are made when their league is first shown, and laid
    // below these markers (leaguePictures).

    // The three source pictures of the trend arrows, never shown themselves.
    const Trend trends[] = {Trend::Up, Trend::Unchanged, Trend::Down};
    // ShowRows looks these up as m_image4[int(trend)], so this order must match the enum's order:
    // Up, Unchanged, Down.
    for (int k = 0; k < 3; ++k) {
        m_image4[k] = newLabel(window, IndexedName("Image4", k));
        m_image4[k]->setPixmap(TrendPicture(trends[k]));
        m_image4[k]->hide();
    }

    // The frame starts at kFrameTop, which HighlightedRow reads as row 0, matching the framed flag
    // set on row 0 below. Mouse events pass through it, so the rows beneath still get MouseMove.
    m_shape1 = new QFrame(window);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_shape1->setLineWidth(2);
    SetColours(m_shape1, QColor(), MarkRed);
    m_shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    PlaceTw(m_shape1, 285, kFrameTop, 6345, 285);

    // Above the rows, so that its focus ring is drawn over them.
    m_focus = new TableFocus(window, {[this] { return HighlightedRow(); },
                                      [this](int r) { return !m_rows[r]->line()->isHidden(); },
                                      [this](int r) { HighlightRow(r); },
                                      [this](int r) -> QWidget * {
                                          // An index outside the rows gives no widget instead of
                                          // reading past m_rows.
                                          return r >= 0 && r < kTeamSlots ? m_rows[r]->line() : nullptr;
                                      }});
    // This matches the frame's starting place; from here on HighlightRow keeps this flag and the
    // frame's position in step.
    m_rows[0]->line()->setFramed(true);
    for (const auto &row : m_rows) {
        row->line()->setFocusPolicy(Qt::ClickFocus);
        // Clicking a row hands the focus to the single TableFocus stop rather than to the line
        // itself.
        row->line()->setFocusProxy(m_focus);
    }
}

TableView::~TableView() = default;

void TableView::createHeader(QWidget *window)
{
    // The black strip is created before the header texts, so it lies beneath them.
    QLabel *strip = newLabel(window, QStringLiteral("lblTopLineBack"));
    SetColours(strip, Black, White);
    PlaceTw(strip, 120, 1200, 8490, 315);

    const QFont bold = SansFont(11, true);
    for (int h = 0; h < int(std::size(kHeaders)); ++h) {
        QLabel *label = newLabel(window, IndexedName("Label6", h));
        label->setText(QLatin1String(kHeaders[h].text));
        label->setToolTip(Utf8(kHeaders[h].toolTip));
        label->setFont(bold);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        SetColours(label, Black, White);
        PlaceTw(label, kHeaders[h].left, 1230, kHeaders[h].width, 255);
    }

    m_lblCurDay = newLabel(window, QStringLiteral("lblCurDay"));
    m_lblCurDay->setFont(bold);
    m_lblCurDay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblCurDay->setToolTip(QStringLiteral("Spieltag der Tabelle"));
    SetColours(m_lblCurDay, Black, White);
    PlaceTw(m_lblCurDay, 6600, 1230, 1695, 255);
}

bool TableView::IsFeatured(int league, const Text &team) { return IsFeaturedClub(league, team); }

void TableView::rowColours(int row, int league, const Text &team, const PositionColours &colours)
{
    TableRowControls &controls = *m_rows[row];
    if (IsFeatured(league, team)) {
        controls.SetBackground(BandBlue);
        controls.SetTextColour(White);
        return;
    }
    // Places are 1-based: row 0 asks for the colour of place 1.
    const std::uint32_t rgb = ColourLiteralToRgb(colours.colour(row + 1, league));
    controls.SetBackground(QColor::fromRgb(rgb));
    controls.SetTextColour(Black);
}

// Club pictures lie above the row backgrounds and below the deduction
// markers; until a league is shown each stands in the row of its slot. A
// league's pictures are made and drawn when it is first shown: most starts
// show one league only.
void TableView::leaguePictures(int league)
{
    for (int slot = 0; slot < kTeamSlots; ++slot) {
        // Pictures are indexed league*kTeamSlots+slot; with 20 slots, slot 3 of league 2 is entry
        // 43.
        QLabel *&img = m_imgTeam[league * kTeamSlots + slot];
        // An existing picture is kept, so each league's labels are built only once.
        if (img)
            continue;
        img = newLabel(m_window, IndexedName("imgTeam", league * kTeamSlots + slot));
        img->hide();
        img->setToolTip(fromCp1252(DefaultTeamList(league).value(slot)));
        // An empty default name stands for a free slot.
        img->setAccessibleName(img->toolTip().isEmpty() ? QStringLiteral("Freier Platz")
                                                        : img->toolTip());
        PlaceTw(img, 600, kPictureTop + TableRowControls::kRowPitch * slot, 300, 300);
        // Markers were created in slot order, so marker 0 is the lowest of them. Stacking just
        // under it puts the picture above the rows, which were created earlier, and below every
        // marker.
        img->stackUnder(m_lblMinusPoints[0]);
    }
}

void TableView::PrepareLeague(const LeagueTable &main, const PositionColours &colours, int league)
{
    // Every league's pictures are hidden first, since another league's may still be on screen.
    for (QLabel *img : m_imgTeam)
        if (img)
            img->hide();
    leaguePictures(league);
    for (int d = 0; d < kTeamSlots; ++d) {
        // slotAtRank takes a 1-based rank and returns a negative slot when no club holds it; that
        // row is then left as it was.
        const int s = main.slotAtRank(league, d + 1);
        if (s < 0)
            continue;
        QLabel *img = m_imgTeam[league * kTeamSlots + d];
        // The club picture is loaded only on first use and then kept with the label.
        if (img->pixmap().isNull())
            img->setPixmap(ClubPicture(league, d));
        MoveTopTw(img, kPictureTop + TableRowControls::kRowPitch * d);
        img->show();
        const TableRow &row = *main.row(league, s);
        rowColours(d, league, row.Team, colours);
        // A row whose club name is empty stays hidden.
        m_rows[d]->SetShown(!row.Team.isEmpty());
    }
    int last = kTeamSlots - 1;
    // Finds the lowest visible row: with 18 clubs, rows 18 and 19 are hidden and last ends at 17.
    // The loop stops at 0.
    while (last > 0 && m_rows[last]->line()->isHidden())
        --last;
    m_focus->CoverRows(last);
}

void TableView::ShowRows(const LeagueTable &main, const LeagueTable &now,
                         const LeagueTable *before, const PositionColours &colours, int league)
{
    for (int r = 0; r < kTeamSlots; ++r) {
        const TableRow *own = main.row(league, r);
        QLabel *mark = m_lblMinusPoints[r];
        // Marker r belongs to slot r of the main table; a missing row or a deduction below 1 hides
        // it.
        if (!own || own->Deduction < 1) {
            mark->hide();
        } else {
            mark->setToolTip(QString::number(own->Deduction) + QStringLiteral(" Punkte Abzug"));
            mark->setAccessibleName(mark->toolTip());
            mark->show();
        }

        // Rank r+1 in the `now` table decides which club's slot fills row r.
        const int s = now.slotAtRank(league, r + 1);
        if (s < 0)
            continue;
        const TableRow &row = *now.row(league, s);
        TableRowControls &controls = *m_rows[r];
        controls.SetValues(row);
        const Text zone = ZoneNameOfPlace(league, r + 1);
        // Only places in a named zone get a tool tip: place 16 in a zone gives "Platz 16: "
        // followed by the zone's name.
        controls.line()->setRankTip(zone.isEmpty() ? QString()
                                                   : QStringLiteral("Platz %1: %2").arg(r + 1).arg(fromCp1252(zone)));

        const int top = kPictureTop + TableRowControls::kRowPitch * r;
        // The picture and the marker follow the club (slot s), not the row, so they move with it
        // from one match day to the next.
        MoveTopTw(m_imgTeam[league * kTeamSlots + s], top);
        MoveTopTw(m_lblMinusPoints[s], top);
        // The marker takes the colour of its row's text: white on the blue row.
        SetColours(m_lblMinusPoints[s], QColor(), IsFeatured(league, row.Team) ? White : Black);

        rowColours(r, league, row.Team, colours);

        Trend trend = Trend::Unchanged;
        if (before) {
            // A smaller rank number is the better place: rank 5 before and 3 now gives Up, while 3
            // before and 5 now gives Down. Without a before table the arrow stays Unchanged.
            const qint16 was = before->row(league, s)->Rank;
            if (was < row.Rank)
                trend = Trend::Down;
            else if (row.Rank < was)
                trend = Trend::Up;
        }
        // Takes the pixmap of the hidden source picture that matches the trend.
        controls.SetTrend(m_image4[int(trend)]->pixmap());
        // What a screen reader says of the arrow, in the order of Trend.
        static const char *const kTrendNames[] = {"Platz verbessert", "Platz gehalten",
                                                  "Platz verschlechtert"};
        controls.trend()->setAccessibleName(QLatin1String(kTrendNames[int(trend)]));
    }
}

void TableView::SetCurDay(int day)
{
    // A day of 0 or below clears the caption.
    m_lblCurDay->setText(day < 1 ? QString()
                                 : QStringLiteral("<-  ") + QString::number(day) +
                                       QStringLiteral(". Spieltag  "));
}

void TableView::HighlightRow(int row)
{
    const int top = kFrameTop + TableRowControls::kRowPitch * row;
    // If the frame is already there, return early, so moving within one row neither reframes nor
    // announces again.
    if (TopTw(m_shape1) == top)
        return;
    const int was = HighlightedRow();
    // Only an index from 0 to kTeamSlots-1 touches a line; the frame itself may stand at any row.
    if (was >= 0 && was < kTeamSlots)
        m_rows[was]->line()->setFramed(false);
    MoveTopTw(m_shape1, top);
    if (row >= 0 && row < kTeamSlots)
        m_rows[row]->line()->setFramed(true);
    m_focus->AnnounceFramedRow();
}

int TableView::HighlightedRow() const
{
    // Reads the row back from the frame's top: a top of 2640 twips gives (2640-1560)/360 = 3.
    // qRound takes the nearest row.
    return qRound((TopTw(m_shape1) - kFrameTop) / double(TableRowControls::kRowPitch));
}

bool TableView::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::MouseMove && widget) {
        const QVariant row = widget->property(kRowProperty);
        // The ":" between the goals is a cell of its own that marks nothing.
        const auto *line = qobject_cast<TableLine *>(widget);
        // Only a TableLine has cells; when its cellAt reports Colon for the mouse's x, the frame
        // is not moved.
        const bool onColon =
            line && TableLine::cellAt(static_cast<QMouseEvent *>(event)->position().toPoint().x()) ==
                        TableLine::Colon;
        if (row.isValid() && !onColon) {
            // The arrow's row comes from where it stands, like the others' from their index.
            const int r = widget->objectName().startsWith(QLatin1String("imgDiff"))
                              ? qRound((TopTw(widget) - kFrameTop) / double(TableRowControls::kRowPitch))
                              : row.toInt();
            HighlightRow(r);
        }
    } else if (event->type() == QEvent::MouseButtonRelease && widget) {
        const QVariant slot = widget->property(kSlotProperty);
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left-button release on a widget carrying a slot emits the signal.
        if (slot.isValid() && mouse->button() == Qt::LeftButton)
            Q_EMIT DeductionClicked(slot.toInt());
    }
    // The base filter does not stop the event, so the watched controls still receive it.
    return QObject::eventFilter(watched, event);
}

} // namespace ktf
