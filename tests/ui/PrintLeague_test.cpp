// The print commands: printer choice, cancel, and failures that end in a
// message. The job itself is tested line by line in tests/output.
#include "ui/dialogs/PrintLeague.h"

#include "core/cp1252.h"
#include "output/current_printer.h"
#include "scripted_dialogs.h"
#include "tests/output/output_fixture.h"
#include "tests/support/recording_ports.h"
#include "modal_driver.h"
#include "output/painter_printer.h"
#include "output/print_job.h"
#include "ui/dialogs/QtDialogPlatform.h"

#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// Each test gets a fresh season and a fixed clock from the output fixture, one CurrentPrinter, a
// recording UI and scripted dialogs. print() runs PrintLeague for league index 3 and day 0.
struct Fixture {
    std::unique_ptr<SeasonState> season = test::OutputSeason();
    const FixedClock clock{test::OutputMoment()};
    CurrentPrinter printer;
    test::RecordingUi ui;
    test::ScriptedDialogs dialogs;

    void print(bool table, bool matchDay)
    {
        // The dialogs are passed by pointer, so the scripted answers decide the printer choice and
        // any dialog error.
        PrintLeague(3, 0, table, matchDay, {*season, clock, printer, ui, &dialogs});
    }
};

// The pages of a PDF file: their count and the size of the first.
struct PdfPages {
    qsizetype count = 0;
    QByteArray mediaBox;
};
// Counts the "/Type /Page" entries of a PDF. The [^s] leaves out the "/Pages" node. fromLatin1
// maps every byte to one character, so binary streams cannot break the match. mediaBox is the text
// from the first "/MediaBox" up to, but not including, its "]". An unreadable file gives a count
// of 0 and an empty box.
PdfPages pagesOf(const QString &file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = pdf.readAll();
    PdfPages pages;
    QRegularExpressionMatchIterator page =
        QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(QString::fromLatin1(bytes));
    for (; page.hasNext(); page.next())
        ++pages.count;
    const qsizetype box = bytes.indexOf("/MediaBox");
    pages.mediaBox = bytes.mid(box, bytes.indexOf(']', box) - box);
    return pages;
}

} // namespace

TEST(PrintLeague, PrintsToTheFileChosenInTheDialog)
{
    QTemporaryDir dir;
    Fixture f;
    // The dialog is confirmed and names a PDF file, so the job must write there without any
    // message.
    f.dialogs.printConfirmed = true;
    f.dialogs.printToFile = dir.filePath(QStringLiteral("druck.pdf"));
    f.print(true, true);
    EXPECT_TRUE(f.ui.messages.isEmpty());
    QFile pdf(f.dialogs.printToFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with these five bytes.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The printer set up in the dialog must remain in CurrentPrinter afterwards.
    EXPECT_EQ(f.printer.Printer().outputFileName(), f.dialogs.printToFile)
        << "the chosen printer serves later jobs";
}

TEST(PrintLeague, CancelPrintsNothing)
{
    Fixture f;
    // printConfirmed is not set here. The printer object must stay the very same one, and no
    // message may appear.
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
    // The cases are two dialog error codes, each with its own text, the second quoted with its
    // number, and a confirmed dialog whose print file lies in a folder that does not exist, so the
    // job itself fails.
    const Case cases[] = {
        {4103, "", u8"Es ist kein Drucker eingerichtet. Bitte richten Sie zuerst einen Drucker ein."},
        {4100, "", u8"Der Dialog konnte nicht ausgeführt werden (Fehler 4100: The function failed to load the desired device driver.)."},
        {0, "/nonexistent-folder/druck.pdf",
         u8"Der Druckauftrag konnte nicht ausgeführt werden. Bitte prüfen Sie den Drucker."},
    };
    for (const Case &c : cases) {
        // A fresh fixture per case keeps the messages of one case from counting for the next.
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

// Without a print queue the system's print dialog opens on its PDF printer;
// confirmed there, the job lands in the file it names, with the pages that
// printing straight into a PDF file (as ktf-cli does) gives.
TEST(PrintLeague, WithoutAPrintQueueTheDialogPrintsIntoAPdfFile)
{
    // The real platform dialogs are used here. Any installed print queue skips the test, since the
    // dialog would not open on the PDF printer then.
    QtDialogPlatform platform;
    if (!platform.InstalledPrinters().isEmpty())
        GTEST_SKIP() << "this machine has a print queue";
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("tabelle.pdf"));
    Fixture f;
    bool pdfPrinter = false;
    // DriveModal runs the print, and the second lambda handles the modal it opens. The lambda
    // checks that the modal is a QPrintDialog, records whether its printer is set to PDF, types
    // the chosen path into its "filename" field and accepts.
    test::DriveModal(
        [&] { PrintLeague(3, 0, true, true, {*f.season, f.clock, f.printer, f.ui, &platform}); },
        [&](QWidget &modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(&modal);
            ASSERT_TRUE(dialog) << modal.metaObject()->className();
            pdfPrinter = dialog->printer()->outputFormat() == QPrinter::PdfFormat;
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            ASSERT_TRUE(name);
            name->setText(chosen);
            dialog->accept();
        });
    EXPECT_TRUE(pdfPrinter);
    EXPECT_TRUE(f.ui.messages.isEmpty());

    // The same job is printed straight into a PDF file through PainterPrinter, for comparison.
    QPrinter straight(QPrinter::HighResolution);
    straight.setOutputFormat(QPrinter::PdfFormat);
    straight.setOutputFileName(dir.filePath(QStringLiteral("direkt.pdf")));
    {
        // The inner block destroys `direct` before either file is read.
        PainterPrinter direct(straight);
        PrintLeagueJob(direct, {f.season->Grid, f.season->MainTable, f.clock}, 3, 0, true, true);
        ASSERT_FALSE(direct.Failed());
    }

    // Both files must have the same page count and the same first-page size.
    const PdfPages viaDialog = pagesOf(chosen), expected = pagesOf(straight.outputFileName());
    EXPECT_GT(expected.count, 0);
    EXPECT_EQ(viaDialog.count, expected.count);
    EXPECT_EQ(viaDialog.mediaBox, expected.mediaBox);
}
