// The windows driven by the keyboard alone: the main table's rows chosen
// with the arrow keys, the club page opened with Space and the menu with the
// menu key, the links reached by Tab, Enter and Space on the focused button
// of every secondary window, and the focus left where it was after a
// download, an import and applying results.
#include "core/cp1252.h"
#include "core/data_transfer.h"
#include "core/season_store.h"
#include "command_services.h"
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "scripted_dialogs.h"
#include "dialog_test_support.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scripted_source.h"
#include "ui/dialogs/frmExport.h"
#include "ui/dialogs/frmHTML.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/dialogs/frmUpdate.h"
#include "ui/forecast/frmForecast.h"
#include "ui/main/DayMenuSlider.h"
#include "ui/main/MainCommands.h"
#include "ui/main/TableContextMenu.h"
#include "ui/main/TableFocus.h"
#include "ui/views/frmViews.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ktf;

namespace {

struct Keyboard : test::MainWindowFixture, test::CommandServices {
    Keyboard() : CommandServices(*season, settings, clock)
    {
        open(4);
        window->SetSeasonStore(&store);
        commands = new MainCommands(*window, services());
        QApplication::setActiveWindow(window.get());
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    QString focusName() const { return focus() ? focus()->objectName() : QString(); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(focus(), k, mods); }
    int framed() const { return commands->TableMenu().MarkedRow(); }
    QMenu &menu() const { return commands->TableMenu().Menu(); }
    frmViews *views() const { return window->findChild<frmViews *>(); }
    void slide()
    {
        window->ToggleDayMenu();
        while (window->Slider().IsMoving())
            const_cast<DayMenuSlider &>(window->Slider()).Tick();
    }
    // The names of the controls Tab visits from `from` round the window.
    QStringList tabStops(QWidget *from)
    {
        from->setFocus();
        QStringList stops{from->objectName()};
        for (int i = 0; i < 80; ++i) {
            key(Qt::Key_Tab);
            if (focus() == from)
                break;
            stops << focusName();
        }
        return stops;
    }

    MainCommands *commands = nullptr;
};

TEST_F(Keyboard, TheTableFollowsTheLeagueListAndItsRowsAreChosenByKey)
{
    // Tab goes from the league list to the table.
    child<QWidget>("cmbLiga_1")->setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("tblFocus"));

    QSignalSpy announced(child<TableFocus>("tblFocus"), &TableFocus::RowAnnounced);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(framed(), 2);
    // The screen reader is told of the framed row (a focus event on it, sent
    // only where a screen reader listens), which reads its own texts and is
    // the focused, selected row.
    ASSERT_EQ(announced.size(), 2);
    EXPECT_EQ(announced.last().value(0).value<QWidget *>(), line(2));
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(line(2));
    EXPECT_TRUE(row->text(QAccessible::Name).startsWith(QStringLiteral("Platz 3, ")));
    EXPECT_TRUE(row->state().focused);
    EXPECT_TRUE(row->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(line(1))->state().selected);

    // Up stops at the first row, End and Down at the last shown one (19 clubs).
    const struct { Qt::Key key; int row; } moves[] = {
        {Qt::Key_Up, 1}, {Qt::Key_Up, 0}, {Qt::Key_Up, 0}, {Qt::Key_End, 18}, {Qt::Key_Down, 18},
        {Qt::Key_Home, 0}, {Qt::Key_Down, 1}};
    for (const auto &m : moves) {
        key(m.key);
        EXPECT_EQ(framed(), m.row) << m.key;
    }

    // Space opens the framed row's club page.
    key(Qt::Key_Space);
    ASSERT_NE(views(), nullptr);
    EXPECT_EQ(views()->CurrentPage(), frmViews::Club);
    EXPECT_TRUE(views()->Sheet().title.contains(toCp1252(cell(TableLine::Team, 1))));
    QApplication::setActiveWindow(window.get());
    window->activateWindow();
    child<QWidget>("tblFocus")->setFocus();

    // The menu key and Shift+F10 open the table's menu for the framed row.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    for (const auto &[k, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                  std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        menu().hide();
        QApplication::setActiveWindow(window.get());
        child<QWidget>("tblFocus")->setFocus();
        key(k, mods);
        ASSERT_TRUE(menu().isVisible()) << k;
        for (QAction *a : menu().actions())
            if (a->text() == QStringLiteral("Vereinsseite"))
                a->trigger();
        menu().hide();
        EXPECT_TRUE(views()->Sheet().title.contains(toCp1252(cell(TableLine::Team, 3)))) << k;
    }

    // Enter on the table stays with the default button: the current table.
    QApplication::setActiveWindow(window.get());
    child<QWidget>("tblFocus")->setFocus();
    showDay(4, 5);
    key(Qt::Key_Return);
    EXPECT_EQ(child<QComboBox>("cmbDays", 1)->currentIndex() + 1, MatchDayCount(4));
}

TEST_F(Keyboard, TheLinksAreReachedByTabAndOpenOnEnterOrSpace)
{
    test::LinkRecorder links;
    const QStringList stops = tabStops(child<QWidget>("cmdInfo"));
    for (const char *name : {"imgTeamLogo", "lblInfoURL", "lblDayMenu", "tblFocus"})
        EXPECT_TRUE(stops.contains(QLatin1String(name))) << name << " " << stops.join(u' ').toStdString();
    EXPECT_EQ(stops.indexOf(QStringLiteral("tblFocus")), stops.indexOf(QStringLiteral("cmbLiga_1")) + 1);

    child<QWidget>("lblInfoURL")->setFocus();
    key(Qt::Key_Return);
    child<QWidget>("imgTeamLogo")->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(links.opened, (QList<QString>{QString::fromLatin1(commands->HomePageUrl()),
                                            QString::fromLatin1(commands->FanClubUrl())}));

    // "Spieltag-Menü" opens the panel; inside, "Schließen" closes it again.
    child<QWidget>("lblDayMenu")->setFocus();
    key(Qt::Key_Return);
    while (window->Slider().IsMoving())
        const_cast<DayMenuSlider &>(window->Slider()).Tick();
    EXPECT_TRUE(window->Slider().IsOpen());
    child<QWidget>("Label20")->setFocus();
    key(Qt::Key_Space);
    while (window->Slider().IsMoving())
        const_cast<DayMenuSlider &>(window->Slider()).Tick();
    EXPECT_FALSE(window->Slider().IsOpen());
}

TEST_F(Keyboard, TheFocusStaysAfterADownloadAndApplying)
{
    slide();
    // The panel's download button, pressed with Enter: it is disabled while
    // the download runs, and the focus comes back to it afterwards.
    child<QWidget>("cmdDownloadDays", 1)->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(source.requests.size(), 1);
    EXPECT_EQ(focusName(), QStringLiteral("cmdDownloadDays_1"));

    // A typed result applied with Enter: the focus stays in its box.
    QLineEdit *box = child<QLineEdit>("txtResults", 2);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("4"));
    key(Qt::Key_Return);
    EXPECT_EQ(season->Grid.get(1, 4, child<QComboBox>("cmbDays", 0)->currentIndex()).HomeGoals, 4);
    EXPECT_EQ(focus(), box);
}

TEST_F(Keyboard, TheFocusStaysAfterAnImport)
{
    const QString file = dir.filePath(QStringLiteral("daten.ktf"));
    ASSERT_TRUE(ExportData(file, settings, ui));
    QPushButton *cmdExport = child<QPushButton>("cmdExport");
    cmdExport->setFocus();
    bool imported = false;
    test::DriveModal([&] { key(Qt::Key_Return); },
                     [&](QWidget &transfer) {
                         QApplication::setActiveWindow(&transfer);
                         auto *path = transfer.findChild<QLineEdit *>(QStringLiteral("txtFile_0"));
                         path->setText(file);
                         auto *importButton = transfer.findChild<QPushButton *>(QStringLiteral("cmdImportFile"));
                         importButton->setFocus();
                         QTest::keyClick(importButton, Qt::Key_Return); // pressed by Enter
                         imported = ui.messages.size() > 0;
                         EXPECT_EQ(transfer.focusWidget(), importButton);
                         QTest::keyClick(importButton, Qt::Key_Escape);
                     });
    EXPECT_TRUE(imported);
    EXPECT_EQ(window->focusWidget(), cmdExport);
}

// Enter and Space press the focused button in each secondary window; the
// buttons' own work is cut off, so that only the key's effect is seen.
TEST_F(Keyboard, EnterAndSpacePressTheFocusedButtonOfEverySecondaryWindow)
{
    SilentUi silent;
    std::array<qint32, 6> versions{};
    SilentStatus status;
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new frmOptions(settings, program, versions, silent));
    windows.emplace_back(new frmExport({settings, import, status, {}, silent, questions, &dialogs}));
    windows.emplace_back(new frmUpdate(network, silent));
    windows.emplace_back(new frmHTML(*season, settings, clock, silent, -1, nullptr, &dialogs));
    QWidget *owned[] = {&commands->OpenViews(), OpenForecast(window.get(), *season, clock, 4, 1)};
    QList<QWidget *> all;
    for (const auto &w : windows)
        all << w.get();
    all << owned[0] << owned[1];
    for (QWidget *w : all) {
        for (QWidget *other : all)
            other->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QApplication::setActiveWindow(w);
        int buttons = 0;
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            if (!b->isVisible() || !b->isEnabled())
                continue;
            ++buttons;
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QSignalSpy clicked(b, &QAbstractButton::clicked);
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Return);
            EXPECT_EQ(clicked.size(), 1) << qPrintable(w->objectName()) << " Enter on " << qPrintable(b->text());
            QTest::keyClick(b, Qt::Key_Space);
            EXPECT_EQ(clicked.size(), 2) << qPrintable(w->objectName()) << " Space on " << qPrintable(b->text());
        }
        EXPECT_GT(buttons, 0) << qPrintable(w->objectName());
        w->hide();
    }
}

} // namespace
