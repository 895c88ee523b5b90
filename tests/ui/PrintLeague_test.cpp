// The print commands: printer choice, cancel, and failures that end in a
// message. The job itself is tested line by line in tests/output.
#include "ui/dialogs/PrintLeague.h"

#include "core/cp1252.h"
#include "output/current_printer.h"
#include "scripted_dialogs.h"
#include "tests/output/output_fixture.h"
#include "tests/support/recording_ports.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

struct Fixture {
    std::unique_ptr<SeasonState> season = test::OutputSeason();
    const FixedClock clock{test::OutputMoment()};
    CurrentPrinter printer;
    test::RecordingUi ui;
    test::ScriptedDialogs dialogs;

    void print(bool table, bool matchDay)
    {
        PrintLeague(3, 0, table, matchDay, {*season, clock, printer, ui, &dialogs});
    }
};

} // namespace

TEST(PrintLeague, PrintsToTheFileChosenInTheDialog)
{
    QTemporaryDir dir;
    Fixture f;
    f.dialogs.printConfirmed = true;
    f.dialogs.printToFile = dir.filePath(QStringLiteral("druck.pdf"));
    f.print(true, true);
    EXPECT_TRUE(f.ui.messages.isEmpty());
    QFile pdf(f.dialogs.printToFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(f.printer.Printer().outputFileName(), f.dialogs.printToFile)
        << "the chosen printer serves later jobs";
}

TEST(PrintLeague, CancelPrintsNothing)
{
    Fixture f;
    QPrinter *before = &f.printer.Printer();
    f.print(true, false);
    EXPECT_EQ(&f.printer.Printer(), before);
    EXPECT_TRUE(f.ui.messages.isEmpty());
}

TEST(PrintLeague, FailuresEndInAGermanMessage)
{
    struct Case {
        int dialogError;
        const char *file;
        const char8_t *message;
    };
    const Case cases[] = {
        {4103, "", u8"Es ist kein Drucker eingerichtet. Bitte richten Sie zuerst einen Drucker ein."},
        {4100, "", u8"Der Dialog konnte nicht ausgeführt werden (Fehler 4100: The function failed to load the desired device driver.)."},
        {0, "/nonexistent-folder/druck.pdf",
         u8"Der Druckauftrag konnte nicht ausgeführt werden. Bitte prüfen Sie den Drucker."},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.dialogs.error = c.dialogError;
        f.dialogs.printConfirmed = true;
        f.dialogs.printToFile = QString::fromLatin1(c.file);
        f.print(true, true);
        ASSERT_EQ(f.ui.messages.size(), 1) << c.dialogError;
        EXPECT_EQ(f.ui.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(f.ui.messages[0].text, cp(c.message));
    }
}
