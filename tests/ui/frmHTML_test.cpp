// The HTML export window on the small season of the output tests, with the
// save dialog played by a script and messages recorded.
#include "ui/dialogs/frmHTML.h"

#include "core/cp1252.h"
#include "core/settings.h"
#include "scripted_dialogs.h"
#include "tests/output/output_fixture.h"
#include "tests/support/recording_ports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// Each test gets a temporary settings file, a fixed clock, recorded messages and scripted dialogs.
// The season comes from the output tests, so exports can be compared with their golden files.
class frmHTMLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before every test, so any reading of KTF_SERVER during the test sees this loopback
        // address.
        qputenv("KTF_SERVER", "127.0.0.1:41112");
        season = test::OutputSeason();
    }

    // The window as the main window opens it, showing match day `mainDayIndex` + 1.
    std::unique_ptr<frmHTML> open(int mainDayIndex = -1)
    {
        // The window has no parent; `&dialogs` routes its save dialog to the script.
        auto w = std::make_unique<frmHTML>(*season, settings, clock, ui, mainDayIndex, nullptr,
                                           &dialogs);
        w->show();
        return w;
    }
    // Unlike other lookups, a missing child is not reported here; the caller gets nullptr.
    template <class T> static T *child(QWidget &w, const char *name)
    {
        return w.findChild<T *>(QLatin1String(name));
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // A file that cannot be opened reads as empty, so a missing export fails the comparison
    // instead of stopping the test.
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("KTF1112.ini"))};
    const FixedClock clock{QDate(2011, 8, 20)}; // match day 3 is the current one
    test::RecordingUi ui;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<SeasonState> season;
};

} // namespace

TEST_F(frmHTMLTest, OpensOnTheMainWindowsLeagueAndDay)
{
    // Index 1 from the main window means match day 2, which is list entry 1.
    auto w = open(1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("HTML-Export  -  KTF 11/12 v2.0.6.1  (c) KTF-Projekt"));
    auto *liga = child<QComboBox>(*w, "cmbLiga");
    auto *day = child<QComboBox>(*w, "cmbDay");
    auto *teams = child<QComboBox>(*w, "cmbTeams");
    // Six leagues; entry 5 checks the umlaut survives into the list text.
    EXPECT_EQ(liga->count(), 6);
    EXPECT_EQ(liga->itemText(5), QString::fromUtf8("Regionalliga Süd"));
    EXPECT_EQ(liga->currentIndex(), 0);
    // The list ends at the last match day with a date.
    EXPECT_EQ(day->count(), 3);
    EXPECT_EQ(day->itemText(2), QStringLiteral("3. Spieltag"));
    // Entry 1 is match day 2, as passed to open().
    EXPECT_EQ(day->currentIndex(), 1);
    // 18 clubs plus the "< Keine >" entry at the top.
    EXPECT_EQ(teams->count(), 19);
    EXPECT_EQ(teams->itemText(0), QStringLiteral("< Keine >"));
    EXPECT_EQ(teams->itemText(1), QStringLiteral("Borussia Dortmund"));
    EXPECT_EQ(teams->currentIndex(), 1) << "nothing stored: the first club";
    EXPECT_TRUE(child<QCheckBox>(*w, "chkExportTable")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*w, "chkExportDay")->isChecked());

    // With -1 the window falls back to the clock's current match day 3, entry 2.
    EXPECT_EQ(open(-1)->findChild<QComboBox *>(QStringLiteral("cmbDay"))->currentIndex(), 2)
        << "without a day of the main window: the current match day";
}

TEST_F(frmHTMLTest, PreselectsTheStoredFavourite)
{
    struct Case {
        const char *stored;
        int entry;
    };
    // A stored favourite n from 0 to 17 selects entry n + 1, and -1 selects "< Keine >".
    // Out-of-range values (18, -2) and text that is not a number fall back to entry 1, the first
    // club.
    const Case cases[] = {{"2", 3}, {"-1", 0}, {"17", 18}, {"18", 1}, {"-2", 1}, {"x", 1}};
    for (const Case &c : cases) {
        // Written before each open(), so every new window reads the new value.
        ASSERT_TRUE(settings.WriteSetting(SecHtml, "fav0", c.stored));
        EXPECT_EQ(open()->findChild<QComboBox *>(QStringLiteral("cmbTeams"))->currentIndex(),
                  c.entry)
            << c.stored;
    }
}

TEST_F(frmHTMLTest, ExportNeedsAFragmentAndADay)
{
    auto w = open();
    auto *table = child<QCheckBox>(*w, "chkExportTable");
    auto *day = child<QCheckBox>(*w, "chkExportDay");
    auto *generate = child<QPushButton>(*w, "cmdGenerate");
    // The first click unchecks the table; the day fragment alone still allows an export.
    QTest::mouseClick(table, Qt::LeftButton);
    EXPECT_TRUE(generate->isEnabled());
    QTest::mouseClick(day, Qt::LeftButton);
    EXPECT_FALSE(generate->isEnabled());
    QTest::mouseClick(day, Qt::LeftButton);
    EXPECT_TRUE(generate->isEnabled());
    // A league without data offers no match day.
    child<QComboBox>(*w, "cmbLiga")->setCurrentIndex(2);
    EXPECT_EQ(child<QComboBox>(*w, "cmbDay")->count(), 0);
    EXPECT_FALSE(generate->isEnabled());
}

TEST_F(frmHTMLTest, ExportWritesTheFragmentsConfirmsAndRemembersTheFavourite)
{
    struct Case {
        int teamEntry;
        const char *golden;
        const char *stored;
    };
    // The stored favourite is the team entry minus one: entry 3 stores "2", "< Keine >" stores
    // "-1".
    const Case cases[] = {{3, "html-day3-fav.html", "2"}, {0, "html-day3.html", "-1"}};
    for (const Case &c : cases) {
        auto w = open(2);
        child<QComboBox>(*w, "cmbTeams")->setCurrentIndex(c.teamEntry);
        // The save dialog completes "export.html" to "export.html.html".
        dialogs.fileAnswer = {true, path("export.html"), 0};
        // Cleared on every pass, so each export must yield exactly one message.
        ui.messages.clear();
        QTest::mouseClick(child<QPushButton>(*w, "cmdGenerate"), Qt::LeftButton);

        EXPECT_TRUE(test::MatchesGolden(QString::fromLatin1(c.golden), read(path("export.html"))));
        // The doubled ".html" was removed before writing, so only the single-extension file
        // exists.
        EXPECT_FALSE(QFile::exists(path("export.html.html")));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(ui.messages[0].text,
                  "Daten erfolgreich nach \"" + toCp1252(path("export.html")) + "\" exportiert.");
        EXPECT_EQ(settings.ReadSetting(SecHtml, "fav0", "?"), c.stored);
        // A successful export accepts the dialog and hides it.
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(frmHTMLTest, OnlyTheTableWhenTheDayIsUnchecked)
{
    auto w = open(0);
    QTest::mouseClick(child<QCheckBox>(*w, "chkExportDay"), Qt::LeftButton);
    // Filter index 1 keeps the ".txt" name as chosen.
    dialogs.fileAnswer = {true, path("tabelle.txt"), 1};
    QTest::mouseClick(child<QPushButton>(*w, "cmdGenerate"), Qt::LeftButton);
    const QByteArray file = read(path("tabelle.txt"));
    // Lines end in CRLF, and the table fragment ends with two empty lines.
    EXPECT_TRUE(file.startsWith("<!-- Tabelle START -->\r\n"));
    EXPECT_TRUE(file.endsWith("<!-- Tabelle ENDE -->\r\n\r\n\r\n"));
    EXPECT_FALSE(file.contains("Spieltag START"));
}

TEST_F(frmHTMLTest, CancelOrAnUnwritableFileKeepsTheWindowOpen)
{
    // This favourite must survive the cancelled and the failed attempts unchanged.
    ASSERT_TRUE(settings.WriteSetting(SecHtml, "fav0", "5"));
    auto w = open();
    child<QComboBox>(*w, "cmbTeams")->setCurrentIndex(0);
    // `fileAnswer` is still its default, a cancel: no message and no file.
    QTest::mouseClick(child<QPushButton>(*w, "cmdGenerate"), Qt::LeftButton); // cancelled
    EXPECT_EQ(dialogs.fileDialogs, 1);
    EXPECT_TRUE(ui.messages.isEmpty());

    // The folder "fehlt" does not exist, so the file cannot be created.
    const QString unwritable = path("fehlt/export.html");
    dialogs.fileAnswer = {true, unwritable, 0};
    QTest::mouseClick(child<QPushButton>(*w, "cmdGenerate"), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(ui.messages[0].text.startsWith("Die Datei \"" + toCp1252(unwritable) + "\""));
    EXPECT_FALSE(QFile::exists(unwritable));

    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(settings.ReadSetting(SecHtml, "fav0", "?"), "5") << "stored only after an export";
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

// Only an exact lowercase repeat of ".html", ".htm" or ".txt" loses one copy. A case difference or
// two different extensions keep the name as it is, and ".html.html" becomes ".html".
TEST(frmHTML, DoubledExtensions)
{
    struct Case {
        const char *chosen;
        const char *written;
    };
    const Case cases[] = {{"a.html.html", "a.html"},   {"a.htm.htm", "a.htm"},
                          {"a.txt.txt", "a.txt"},      {"a.HTML.html", "a.HTML.html"},
                          {"a.html.HTML", "a.html.HTML"}, {"a.txt.html", "a.txt.html"},
                          {"a.html", "a.html"},        {".html.html", ".html"}};
    for (const Case &c : cases)
        EXPECT_EQ(frmHTML::RemoveDoubledExtension(QString::fromLatin1(c.chosen)),
                  QString::fromLatin1(c.written))
            << c.chosen;
}
