/*
 * The "Ansichten" window builds a row of choices, a title, a read-only table, a notes line, a
 * colour legend and buttons for printing, HTML export and closing. Any change of view, form days,
 * club or opponent runs refresh. refresh picks a sheet builder by page for the shown league and
 * day and stores the result in m_sheet. fillSheet then copies that sheet into the table with the
 * main table's row colours and measured column widths, and rebuilds the legend. The club and
 * opponent lists are refilled under signal blockers, so refilling never starts a redraw partway
 * through. Printing, HTML export and the double-click lookup all read the last computed m_sheet.
 */
#include "frmViews.h"

#include "core/clock.h"
#include "core/cp1252.h"
#include "core/cross_table.h"
#include "core/league_zones.h"
#include "core/settings.h"
#include "core/table_engine.h"
#include "net/server_address.h"
#include "output/html_export.h"
#include "output/sheet_output.h"
#include "ui/common/centre_window.h"
#include "ui/common/EnterPressesButton.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "pictures/program_colours.h"
#include "ui/common/title_line.h"
#include "ui/dialogs/PrintLeague.h"
#include "ui/dialogs/save_html.h"

#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ktf {
namespace {

// Sets the object name, by which the widget can be found, and the name screen readers announce. It
// returns the widget so that creating and naming fit in one expression.
template <class W>
W *named(W *w, const char *name, const QString &accessible)
{
    w->setObjectName(QLatin1String(name));
    w->setAccessibleName(accessible);
    return w;
}

// Maps the sheet's alignment onto Qt flags, always centred vertically. Centre, and any value the
// switch does not list, falls through to AlignCenter.
Qt::Alignment cellAlignment(SheetAlign align)
{
    switch (align) {
    case SheetAlign::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case SheetAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case SheetAlign::Centre:
        break;
    }
    return Qt::AlignCenter;
}

// The named clubs of a league with their slots, by name as a German reader
// looks them up ("Ö" with "O").
QList<std::pair<QString, int>> clubsByName(int league)
{
    QList<std::pair<QString, int>> clubs;
    const QList<Text> names = DefaultTeamList(league);
    // The loop stops at whichever is shorter, the list or kTeamSlots. Empty names are skipped but
    // the other slots keep their numbers: names at 0 and 2 give the slots 0 and 2.
    for (int s = 0; s < names.size() && s < kTeamSlots; ++s)
        if (!names[s].isEmpty())
            clubs.append({fromCp1252(names[s]), s});
    QCollator german(QLocale(QLocale::German, QLocale::Germany));
    // A stable sort, so clubs the collator finds equal stay in slot order.
    std::stable_sort(clubs.begin(), clubs.end(),
                     [&](const auto &a, const auto &b) { return german.compare(a.first, b.first) < 0; });
    return clubs;
}

} // namespace

frmViews::frmViews(const ViewsServices &services, QWidget *owner)
    : QWidget(owner, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("frmViews"));
    setWindowTitle(WindowCaption(QStringLiteral("Ansichten")));
    setFont(SansFont());
    // The rows keep the main table's fixed colours; a dark desktop keeps them readable.
    KeepLightFace(this);
    // build connects the signals and fills the club list for m_league, which is still 0 here.
    // Resizing before centring makes the centring use the final outer size.
    build();
    resize(940, 660);
    CentreOver(this, owner, CentreBy::OuterSize);
}

frmViews::~frmViews() = default;

// The labels of the view list, one per page. PageCount, or any value outside the enum, gives an
// empty string.
QString frmViews::PageName(Page page)
{
    switch (page) {
    case Home:
        return QStringLiteral("Heimtabelle");
    case Away:
        return Utf8(u8"Auswärtstabelle");
    case FirstHalf:
        return QStringLiteral("Hinrunde");
    case SecondHalf:
        return Utf8(u8"Rückrunde");
    case Form:
        return QStringLiteral("Formtabelle");
    case Cross:
        return QStringLiteral("Kreuztabelle");
    case Club:
        return QStringLiteral("Vereinsseite");
    case PageCount:
        break;
    }
    return QString();
}

void frmViews::build()
{
    m_cmbView = named(new QComboBox(this), "cmbView", QStringLiteral("Ansicht"));
    // The entries are added in enum order, so a list index is a Page value. CurrentPage and
    // ShowPage rely on this.
    for (int p = 0; p < PageCount; ++p)
        m_cmbView->addItem(PageName(Page(p)));
    m_spnForm = named(new QSpinBox(this), "spnForm", QStringLiteral("Spieltage der Formtabelle"));
    m_spnForm->setRange(kFormDaysMin, kFormDaysMax);
    m_spnForm->setValue(kFormDaysDefault);
    m_cmbClub = named(new QComboBox(this), "cmbClub", QStringLiteral("Verein"));
    m_cmbOpponent = named(new QComboBox(this), "cmbOpponent", QStringLiteral("Direkter Vergleich mit"));

    // The "&" marks the Alt shortcut letter, and the buddy is the control that gets focus when the
    // shortcut is pressed.
    auto *lblView = new QLabel(QStringLiteral("&Ansicht:"), this);
    lblView->setBuddy(m_cmbView);
    m_lblForm = new QLabel(QStringLiteral("&Spieltage:"), this);
    m_lblForm->setBuddy(m_spnForm);
    m_lblClub = new QLabel(QStringLiteral("&Verein:"), this);
    m_lblClub->setBuddy(m_cmbClub);
    m_lblOpponent = new QLabel(QStringLiteral("Ver&gleich mit:"), this);
    m_lblOpponent->setBuddy(m_cmbOpponent);

    m_lblTitle = named(new QLabel(this), "lblTitle", QStringLiteral("Titel der Ansicht"));
    m_lblTitle->setFont(SansFont(13, true));
    m_lblTitle->setTextFormat(Qt::PlainText);

    m_tblSheet = named(new QTableWidget(this), "tblSheet", QStringLiteral("Ansicht"));
    m_tblSheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tblSheet->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tblSheet->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tblSheet->verticalHeader()->hide();
    m_tblSheet->verticalHeader()->setDefaultSectionSize(24);
    m_tblSheet->horizontalHeader()->setHighlightSections(false);
    m_tblSheet->setFont(SansFont(12));
    m_tblSheet->setTabKeyNavigation(false); // Tab moves on to the buttons

    m_lblNotes = named(new QLabel(this), "lblNotes", QStringLiteral("Form und direkter Vergleich"));
    m_lblNotes->setTextFormat(Qt::PlainText);
    m_lblNotes->setWordWrap(true);

    m_cmdPrint = named(new QPushButton(QStringLiteral("&Drucken"), this), "cmdPrint",
                       QStringLiteral("Drucken"));
    m_cmdHtml = named(new QPushButton(QStringLiteral("&HTML-Export..."), this), "cmdHtml",
                      QStringLiteral("HTML-Export"));
    m_cmdClose = named(new QPushButton(Utf8(u8"S&chließen"), this), "cmdClose",
                       Utf8(u8"Schließen"));

    auto *choice = new QHBoxLayout;
    // The form and club controls are always placed in the row; refresh hides the ones the current
    // page does not use.
    for (QWidget *w : std::initializer_list<QWidget *>{lblView, m_cmbView, m_lblForm, m_spnForm,
                                                       m_lblClub, m_cmbClub, m_lblOpponent,
                                                       m_cmbOpponent})
        choice->addWidget(w);
    choice->addStretch();
    m_legend = named(new QWidget(this), "lblLegend", QStringLiteral("Farben der Tabelle"));
    // The legend gets its own margin-free layout, whose swatches fillLegend replaces on every
    // redraw.
    new QHBoxLayout(m_legend);
    m_legend->layout()->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_legend);
    buttons->addStretch();
    for (QPushButton *b : {m_cmdPrint, m_cmdHtml, m_cmdClose})
        buttons->addWidget(b);
    auto *all = new QVBoxLayout(this);
    all->addLayout(choice);
    all->addWidget(m_lblTitle);
    all->addWidget(m_tblSheet, 1);
    all->addWidget(m_lblNotes);
    all->addLayout(buttons);

    setTabOrder(m_cmbView, m_spnForm);
    setTabOrder(m_spnForm, m_cmbClub);
    setTabOrder(m_cmbClub, m_cmbOpponent);
    setTabOrder(m_cmbOpponent, m_tblSheet);
    setTabOrder(m_tblSheet, m_cmdPrint);
    setTabOrder(m_cmdPrint, m_cmdHtml);
    setTabOrder(m_cmdHtml, m_cmdClose);

    // A change of club first rebuilds the opponent list, so the club cannot be its own opponent,
    // and only then recomputes the sheet.
    connect(m_cmbView, &QComboBox::currentIndexChanged, this, &frmViews::refresh);
    connect(m_spnForm, &QSpinBox::valueChanged, this, &frmViews::refresh);
    connect(m_cmbClub, &QComboBox::currentIndexChanged, this, [this] {
        fillOpponents();
        refresh();
    });
    connect(m_cmbOpponent, &QComboBox::currentIndexChanged, this, &frmViews::refresh);
    connect(m_cmdPrint, &QPushButton::clicked, this, &frmViews::print);
    connect(m_cmdHtml, &QPushButton::clicked, this, &frmViews::exportHtml);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // A double click on a club's row of a table opens its page.
    connect(m_tblSheet, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Ignored on the club page, which has no club rows, and for rows outside the sheet.
        if (CurrentPage() == Club || row < 0 || row >= m_sheet.rows.size())
            return;
        const QList<Text> names = DefaultTeamList(m_league);
        // In the cross table the club is in the first column behind its place, as in "3. Name"; in
        // the other tables it is in the second column.
        const int column = CurrentPage() == Cross ? 0 : 1;
        QByteArray name = m_sheet.rows[row].cells.value(column);
        if (column == 0)
            name = name.mid(name.indexOf(". ") + 2);
        // The cell text is looked up unconverted in the league's team list. A name that is not
        // found gives -1, and nothing happens.
        const int slot = int(names.indexOf(name));
        if (slot >= 0)
            ShowClub(slot);
    });
    EnterPressesFocusedButton(this);
    // fillClubs runs under a signal blocker, so building draws no sheet. The first sheet comes
    // from ShowLeagueDay or from a change of a control.
    fillClubs();
}

frmViews::Page frmViews::CurrentPage() const { return Page(m_cmbView->currentIndex()); }

void frmViews::ShowLeagueDay(int league, int day)
{
    // A value that IsLeague rejects is ignored, and the previous league and day stay.
    if (!IsLeague(league))
        return;
    const bool newLeague = league != m_league;
    m_league = league;
    m_day = day;
    // The club list is rebuilt only on a change of league, so a chosen club survives a change of
    // day.
    if (newLeague)
        fillClubs();
    refresh();
}

void frmViews::ShowPage(Page page) { m_cmbView->setCurrentIndex(page); }

void frmViews::ShowClub(int slot)
{
    // A slot that is not in the list, such as an unnamed one, leaves the current club chosen. Each
    // change of club or page redraws through its own signal.
    const int index = m_cmbClub->findData(slot);
    if (index >= 0)
        m_cmbClub->setCurrentIndex(index);
    ShowPage(Club);
}

// The club list of the shown league: its clubs with a name, by name.
void frmViews::fillClubs()
{
    // The blocker keeps clear and addItem from firing the club handler, which would refill the
    // opponents and refresh halfway.
    const QSignalBlocker quietClub(m_cmbClub);
    const int club = m_cmbClub->currentData().toInt();
    m_cmbClub->clear();
    for (const auto &[name, slot] : clubsByName(m_league))
        m_cmbClub->addItem(name, slot);
    // The old club is looked up by slot number, not by name. After a league change the club in the
    // same slot is chosen if it has a name; otherwise the first club by name is chosen.
    m_cmbClub->setCurrentIndex(std::max(0, m_cmbClub->findData(club)));
    fillOpponents();
}

// The clubs to compare the chosen one with: all others, the chosen
// opponent kept where it is still one of them.
void frmViews::fillOpponents()
{
    const QSignalBlocker quietOpponent(m_cmbOpponent);
    const int club = m_cmbClub->currentData().toInt();
    // With nothing chosen, -1 is used, which is the data of the "< Keiner >" entry.
    const int opponent = m_cmbOpponent->currentIndex() < 0 ? -1 : m_cmbOpponent->currentData().toInt();
    m_cmbOpponent->clear();
    m_cmbOpponent->addItem(QStringLiteral("< Keiner >"), -1);
    for (const auto &[name, slot] : clubsByName(m_league))
        if (slot != club)
            m_cmbOpponent->addItem(name, slot);
    // If the newly chosen club was the opponent, it is no longer in the list, and the choice falls
    // back to index 0, "< Keiner >".
    m_cmbOpponent->setCurrentIndex(std::max(0, m_cmbOpponent->findData(opponent)));
}

void frmViews::refresh()
{
    const Page page = CurrentPage();
    m_lblForm->setVisible(page == Form);
    m_spnForm->setVisible(page == Form);
    for (QWidget *w : std::initializer_list<QWidget *>{m_lblClub, m_cmbClub, m_lblOpponent,
                                                       m_cmbOpponent})
        w->setVisible(page == Club);

    const SeasonState &season = m_services.season;
    switch (page) {
    case Cross:
        m_sheet = CrossSheet(season.Grid, season.MainTable, m_league, m_day);
        break;
    case Club:
        m_sheet = ClubSheet(season.Grid, season.MainTable, m_league,
                            m_cmbClub->currentData().toInt(), m_day,
                            m_cmbOpponent->currentData().toInt());
        break;
    default: {
        // The indexes follow the enum: Home is 0 and Form is 4, so page Form gives
        // TableViewKind::Form with the spinner's day count. The clamp keeps the index inside the
        // array.
        static const TableViewKind kKinds[] = {TableViewKind::Home, TableViewKind::Away,
                                               TableViewKind::FirstHalf, TableViewKind::SecondHalf,
                                               TableViewKind::Form};
        m_sheet = TableViewSheet(season.Grid, m_league, m_day,
                                 {kKinds[std::clamp(int(page), 0, int(Form))], m_spnForm->value()});
    }
    }
    // A league without data has no day to count: not a sheet of "spielfrei"
    // days after the 0th, but the line every view says of it.
    if (ListedMatchDays(season.Grid, m_league) == 0) {
        // An empty sheet whose only content is the title. The table then shows nothing and the
        // legend is hidden.
        m_sheet = ViewSheet();
        m_sheet.title = NoDataText(m_league);
    }
    fillSheet();
}

// The rows as the main table draws them: the position's colour with black
// text, the featured club white on blue.
void frmViews::fillSheet()
{
    m_lblTitle->setText(fromCp1252(m_sheet.title));
    m_tblSheet->setUpdatesEnabled(false); // one redraw when all cells are in
    // clear removes the items and the header items; setting the counts afterwards gives the table
    // its new size.
    m_tblSheet->clear();
    m_tblSheet->setColumnCount(int(m_sheet.columns.size()));
    m_tblSheet->setRowCount(int(m_sheet.rows.size()));
    for (int c = 0; c < m_sheet.columns.size(); ++c) {
        const SheetColumn &column = m_sheet.columns[c];
        auto *head = new QTableWidgetItem(fromCp1252(column.head));
        head->setToolTip(fromCp1252(column.toolTip));
        m_tblSheet->setHorizontalHeaderItem(c, head);
    }
    for (int r = 0; r < m_sheet.rows.size(); ++r) {
        const SheetRow &row = m_sheet.rows[r];
        // A featured row is always drawn white on blue. Rows with a position of 0 or less get no
        // brushes and keep the table's default colours, because back stays invalid.
        QColor back, text = colours::Black;
        if (row.featured) {
            back = colours::BandBlue;
            text = colours::White;
        } else if (row.position > 0) {
            back = QColor::fromRgb(
                ColourLiteralToRgb(m_services.season.Colours.colour(row.position, m_league)));
        }
        for (int c = 0; c < m_sheet.columns.size(); ++c) {
            // value(c) gives an empty cell where a row has fewer cells than there are columns.
            auto *item = new QTableWidgetItem(fromCp1252(row.cells.value(c)));
            item->setTextAlignment(cellAlignment(m_sheet.columns[c].align));
            if (back.isValid()) {
                item->setBackground(back);
                item->setForeground(text);
            }
            m_tblSheet->setItem(r, c, item);
        }
    }
    // Each column as wide as its widest text, with room beside it as the main
    // table's cells have (names more). Measured here: asking the view for
    // every cell's size hint costs more than the rest of the window's fill.
    const QFontMetrics cells(m_tblSheet->font());
    const QFontMetrics heads(m_tblSheet->horizontalHeader()->font());
    for (int c = 0; c < m_sheet.columns.size(); ++c) {
        // For example, a header measuring 30 starts at 42; with a widest cell of 60 in a
        // left-aligned column, the column becomes 60 + 24 = 84.
        int width = heads.horizontalAdvance(fromCp1252(m_sheet.columns[c].head)) + 12;
        for (const SheetRow &row : m_sheet.rows)
            width = std::max(width, cells.horizontalAdvance(fromCp1252(row.cells.value(c))));
        m_tblSheet->setColumnWidth(c, width + (m_sheet.columns[c].align == SheetAlign::Left ? 24 : 10));
    }
    m_tblSheet->setUpdatesEnabled(true);
    m_lblNotes->setText(fromCp1252(m_sheet.notes.join('\n')));
    // Hidden when there are no notes, so no empty gap is left above the buttons.
    m_lblNotes->setVisible(!m_sheet.notes.isEmpty());
    fillLegend();
}

void frmViews::fillLegend()
{
    QLayout *row = m_legend->layout();
    // takeAt(0) is repeated until the layout is empty, deleting each old swatch and its layout
    // item.
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Only where rows are coloured by their place.
    const bool coloured = std::any_of(m_sheet.rows.begin(), m_sheet.rows.end(),
                                      [](const SheetRow &r) { return r.position > 0; });
    m_legend->setVisible(coloured);
    if (!coloured)
        return;
    for (const LeagueZone &zone : LeagueZones(m_league)) {
        // For example, zone 1..4 reads "Platz 1 bis 4", and a one-place zone reads "Platz 1".
        const QString places = zone.first == zone.last
                                   ? QStringLiteral("Platz %1").arg(zone.first)
                                   : QStringLiteral("Platz %1 bis %2").arg(zone.first).arg(zone.last);
        // A swatch in the zone's colour with the zone's name on it.
        auto *swatch = new QLabel(fromCp1252(zone.name), m_legend);
        swatch->setObjectName(QStringLiteral("lblZone"));
        swatch->setToolTip(places);
        swatch->setAccessibleName(places + QStringLiteral(": ") + fromCp1252(zone.name));
        swatch->setMargin(3);
        // The swatch takes the colour of the zone's first place, the same colour fillSheet gives
        // the rows of that place.
        SetColours(swatch,
                   QColor::fromRgb(ColourLiteralToRgb(m_services.season.Colours.colour(zone.first, m_league))),
                   colours::Black);
        row->addWidget(swatch);
    }
}

QByteArray frmViews::HtmlContent() const
{
    // The export is built from the sheet as last computed, with the site address taken from the
    // settings.
    const HtmlExport html(m_services.season, m_services.clock, SiteUrl(m_services.settings));
    return SheetHtml(html, m_league, m_sheet) + "\r\n";
}

void frmViews::print()
{
    // The print job prints m_sheet, the sheet this window shows, through the program's print
    // dialog and current printer.
    PrintWithDialog({m_services.season, m_services.clock, m_services.printer(), m_services.ui,
                     m_services.dialogs},
                    [this](PrinterPort &printer) { PrintSheetJob(printer, m_sheet, m_services.clock); });
}

void frmViews::exportHtml() { SaveHtmlFile(HtmlContent(), m_services.ui, m_services.dialogs); }

void frmViews::keyPressEvent(QKeyEvent *event)
{
    // A plain QWidget window has no Escape handling of its own, so it is added here. All other
    // keys go to the base handler.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ktf
