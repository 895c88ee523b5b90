// Typing results into the match-day panel and applying them; the two
// download buttons.
#include "core/save_failure.h"
#include "core/season_records.h"
#include "core/own_results_store.h"
#include "core/program_settings.h"
#include "core/season_store.h"
#include "tests/support/recording_ports.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/common/WrapButton.h"
#include "tests/ui/modal_driver.h"
#include "ui/common/ctrStatusProgressBar.h"
#include "pictures/program_colours.h"
#include "ui/main/DayMenuSlider.h"
#include "ui/main/OwnResultsControls.h"
#include "ui/main/ResultEntry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace ktf;

namespace {

// A data source that runs a probe while "the download" is under way.
class ProbeSource final : public SeasonSource {
public:
    // Called from inside FetchSeasonData, before the answer is returned, so a test can inspect or
    // click the window while the download is still running.
    std::function<void()> probe;
    // By default every download fails with the no-connection text, which gives the one connection
    // message counted after a failed download.
    QByteArray answer = NoConnectionText();
    // Counts fetches, so a test can show that a second click during a download started no new one.
    int requests = 0;
    // Ignores the status port and both numbers: it counts the call, runs the probe synchronously
    // and returns the preset answer with an empty second part.
    SeasonAnswer FetchSeasonData(StatusPort &, int, qint32) override
    {
        ++requests;
        if (probe)
            probe();
        return {answer, {}};
    }
};

// Opens league 4, wires a store to this fixture's source and ui, opens the day panel fully and
// shows day 1 with its first fixture made unplayed, so tests can type a new result into it.
struct ResultBoxes : test::MainWindowFixture {
    ResultBoxes()
    {
        open(4);
        // The store uses this fixture's ProbeSource and RecordingUi, so downloads go through the
        // probe and message boxes are recorded instead of shown.
        store = std::make_unique<SeasonStore>(*season, settings, source, ui, clock);
        window->SetSeasonStore(store.get());
        // Without an active window, setFocus and key clicks would not reach the boxes.
        QApplication::setActiveWindow(window.get());
        window->ToggleDayMenu();
        // ToggleDayMenu only starts the slide; ticking until it stops finishes the animation
        // synchronously, so the panel's boxes and buttons are in their open state before any test
        // acts.
        while (window->Slider().IsMoving())
            const_cast<DayMenuSlider &>(window->Slider()).Tick();
        // Day 1 of Regionalliga West with its first fixture not played yet.
        season->Grid.at(0, 4, 0)->Played = false;
        // An unplayed fixture carries -1 for both goals, the same pair an emptied box produces
        // when applied.
        season->Grid.at(0, 4, 0)->HomeGoals = season->Grid.at(0, 4, 0)->AwayGoals = -1;
        // Shown again after the grid edit, so the boxes display the altered fixture; day 1 is Grid
        // day index 0.
        showDay(4, 1);
    }
    // Boxes come in pairs per fixture: boxes 0/1 are slot 0's home and away goals, 2/3 slot 1's,
    // 4/5 slot 2's, as the tests below use them.
    QLineEdit *box(int i) const { return child<QLineEdit>("txtResults", i); }
    void type(int i, const QString &keys)
    {
        // Focus first, so the box's focus behaviour applies and the keys pass through the same
        // filtering as real typing.
        box(i)->setFocus();
        QTest::keyClicks(box(i), keys);
    }
    // Sums the goals-for column over all team slots; each goal of an applied result adds to it
    // once, so applying 2:1 raises it by exactly 3.
    int goalsShown() const
    {
        int sum = 0;
        for (int r = 0; r < kTeamSlots; ++r)
            sum += cell(TableLine::GoalPlus, r).toInt();
        return sum;
    }
    bool pending() const
    {
        // The apply button takes this back colour while typed changes wait to be applied; any
        // other colour means nothing is pending.
        return child<WrapButton>("cmdUpdateTable")->BackColour() == QColor(255, 224, 192);
    }
    // The league as the settings store holds it.
    MatchRecord stored(int slot, int dayIndex) const
    {
        // A separate SeasonState and SeasonStore read the league back from the settings, so checks
        // see what was written rather than the window's memory.
        auto other = std::make_unique<SeasonState>();
        // The const_casts are needed because this method is const while SeasonStore takes
        // non-const references.
        SeasonStore reader(*other, const_cast<SettingsStore &>(settings), const_cast<ProbeSource &>(source),
                           const_cast<test::RecordingUi &>(ui), clock);
        test::RecordingStatus status;
        // A failed read fails the test here instead of yielding a default record silently.
        EXPECT_TRUE(reader.LoadStoredSeasonData(status, 4));
        return other->Grid.get(slot, 4, dayIndex);
    }

    // Declared before store, so store, which takes both by reference, is destroyed first.
    ProbeSource source;
    test::RecordingUi ui;
    std::unique_ptr<SeasonStore> store;
};

TEST_F(ResultBoxes, TwoAndOneThenEnterCountsTheResultOnceAndStoresTheLeague)
{
    const int before = goalsShown();
    // Counts table redraws, to show the result was applied once only.
    QSignalSpy drawn(window.get(), &frmMain::TableShown);
    type(0, QStringLiteral("2"));
    // One digit in one box is enough to mark changes as pending.
    EXPECT_TRUE(pending());
    type(1, QStringLiteral("1"));
    // Return in the away box applies; one TableShown signal proves the default button did not
    // apply a second time.
    QTest::keyClick(box(1), Qt::Key_Return);

    const MatchRecord &r = season->Grid.get(0, 4, 0);
    EXPECT_TRUE(r.Played);
    EXPECT_EQ(r.HomeGoals, 2);
    EXPECT_EQ(r.AwayGoals, 1);
    EXPECT_EQ(drawn.size(), 1); // applied once: the default button did not run as well
    EXPECT_EQ(goalsShown(), before + 3);
    EXPECT_FALSE(pending());
    const MatchRecord kept = stored(0, 0);
    EXPECT_TRUE(kept.Played);
    EXPECT_EQ(kept.HomeGoals, 2);
    EXPECT_EQ(kept.AwayGoals, 1);
}

TEST_F(ResultBoxes, AFailedSaveIsReportedAndTheResultStaysShown)
{
    // A file where the settings folder should be: nothing can be written.
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    QFile blocker(dir.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    type(0, QStringLiteral("3"));
    type(1, QStringLiteral("0"));
    // Applying still changes the grid in memory; the failed save only adds one exclamation
    // message.
    window->ApplyResults();
    EXPECT_EQ(season->Grid.get(0, 4, 0).HomeGoals, 3);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, SaveFailedText());
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    blocker.remove();
}

TEST_F(ResultBoxes, EmptyingABoxMakesTheFixtureUnplayed)
{
    // Precondition: slot 1 is played, so turning it unplayed is observable.
    ASSERT_TRUE(season->Grid.get(1, 4, 0).Played);
    box(3)->setFocus();
    // Backspace empties the whole box because focusing selected its text, as
    // FocusSelectsTheTextAndColoursTheBox checks.
    QTest::keyClick(box(3), Qt::Key_Backspace); // its text was selected on entry
    EXPECT_TRUE(box(3)->text().isEmpty());
    // One emptied box is enough: the fixture becomes unplayed with -1:-1 and both of its boxes are
    // blank, in memory and in storage.
    window->ApplyResults();
    const MatchRecord &r = season->Grid.get(1, 4, 0);
    EXPECT_FALSE(r.Played);
    EXPECT_EQ(r.HomeGoals, -1);
    EXPECT_EQ(r.AwayGoals, -1);
    EXPECT_TRUE(box(2)->text().isEmpty());
    EXPECT_TRUE(box(3)->text().isEmpty());
    EXPECT_FALSE(stored(1, 0).Played);
}

TEST_F(ResultBoxes, OnlyDigitsAndBackspaceReachABox)
{
    struct Case { const char *keys; const char *shown; };
    // Traced: "-3" drops the sign and keeps 3, "1x2" drops the x and keeps 12, "123" stops at two
    // digits (12), and letters or non-ASCII characters give an empty box.
    const Case cases[] = {{"a", ""}, {"-3", "3"}, {" 7", "7"}, {"1x2", "12"}, {"123", "12"}, {"Ö", ""}};
    for (const Case &c : cases) {
        box(0)->clear();
        type(0, QString::fromUtf8(c.keys));
        EXPECT_EQ(box(0)->text(), QString::fromUtf8(c.shown)) << c.keys;
    }
    // After the last case the box is empty, so typing 12 then Backspace leaves 1.
    type(0, QStringLiteral("12"));
    QTest::keyClick(box(0), Qt::Key_Backspace);
    EXPECT_EQ(box(0)->text(), QStringLiteral("1"));
}

TEST_F(ResultBoxes, FocusSelectsTheTextAndColoursTheBox)
{
    const QString old = box(2)->text();
    ASSERT_FALSE(old.isEmpty());
    box(2)->setFocus();
    // Focusing selects the whole text, so the next digit replaces it instead of being appended.
    EXPECT_EQ(box(2)->selectedText(), old);
    EXPECT_EQ(box(2)->palette().color(QPalette::Base), QColor(255, 128, 128));
    QTest::keyClicks(box(2), QStringLiteral("9"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("9"));
    box(3)->setFocus();
    // Leaving a box restores its white face; only the focused box is light red.
    EXPECT_EQ(box(2)->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(box(3)->palette().color(QPalette::Base), QColor(255, 128, 128));
}

// The first box has the focus when the panel opens; a click into it selects
// its text like a click into any other box, so the digit typed replaces it.
TEST_F(ResultBoxes, AClickIntoAnyBoxThenADigitReplacesItsText)
{
    // Box 0 already has the focus, so the click must select its text anyway; box 2 gets its focus
    // from the click itself.
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        box(i)->setText(QStringLiteral("1"));
        if (i == 0) {
            box(0)->setFocus();
            ASSERT_TRUE(box(0)->hasFocus());
        }
        QTest::mouseClick(box(i), Qt::LeftButton, {}, box(i)->rect().center());
        // Lets the events queued by the click run before the digit is typed.
        QCoreApplication::processEvents();
        QTest::keyClicks(box(i), QStringLiteral("7"));
        EXPECT_EQ(box(i)->text(), QStringLiteral("7"));
    }
}

TEST_F(ResultBoxes, AnotherDayDropsTypedChangesAndTheMarker)
{
    type(2, QStringLiteral("5"));
    EXPECT_TRUE(pending());
    // Choosing another day drops the typed changes and clears the pending marker without applying
    // anything.
    child<QComboBox>("cmbDays", 0)->setCurrentIndex(1);
    EXPECT_FALSE(pending());
    showDay(4, 1);
    // Back on day 1, box 2 shows the grid's value again, not the unapplied 5.
    EXPECT_NE(box(2)->text(), QStringLiteral("5"));
    EXPECT_EQ(season->Grid.get(1, 4, 0).HomeGoals, box(2)->text().toInt());
}

TEST_F(ResultBoxes, PastedTextThatIsNoNumberLeavesItsFixtureAlone)
{
    const MatchRecord before = season->Grid.get(1, 4, 0);
    // setText skips the key filter, so text that is no number can reach a box this way.
    box(2)->setText(QStringLiteral("x1")); // what a paste can bring
    box(4)->setText(QStringLiteral("4"));
    box(5)->setText(QStringLiteral("0"));
    // The fixture holding the bad text is skipped, while slot 2's valid 4:0 is still applied.
    window->ApplyResults();
    EXPECT_EQ(season->Grid.get(1, 4, 0).HomeGoals, before.HomeGoals);
    EXPECT_EQ(season->Grid.get(1, 4, 0).Played, before.Played);
    EXPECT_EQ(season->Grid.get(2, 4, 0).HomeGoals, 4); // the others are applied
    EXPECT_EQ(season->Grid.get(2, 4, 0).AwayGoals, 0);

    struct Case { const char *text; int goals; };
    // Goals trims surrounding spaces and accepts leading zeros, but rejects signs, trailing
    // letters, empty text and non-ASCII digits; value_or(-1) turns a rejection into -1.
    const Case cases[] = {{"7", 7}, {" 3 ", 3}, {"07", 7}, {"-1", -1}, {"+1", -1}, {"1a", -1},
                          {"", -1}, {"٣", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(ResultEntry::Goals(QString::fromUtf8(c.text)).value_or(-1), c.goals) << c.text;
}

TEST_F(ResultBoxes, EachDownloadButtonIsDisabledWhileItsDownloadRuns)
{
    // Index 0 is the command column's button, index 1 the panel's.
    QPushButton *const buttons[] = {child<QPushButton>("cmdDownloadDays", 0),
                                    child<QPushButton>("cmdDownloadDays", 1)};
    // The panel is open: its own button is the usable one.
    bool enabledDuring = true;
    // Runs mid-download: it records whether the panel button was enabled, clicks it again and
    // applies the typed 9; the request count and the unchanged stored entry show that neither did
    // anything.
    source.probe = [&] {
        enabledDuring = buttons[1]->isEnabled();
        buttons[1]->click(); // a second click while it runs starts nothing
        window->ApplyResults(); // nor does applying rewrite the league meanwhile
    };
    const int stored = settings.ReadSetting(SecData, "114", "").size();
    // Gives the probe's ApplyResults something it could write.
    type(0, QStringLiteral("9"));
    buttons[1]->click();
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(source.requests, 1);
    EXPECT_TRUE(buttons[1]->isEnabled());
    // With the panel open only its button is enabled afterwards; the column's stays disabled.
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_EQ(settings.ReadSetting(SecData, "114", "").size(), stored);
    EXPECT_EQ(ui.messages.size(), 1); // the connection message of the failed download

    // Closed: the command column's button does the same.
    window->ToggleDayMenu();
    while (window->Slider().IsMoving())
        const_cast<DayMenuSlider &>(window->Slider()).Tick();
    // After closing the panel the roles swap: the column's button is the usable one and is
    // disabled during its own download.
    source.probe = [&] { enabledDuring = buttons[0]->isEnabled(); };
    buttons[0]->click();
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(source.requests, 2);
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[1]->isEnabled());
}

TEST_F(ResultBoxes, ADownloadedLeagueIsNotDrawnOverALeagueChosenMeanwhile)
{
    // A readable answer, so this download succeeds and writes into league 4's grid.
    source.answer = "1|0508111400|0|1|2|1";
    // Switching to league 2 during the download must not make the finished download redraw league
    // 4 over it.
    source.probe = [&] { child<QComboBox>("cmbLiga", 0)->setCurrentIndex(2); };
    child<QPushButton>("cmdDownloadDays", 1)->click();
    EXPECT_EQ(season->CurrentLeague, 2);
    EXPECT_EQ(child<QComboBox>("cmbDays", 0)->count(), MatchDayCount(2)); // league 2's days stay
    EXPECT_EQ(season->Grid.get(0, 4, 0).HomeGoals, 2);                    // league 4 was downloaded
    // Day index 1 of league 4 now has no kick-off, showing that the grid holds the downloaded
    // data.
    EXPECT_TRUE(season->Grid.get(0, 4, 1).KickOff.isEmpty());
}

// ktf-cli stores a newer copy of the shown league while the window is open:
// day 2's first match 7:7, data version 5.
struct NewerCopyElsewhere : ResultBoxes {
    NewerCopyElsewhere()
    {
        // Stores the league as the window holds it, so the second store starts from that copy.
        EXPECT_TRUE(store->SaveSeasonData(4)); // the league as the window shows it
        auto other = std::make_unique<SeasonState>();
        // A second SettingsStore on the same file stands for a separate program writing it.
        SettingsStore otherSettings(settings.path());
        SeasonStore cli(*other, otherSettings, source, ui, clock);
        test::RecordingStatus status;
        EXPECT_TRUE(cli.LoadStoredSeasonData(status, 4));
        SetValue(*other->Grid.at(0, 4, 1), {true, 7, 7});
        EXPECT_TRUE(cli.SaveSeasonData(4));
        // Data version 5 marks that copy as newer than the window's.
        EXPECT_TRUE(otherSettings.WriteSetting(SecData, DataVersionKey(4), "5"));
    }
};

TEST_F(NewerCopyElsewhere, ApplyingWritesOntoTheNewerCopy)
{
    ASSERT_NE(ValueOf(season->Grid.get(0, 4, 1)), (MatchValue{true, 7, 7}));
    type(0, QStringLiteral("2"));
    type(1, QStringLiteral("1"));
    window->ApplyResults();
    // Applying merges the typed fixture into the newer stored copy instead of overwriting it with
    // the window's older grid.
    EXPECT_EQ(ValueOf(stored(0, 1)), (MatchValue{true, 7, 7})) << "the newer copy stays";
    EXPECT_EQ(ValueOf(stored(0, 0)), (MatchValue{true, 2, 1}));
    EXPECT_EQ(settings.ReadSetting(SecData, DataVersionKey(4), ""), "5");
    // The window takes over the newer copy too, while the typed box keeps its 2.
    EXPECT_EQ(ValueOf(season->Grid.get(0, 4, 1)), (MatchValue{true, 7, 7})) << "and the window holds it";
    EXPECT_EQ(box(0)->text(), QStringLiteral("2"));
}

TEST_F(NewerCopyElsewhere, AnotherDayShowsTheNewerCopy)
{
    // Changing the day reloads the stored copy, so day index 1 shows 7:7, and the other day list
    // follows to index 1.
    child<QComboBox>("cmbDays", 0)->setCurrentIndex(1);
    EXPECT_EQ(ValueOf(season->Grid.get(0, 4, 1)), (MatchValue{true, 7, 7}));
    EXPECT_EQ(box(0)->text(), QStringLiteral("7"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("7"));
    EXPECT_EQ(child<QComboBox>("cmbDays", 1)->currentIndex(), 1);
}

} // namespace

// Own results: drawn apart, counted in the status text, taken back from the
// menus and with Ctrl+Backspace, and asked about when the window closes.
namespace {

struct OwnResultBoxes : ResultBoxes {
    // Day 1 after typing: slot 0 (not played officially) 1:3, slot 1 (played) 0:0.
    OwnResultBoxes()
    {
        // Taken before typing, because applying overwrites slot 1's official 1:3-free value; later
        // tests compare restores against it.
        official1 = ValueOf(season->Grid.get(1, 4, 0));
        type(0, QStringLiteral("1"));
        type(1, QStringLiteral("3"));
        type(2, QStringLiteral("0"));
        type(3, QStringLiteral("0"));
        // Slot 0 was unplayed and slot 1 played officially; after this apply both count as own
        // results.
        window->ApplyResults();
    }
    OwnResults records() const { return ReadOwnResults(settings, 4); }
    QString status() const { return window->StatusBar().Text(); }
    OwnResultsControls &controls() const { return *window->findChild<OwnResultsControls *>(); }
    // Pixels of the box drawn in the own results' blue.
    int bluePixels(int i) const
    {
        // Without focus the light-red focus face is not painted, so only the text colour decides
        // the count.
        box(i)->clearFocus();
        const QImage image = box(i)->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as the own-result blue when blue is strong and red and green are
                // both weak.
                n += c.blue() > 120 && c.red() < 80 && c.green() < 80 ? 1 : 0;
            }
        return n;
    }
    // Answers the question that `action` opens with the button captioned `answer`.
    QString answer(const std::function<void()> &action, const QString &answer)
    {
        QString asked;
        // DriveModal runs the action and hands the modal box to the lambda, which records the
        // question and clicks the button whose caption, without its & shortcut mark, matches the
        // answer.
        test::DriveModal(action, [&](QWidget &modal) {
            auto *box = qobject_cast<QMessageBox *>(&modal);
            ASSERT_NE(box, nullptr);
            asked = box->text();
            for (QAbstractButton *b : box->buttons())
                if (b->text().remove(QLatin1Char('&')) == answer)
                    b->click();
        });
        // The window system gives the window its focus back.
        QApplication::setActiveWindow(window.get());
        return asked;
    }
    MatchValue official1;
};

} // namespace

TEST_F(OwnResultBoxes, OwnResultsAreDrawnApartWithTheOfficialValueAsToolTip)
{
    ASSERT_EQ(records().size(), 2);
    EXPECT_EQ(box(0)->toolTip(), QStringLiteral("Amtlich: noch nicht gespielt"));
    // A box holding an own result shows the official value as its tooltip; box 4 has none, so its
    // tooltip is empty.
    EXPECT_EQ(box(3)->toolTip(), QStringLiteral("Amtlich: ") + QString::fromLatin1(ValueText(official1)));
    EXPECT_EQ(box(4)->toolTip(), QString());
    EXPECT_GT(bluePixels(0), 0);
    EXPECT_GT(bluePixels(3), 0);
    EXPECT_EQ(bluePixels(4), 0) << "an official result stays black";
    EXPECT_EQ(status(), QStringLiteral("Fertig \u2013 Tabelle enthält 2 eigene Ergebnisse"));

    // Focus keeps the own colour on the box's light-red face.
    box(0)->setFocus();
    EXPECT_EQ(box(0)->palette().color(QPalette::Text), colours::OwnResultText);
}

TEST_F(OwnResultBoxes, ABoxsMenuRestoresItsOneFixture)
{
    // Box 4 belongs to slot 2, which has no own result, so its restore entry is present but
    // disabled.
    std::unique_ptr<QMenu> plain(controls().MakeGoalBoxMenu(4));
    std::unique_ptr<QMenu> menu(controls().MakeGoalBoxMenu(3));
    const auto restore = [](QMenu &m) {
        for (QAction *a : m.actions())
            if (a->text() == OwnResultsControls::RestoreCaption())
                return a;
        return static_cast<QAction *>(nullptr);
    };
    ASSERT_NE(restore(*plain), nullptr);
    EXPECT_FALSE(restore(*plain)->isEnabled());
    ASSERT_TRUE(restore(*menu)->isEnabled());
    // Restoring affects slot 1 only: the official value returns in memory and in storage, one own
    // result remains and the status text turns singular.
    restore(*menu)->trigger();
    EXPECT_EQ(ValueOf(season->Grid.get(1, 4, 0)), official1);
    EXPECT_EQ(ValueOf(stored(1, 0)), official1);
    EXPECT_EQ(records().size(), 1);
    EXPECT_EQ(box(3)->toolTip(), QString());
    EXPECT_EQ(status(), QStringLiteral("Fertig \u2013 Tabelle enthält 1 eigenes Ergebnis"));
}

TEST_F(OwnResultBoxes, CtrlBackspaceDiscardsAllAfterTheQuestion)
{
    const auto ctrlBackspace = [this] {
        box(4)->setFocus();
        QTest::keyClick(box(4), Qt::Key_Backspace, Qt::ControlModifier);
    };
    // Answering No keeps both own results, and the box text shows Ctrl+Backspace was not passed on
    // as an edit.
    EXPECT_EQ(answer(ctrlBackspace, QStringLiteral("Nein")),
              QStringLiteral("Alle eigenen Ergebnisse der Liga verwerfen?"));
    EXPECT_EQ(records().size(), 2);
    EXPECT_FALSE(box(4)->text().isEmpty()) << "the key did not reach the box";

    answer(ctrlBackspace, QStringLiteral("Ja"));
    EXPECT_TRUE(records().isEmpty());
    // Discarding returns slot 0 to its official state, which was unplayed.
    EXPECT_FALSE(season->Grid.get(0, 4, 0).Played);
    EXPECT_EQ(ValueOf(stored(1, 0)), official1);
    EXPECT_EQ(status(), QStringLiteral("Fertig"));

    // The fixture list's menu offers it only while there is something to discard.
    std::unique_ptr<QMenu> menu(controls().MakeFixtureListMenu());
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.last()->text(), OwnResultsControls::DiscardCaption());
    // With no own results left, the discard entry is disabled.
    EXPECT_FALSE(actions.last()->isEnabled());
}

TEST_F(OwnResultBoxes, ClosingWithTypedResultsAsks)
{
    struct Case {
        const char *button;
        bool closed;
        bool applied;
    } cases[] = {{"Abbrechen", false, false}, {"Nein", true, false}, {"Ja", true, true}};
    for (const Case &c : cases) {
        // Reopened on each pass, since the earlier case may have closed it.
        window->show();
        QApplication::setActiveWindow(window.get());
        type(4, QStringLiteral("7"));
        ASSERT_TRUE(pending());
        EXPECT_EQ(answer([this] { window->close(); }, QString::fromLatin1(c.button)),
                  QStringLiteral("Änderungen übernehmen?"));
        EXPECT_EQ(window->isVisible(), !c.closed) << c.button;
        EXPECT_EQ(season->Grid.get(2, 4, 0).HomeGoals == 7, c.applied) << c.button;
        EXPECT_EQ(stored(2, 0).HomeGoals == 7, c.applied) << c.button;
        qint16 day = 1;
        // Showing the day again drops any typed text left over, so the next case starts with
        // nothing pending.
        showDay(4, day); // drops what is left typed
    }
    window->show();
    // With nothing typed, close asks nothing and hides the window at once.
    window->close(); // nothing typed: no question
    EXPECT_FALSE(window->isVisible());
}

TEST_F(OwnResultBoxes, TheMenusOpenWhereTheUserAsksForThem)
{
    // The fixture list's menu, opened as a right click opens it, discards after the question.
    QTimer poll;
    QString asked;
    // The menu runs its own blocking loop, so a zero-interval timer polls for the open popup,
    // answers the discard question inside it and then closes the menu so the loop returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction *a : menu->actions())
            if (a->text() == OwnResultsControls::DiscardCaption() && a->isEnabled())
                asked = answer([a] { a->trigger(); }, QStringLiteral("Ja"));
        menu->close();
    });
    poll.start(0);
    QTextEdit *list = child<QTextEdit>("txtDays");
    // Emitting the signal opens the menu the way a right click would.
    Q_EMIT list->customContextMenuRequested(QPoint(10, 10));
    EXPECT_EQ(asked, QStringLiteral("Alle eigenen Ergebnisse der Liga verwerfen?"));
    EXPECT_TRUE(records().isEmpty());
    // The goal boxes use a custom context menu as well, so their menu comes from the same
    // controls.
    EXPECT_EQ(box(0)->contextMenuPolicy(), Qt::CustomContextMenu);
}
