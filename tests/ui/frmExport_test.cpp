// The data file window with recorded messages, a scripted file dialog and an
// import whose data server is a script.
#include "ui/dialogs/frmExport.h"

#include "core/data_transfer.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "scripted_dialogs.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scripted_source.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

using namespace ktf;

namespace {

// Each test gets its own temporary folder and settings file, a season store fed by a scripted
// source, an import built on that store, and recorders for messages, questions, status and
// dialogs. The members are declared in dependency order: the store and the import hold references
// to earlier members, so moving them up would hand them objects not yet constructed.
class frmExportTest : public ::testing::Test {
protected:
    std::unique_ptr<frmExport> open()
    {
        // The redraw callback only counts into `redraws`, so a test can check how often the window
        // asked for a redraw. Passing `dialogs` makes the file dialogs take their answer from
        // `dialogs.fileAnswer` and record the request in `dialogs.lastFile`.
        auto w = std::make_unique<frmExport>(
            ExportWindowServices{settings, import, status, [this] { ++redraws; }, ui, questions, &dialogs});
        w->show();
        return w;
    }
    // A missing child is reported as a non-fatal failure that names it, and nullptr is still
    // returned to the caller.
    template <class T> static T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // The field is cleared, then filled key by key, so the window's text-change handling runs for
    // each character as it would for a user.
    static void type(QLineEdit *box, const QString &text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("KTF1112.ini"))};
    std::unique_ptr<SeasonState> state = std::make_unique<SeasonState>();
    test::ScriptedSource source;
    test::RecordingUi ui;
    test::RecordingQuestions questions;
    test::RecordingStatus status;
    test::ScriptedDialogs dialogs;
    FixedClock clock{QDate(2012, 3, 1)};
    SeasonStore store{*state, settings, source, ui, clock};
    ProgramSettings program;
    DataImport import{settings, store, program, ui};
    // Counts the calls of the redraw callback passed in open().
    int redraws = 0;
};

} // namespace

TEST_F(frmExportTest, ButtonsFollowTheTypedNames)
{
    // Fixture entries for the import cases: a folder, a named pipe and an empty regular file, each
    // typed by its path below.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.ktf")).constData(), 0600), 0);
    QFile existing(path("da.ktf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    auto w = open();
    EXPECT_EQ(w->windowTitle().left(21), QStringLiteral("Datei Im-/Export  -  "));
    // Typed export names and whether the export button is then enabled. A drive alone, a
    // three-character absolute path, a name without drive or leading slash, and an empty field all
    // leave it disabled.
    const struct {
        QString text;
        bool enabled;
    } exports[] = {
        {QStringLiteral("C:\\a"), true}, {QStringLiteral("C:\\"), false}, {QStringLiteral("/abc"), true},
        {QStringLiteral("/ab"), false},  {QStringLiteral("abcd"), false}, {QString(), false},
    };
    for (const auto &c : exports) {
        type(w->txtFile(1), c.text);
        EXPECT_EQ(child<QPushButton>(*w, "cmdExportFile")->isEnabled(), c.enabled) << qPrintable(c.text);
    }
    // The import button is enabled only for the existing regular file. Every other non-empty name
    // also shows the missing-file label, while an empty field shows neither.
    const struct {
        QString text;
        bool importable;
        bool missingShown;
    } imports[] = {
        {QString(), false, false},
        {path("da.ktf"), true, false},
        {dir.path() + QStringLiteral("\\da.ktf"), false, true}, // "\" is part of the name
        {path("fehlt.ktf"), false, true},
        {path("ordner"), false, true},
        {path("fifo.ktf"), false, true}, // reading it would hang the window

    };
    for (const auto &c : imports) {
        type(w->txtFile(0), c.text);
        EXPECT_EQ(child<QPushButton>(*w, "cmdImportFile")->isEnabled(), c.importable) << qPrintable(c.text);
        EXPECT_EQ(child<QLabel>(*w, "lblFileExists")->isVisible(), c.missingShown) << qPrintable(c.text);
    }
}

TEST_F(frmExportTest, BrowseExportImportAndEscape)
{
    // Stored before the window opens. The import below must leave both the setting and
    // ProgramSettings with this value, even though the setting is overwritten in between.
    settings.WriteSetting(SecProxy, "Address", "proxy.example");
    auto w = open();

    // The save dialog names the file of the export field.
    dialogs.fileAnswer = {true, path("neu/daten.ktf"), 0};
    // The suffix picks the field: _1 is the export field, _0 the import field.
    QTest::mouseClick(child<QPushButton>(*w, "cmdBrowseForFile_1"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.lastFile.Save);
    // Filter 0 is the .ktf filter; filter 1 is used later as the all-files choice.
    ASSERT_EQ(dialogs.lastFile.NameFilters.size(), 2);
    EXPECT_TRUE(dialogs.lastFile.NameFilters[0].startsWith(QStringLiteral("KTF-Daten Datei (*.ktf)")));
    EXPECT_EQ(w->txtFile(1)->text(), path("neu/daten.ktf"));

    // The folder does not exist: the user is asked and agrees.
    questions.answer = true;
    // The folder "neu" does not exist yet, so exactly one question is asked before the file is
    // written.
    QTest::mouseClick(child<QPushButton>(*w, "cmdExportFile"), Qt::LeftButton);
    ASSERT_EQ(questions.questions.size(), 1);
    EXPECT_TRUE(QFile::exists(path("neu/daten.ktf")));
    EXPECT_EQ(ui.messages.last().text, QByteArray("Die Daten wurden erfolgreich exportiert."));

    // The open dialog names the file of the import field; a cancel changes nothing.
    dialogs.fileAnswer = {true, path("neu/daten.ktf"), 0};
    QTest::mouseClick(child<QPushButton>(*w, "cmdBrowseForFile_0"), Qt::LeftButton);
    EXPECT_FALSE(dialogs.lastFile.Save);
    EXPECT_EQ(w->txtFile(0)->text(), path("neu/daten.ktf"));
    // An empty answer plays a cancelled dialog, and the field keeps its previous name.
    dialogs.fileAnswer = {};
    QTest::mouseClick(child<QPushButton>(*w, "cmdBrowseForFile_0"), Qt::LeftButton);
    EXPECT_EQ(w->txtFile(0)->text(), path("neu/daten.ktf"));

    // Written after the window opened; after the import this value must no longer be stored.
    settings.WriteSetting(SecProxy, "Address", "anders");
    QTest::mouseClick(child<QPushButton>(*w, "cmdImportFile"), Qt::LeftButton);
    EXPECT_EQ(settings.ReadSetting(SecProxy, "Address", ""), QByteArray("proxy.example"));
    EXPECT_EQ(program.ProxyAddress, QByteArray("proxy.example"));
    // One import leads to exactly one redraw request.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(source.requests.size(), kLeagueCount); // no league had data: each asked the server
    EXPECT_EQ(ui.messages.last().text, QByteArray("Daten wurden erfolgreich importiert."));
    EXPECT_TRUE(w->isVisible()); // the window stays open for the next file

    // Escape pressed inside the text field still reaches the window and hides it.
    QTest::keyClick(w->txtFile(0), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// The file dialogs start in the user's home, then in the folder used last in
// this run (a new window included); a name chosen with the "*.ktf" filter
// ends in ".ktf", a typed one is exported as typed.
TEST_F(frmExportTest, DialogsStartAtHomeThenInTheLastFolderAndTheNameEndsInKtf)
{
    // Shared by every window opened through this lambda. It starts empty, so the first dialog
    // opens in the home folder; after that it holds the folder of the last choice.
    QString lastFolder;
    const auto openWithFolder = [&] {
        auto w = std::make_unique<frmExport>(ExportWindowServices{settings, import, status, {}, ui, questions,
                                                                  &dialogs, &lastFolder});
        w->show();
        return w;
    };
    auto w = openWithFolder();
    // Filter index 0 is "*.ktf", so the chosen "daten.bak" is completed to "daten.bak.ktf".
    dialogs.fileAnswer = {true, path("daten.bak"), 0};
    QTest::mouseClick(child<QPushButton>(*w, "cmdBrowseForFile_1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.lastFile.InitialDirectory, QDir::homePath());
    EXPECT_EQ(w->txtFile(1)->text(), path("daten.bak.ktf"));
    dialogs.fileAnswer = {true, path("daten.bak"), 1}; // "Alle Dateien": as chosen
    QTest::mouseClick(child<QPushButton>(*w, "cmdBrowseForFile_1"), Qt::LeftButton);
    // The second dialog starts in the folder of the first choice, the temporary folder.
    EXPECT_EQ(dialogs.lastFile.InitialDirectory, dir.path());
    EXPECT_EQ(w->txtFile(1)->text(), path("daten.bak"));

    // A fresh window sharing `lastFolder`; its first dialog, answered as cancelled, still starts
    // in the remembered folder.
    w = openWithFolder();
    dialogs.fileAnswer = {};
    QTest::mouseClick(child<QPushButton>(*w, "cmdBrowseForFile_0"), Qt::LeftButton);
    EXPECT_EQ(dialogs.lastFile.InitialDirectory, dir.path());

    // A typed name without extension is exported under exactly that name, with no ".ktf" added.
    type(w->txtFile(1), path("getippt"));
    QTest::mouseClick(child<QPushButton>(*w, "cmdExportFile"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(path("getippt")));
    EXPECT_FALSE(QFile::exists(path("getippt.ktf")));
}
