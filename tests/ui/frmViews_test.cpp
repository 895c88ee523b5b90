// The window of the season's views as the user reaches it: from the main
// table's context menu (right click, menu key) and a double click on a row;
// it follows the main window, closes with Escape, prints and exports.
#include "ui/views/frmViews.h"

#include "core/cp1252.h"
#include "core/data_transfer.h"
#include "core/season_store.h"
#include "main_window_fixture.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "scripted_dialogs.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scripted_source.h"
#include "tests/ui/dark_palette.h"
#include "tests/ui/text_contrast.h"
#include "ui/forecast/frmForecast.h"
#include "ui/main/MainCommands.h"
#include "ui/main/TableContextMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <QLabel>

#include <sys/stat.h>

using namespace ktf;

namespace {

struct ViewsWindowTest : test::MainWindowFixture {
    ViewsWindowTest()
    {
        open(4);
        commands = new MainCommands(*window, {*season, settings, program, clock, network, ui,
                                              questions, import, &dialogs});
    }
    frmViews *views() const { return window->findChild<frmViews *>(); }
    QMenu &menu() const { return commands->TableMenu().Menu(); }
    void choose(const QString &entry)
    {
        for (QAction *a : menu().actions())
            if (a->text() == entry)
                a->trigger();
        menu().hide();
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    test::ScriptedSource source;
    test::RecordingUi ui;
    test::RecordingQuestions questions;
    test::ScriptedDialogs dialogs;
    SeasonStore store{*season, settings, source, ui, clock};
    ProgramSettings program;
    PageFetcher fetcher{program, QByteArray("127.0.0.1:1"), clock};
    DataService network{fetcher};
    DataImport import{settings, store, program, ui};
    MainCommands *commands = nullptr;
};

} // namespace

TEST_F(ViewsWindowTest, ContextMenuOfTheTableOpensTheViews)
{
    // A right click on a row opens the menu, one entry per view and the forecast.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 5), line(2)->mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(line(2), &click);
    ASSERT_TRUE(menu().isVisible());
    QStringList entries;
    for (QAction *a : menu().actions())
        if (!a->isSeparator())
            entries << a->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Heimtabelle"), QString::fromUtf8("Auswärtstabelle"),
                                    QStringLiteral("Hinrunde"), QString::fromUtf8("Rückrunde"),
                                    QStringLiteral("Formtabelle"), QStringLiteral("Kreuztabelle"),
                                    QStringLiteral("Vereinsseite"), QStringLiteral("Prognose...")}));
    choose(QStringLiteral("Kreuztabelle"));
    ASSERT_NE(views(), nullptr);
    EXPECT_TRUE(views()->isVisible());
    EXPECT_FALSE(views()->isModal());
    EXPECT_EQ(views()->CurrentPage(), frmViews::Cross);
    EXPECT_EQ(views()->League(), 4);
    EXPECT_EQ(views()->Day(), 38);
    EXPECT_TRUE(views()->Sheet().title.startsWith("Kreuztabelle - Regionalliga West nach dem 38."));

    // "Vereinsseite" opens the page of the row's club; the window stays one.
    QApplication::sendEvent(line(2), &click);
    choose(QStringLiteral("Vereinsseite"));
    EXPECT_EQ(window->findChildren<frmViews *>().size(), 1);
    EXPECT_EQ(views()->CurrentPage(), frmViews::Club);
    EXPECT_TRUE(views()->Sheet().title.contains(toCp1252(cell(TableLine::Team, 2))));

    // "Prognose..." opens the forecast of the shown league, as F9 does.
    QApplication::sendEvent(line(2), &click);
    choose(QStringLiteral("Prognose..."));
    EXPECT_EQ(window->findChildren<frmForecast *>().size(), 1);

    // The keyboard's menu key opens the menu for the row the frame marks.
    menu().hide();
    window->HighlightRow(5);
    // The platform turns the key into a keyboard context-menu event for the
    // focused control, which passes it on to the window.
    QWidget *focused = child<QPushButton>("cmdShowCurTable");
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(4, 4), focused->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(focused, &key);
    EXPECT_TRUE(menu().isVisible());
    EXPECT_EQ(commands->TableMenu().MarkedRow(), 5);
    choose(QStringLiteral("Vereinsseite"));
    EXPECT_TRUE(views()->Sheet().title.contains(toCp1252(cell(TableLine::Team, 5))));

    // A right click beside the table opens nothing.
    menu().hide();
    QContextMenuEvent beside(QContextMenuEvent::Mouse, QPoint(5, 5), window->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(window.get(), &beside);
    EXPECT_FALSE(menu().isVisible());
}

TEST_F(ViewsWindowTest, DoubleClickOnARowOpensItsClubAndTheWindowFollowsTheMainOne)
{
    QTest::mouseDClick(line(0), Qt::LeftButton, {}, QPoint(120, 8));
    ASSERT_NE(views(), nullptr);
    EXPECT_EQ(views()->CurrentPage(), frmViews::Club);
    const Text team = toCp1252(cell(TableLine::Team, 0));
    EXPECT_TRUE(views()->Sheet().title.contains(team));
    EXPECT_EQ(views()->Sheet().rows.size(), 38);

    showDay(4, 10);
    EXPECT_EQ(views()->Day(), 10);
    EXPECT_TRUE(views()->Sheet().title.endsWith("nach dem 10. Spieltag"));
    window->ShowLeague(2);
    EXPECT_EQ(views()->League(), 2);
    EXPECT_EQ(views()->Sheet().rows.size(), 38); // the first club of the 3. Liga

    // Escape closes the window; the next command opens a new one.
    views()->activateWindow();
    QTest::keyClick(views()->findChild<QTableWidget *>(), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(views(), nullptr);
}

TEST_F(ViewsWindowTest, ALeagueWithoutDataSaysSoOnEveryPage)
{
    for (int day = 0; day < kMatchDays; ++day)
        for (int slot = 0; slot < kMatchSlots; ++slot)
            *season->Grid.at(slot, 2, day) = MatchRecord();
    window->ShowLeague(2);
    frmViews &v = commands->OpenViews();
    ASSERT_EQ(v.League(), 2);
    for (int page = 0; page < frmViews::PageCount; ++page) {
        v.ShowPage(frmViews::Page(page));
        EXPECT_EQ(v.Sheet().title, NoDataText(2)) << page;
        EXPECT_TRUE(v.Sheet().rows.isEmpty()) << page;
        EXPECT_EQ(v.findChild<QTableWidget *>(QStringLiteral("tblSheet"))->rowCount(), 0) << page;
    }
    // A league with data shows its views again.
    window->ShowLeague(4);
    EXPECT_EQ(v.Sheet().rows.size(), 38);
}

TEST_F(ViewsWindowTest, RowsDrawnLikeTheMainTable)
{
    frmViews &v = commands->OpenViews();
    v.ShowPage(frmViews::Home);
    auto *sheet = v.findChild<QTableWidget *>(QStringLiteral("tblSheet"));
    ASSERT_EQ(sheet->rowCount(), 19);
    // Position colours by row; the featured club white on blue.
    for (int r = 0; r < sheet->rowCount(); ++r) {
        const QTableWidgetItem *team = sheet->item(r, 1);
        const bool featured = team->text().contains(QStringLiteral("Diduvuvuvud EZ"));
        const QColor expected =
            featured ? QColor(42, 107, 175)
                     : QColor::fromRgb(ColourLiteralToRgb(season->Colours.colour(r + 1, 4)));
        EXPECT_EQ(team->background().color(), expected) << r;
        EXPECT_EQ(team->foreground().color(), featured ? QColor(Qt::white) : QColor(Qt::black)) << r;
    }
    // The form table's days are chosen beside it.
    v.ShowPage(frmViews::Form);
    auto *days = v.findChild<QWidget *>(QStringLiteral("spnForm"));
    EXPECT_TRUE(days->isVisible());
    EXPECT_TRUE(v.Sheet().title.startsWith("Formtabelle (letzte 5 Spieltage)"));
    // Every control has a name for assistive technology.
    for (const char *name : {"cmbView", "spnForm", "tblSheet", "cmdPrint", "cmdHtml", "cmdClose"})
        EXPECT_FALSE(v.findChild<QWidget *>(QLatin1String(name))->accessibleName().isEmpty()) << name;
}

TEST_F(ViewsWindowTest, ExportsAndPrintsTheShownView)
{
    frmViews &v = commands->OpenViews();
    v.ShowPage(frmViews::Away);
    dialogs.fileAnswer = {true, path("auswaerts.html"), 0};
    QTest::mouseClick(v.findChild<QPushButton *>(QStringLiteral("cmdHtml")), Qt::LeftButton);
    QFile file(path("auswaerts.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_EQ(html, v.HtmlContent());
    EXPECT_TRUE(html.contains("Ausw\xE4rtstabelle")); // Windows-1252
    EXPECT_FALSE(html.contains("\xC3\xA4"));
    EXPECT_EQ(html.count("\r\n"), html.count('\n'));

    const qsizetype messages = ui.messages.size(); // the export's success message
    dialogs.printConfirmed = true;
    dialogs.printToFile = path("ansicht.pdf");
    QTest::mouseClick(v.findChild<QPushButton *>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    EXPECT_GT(QFile(path("ansicht.pdf")).size(), 1000);
    EXPECT_EQ(ui.messages.size(), messages);
}

// The HTML export and the print dialog's PDF file never go into a FIFO (the
// PDF engine would wait on it for a reader) or through a link that leads
// nowhere: both are refused with the exclamation icon and stay as they were.
TEST_F(ViewsWindowTest, ExportAndPrintLeaveWhatIsNoFileAlone)
{
    frmViews &v = commands->OpenViews();
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.html")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling.html")));
    for (const char *name : {"fifo.html", "dangling.html"}) {
        SCOPED_TRACE(name);
        ui.messages.clear();
        dialogs.fileAnswer = {true, path(name), 0};
        QTest::mouseClick(v.findChild<QPushButton *>(QStringLiteral("cmdHtml")), Qt::LeftButton);
        dialogs.printConfirmed = true;
        dialogs.printToFile = path(name);
        QTest::mouseClick(v.findChild<QPushButton *>(QStringLiteral("cmdPrint")), Qt::LeftButton);
        ASSERT_EQ(ui.messages.size(), 2);
        for (const auto &m : ui.messages) {
            EXPECT_EQ(m.icon, MessageIcon::Exclamation);
            EXPECT_EQ(m.text, "Die Datei \"" + toCp1252(path(name)) +
                                  "\" ist keine gew\xF6hnliche Datei und wird nicht \xFC" "berschrieben.");
        }
    }
    EXPECT_FALSE(QFileInfo(path("fifo.html")).isFile());
    EXPECT_TRUE(QFileInfo(path("dangling.html")).isSymLink());
    EXPECT_FALSE(QFile::exists(path("nowhere")));
}

TEST_F(ViewsWindowTest, LegibleUnderADarkPalette)
{
    const QPalette original = QApplication::palette();
    QApplication::setPalette(test::DarkPalette());
    frmViews &v = commands->OpenViews();
    for (frmViews::Page page : {frmViews::Home, frmViews::Cross, frmViews::Club}) {
        v.ShowPage(page);
        QApplication::processEvents();
        for (const test::IllegibleText &t : test::FindIllegibleTexts(&v))
            ADD_FAILURE() << frmViews::PageName(page).toStdString() << ": "
                          << qPrintable(t.control) << " \"" << qPrintable(t.text) << "\" contrast "
                          << t.contrast;
    }
    QApplication::setPalette(original);
}

// The club lists by name as a German reader looks them up ("FC St. Pauli"
// before "Fortuna", "Fortuna" before "FSV"), and the comparison offers every
// club but the chosen one, chosen by the keyboard alone.
TEST_F(ViewsWindowTest, ClubListsByNameAndTheComparisonWithoutTheClub)
{
    window->ShowLeague(1);
    frmViews &v = commands->OpenViews();
    v.ShowPage(frmViews::Club);
    const auto texts = [&](const char *name) {
        QStringList items;
        const auto *list = v.findChild<QComboBox *>(QLatin1String(name));
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    };
    const QStringList clubs = {
        QStringLiteral("1. FC Union Berlin"), QStringLiteral("Alemannia Aachen"), QStringLiteral("Dynamo Dresden"),
        QStringLiteral("Eintracht Braunschweig"), QStringLiteral("Eintracht Frankfurt"),
        QStringLiteral("Energie Cottbus"), QStringLiteral("Erzgebirge Aue"), QStringLiteral("FC Ingolstadt 04"),
        QStringLiteral("FC St. Pauli"), QString::fromUtf8("Fortuna Düsseldorf"), QStringLiteral("FSV Frankfurt"),
        QStringLiteral("Hansa Rostock"), QStringLiteral("Karlsruher SC"), QStringLiteral("MSV Duisburg"),
        QStringLiteral("SC Paderborn 07"), QString::fromUtf8("SpVgg Greuther Fürth"),
        QString::fromUtf8("TSV 1860 München"), QStringLiteral("VfL Bochum")};
    EXPECT_EQ(texts("cmbClub"), clubs);
    auto *club = v.findChild<QComboBox *>(QStringLiteral("cmbClub"));
    auto *opponent = v.findChild<QComboBox *>(QStringLiteral("cmbOpponent"));
    club->setFocus();
    QTest::keyClick(club, Qt::Key_Home);
    ASSERT_EQ(club->currentText(), clubs[0]);
    EXPECT_EQ(texts("cmbOpponent"), QStringList{QStringLiteral("< Keiner >")} + clubs.mid(1));

    // Down in the opponent list, then in the club list: the opponent stays,
    // the new club leaves the comparison and the old one comes back.
    opponent->setFocus();
    QTest::keyClick(opponent, Qt::Key_Down);
    QTest::keyClick(opponent, Qt::Key_Down);
    EXPECT_EQ(opponent->currentText(), QStringLiteral("Dynamo Dresden"));
    club->setFocus();
    QTest::keyClick(club, Qt::Key_Down);
    EXPECT_EQ(club->currentText(), QStringLiteral("Alemannia Aachen"));
    EXPECT_EQ(opponent->currentText(), QStringLiteral("Dynamo Dresden"));
    EXPECT_FALSE(texts("cmbOpponent").contains(QStringLiteral("Alemannia Aachen")));
    EXPECT_TRUE(texts("cmbOpponent").contains(QStringLiteral("1. FC Union Berlin")));
    EXPECT_TRUE(v.Sheet().title.contains("Alemannia Aachen"));
}

// The coloured places: each zone's name beside its colour under a table, and
// as the tool tip of a row's position in the main window.
TEST_F(ViewsWindowTest, TheZonesOfTheColouredPlaces)
{
    window->ShowLeague(0);
    frmViews &v = commands->OpenViews();
    v.ShowPage(frmViews::Home);
    QStringList legend;
    for (const QLabel *zone : v.findChildren<QLabel *>(QStringLiteral("lblZone")))
        if (zone->isVisibleTo(&v)) {
            legend << zone->text();
            EXPECT_EQ(zone->palette().color(QPalette::Window), QColor::fromRgb(ColourLiteralToRgb(
                          season->Colours.colour(zone->toolTip().section(u' ', 1, 1).toInt(), 0))));
        }
    EXPECT_EQ(legend, (QStringList{QStringLiteral("Meister"), QStringLiteral("Champions League"),
                                   QStringLiteral("Champions-League-Qualifikation"),
                                   QStringLiteral("Europa League"), QStringLiteral("Relegation"),
                                   QStringLiteral("Abstieg")}));

    const struct { int row; const char *tip; } tips[] = {
        {0, "Platz 1: Meister"}, {2, "Platz 3: Champions League"}, {8, ""},
        {15, "Platz 16: Relegation"}, {17, "Platz 18: Abstieg"}};
    for (const auto &t : tips)
        EXPECT_EQ(line(t.row)->rankTip(), QLatin1String(t.tip)) << t.row;
    // Shown over the position, not over the rest of the row.
    const QPoint rank = TableLine::cellRect(TableLine::Rank).center();
    QHelpEvent over(QEvent::ToolTip, rank, line(15)->mapToGlobal(rank));
    QApplication::sendEvent(line(15), &over);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Platz 16: Relegation"));
    const QPoint team = TableLine::cellRect(TableLine::Team).center();
    QHelpEvent beside(QEvent::ToolTip, team, line(15)->mapToGlobal(team));
    QApplication::sendEvent(line(15), &beside);
    for (int i = 0; i < 100 && QToolTip::isVisible(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(QToolTip::isVisible());
}
