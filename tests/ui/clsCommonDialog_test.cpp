// The common dialog wrapper: filter forms, name completion, cancels, errors
// and the printer choice, against scripted dialogs; one run of the real save
// dialog driven like a user.
#include "ui/dialogs/clsCommonDialog.h"
#include "ui/dialogs/QtDialogPlatform.h"
#include "core/cp1252.h"
#include "output/current_printer.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// Three description/pattern pairs separated by '|', the form the Filter property takes. Their
// order fixes the 1-based filter indexes used below: 1 is HTML, 2 is text and 3 is all files.
const QString kHtmlFilter =
    QStringLiteral("HTML-Dateien (*.html)|*.html|Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");

// Lets expected filter strings be written readably: each '0' digit becomes a NUL character, so
// these literals cannot hold a real zero.
QString nul(const char *text) { return QString::fromLatin1(text).replace(u'0', QChar(u'\0')); }

} // namespace

TEST(clsCommonDialog, DefaultsOfANewInstance)
{
    const clsCommonDialog d;
    EXPECT_EQ(d.FilterIndex, 0);
    EXPECT_EQ(d.MaxFileSize, 256);
    // CancelError starts true, so a cancelled dialog reports false unless it is changed (see the
    // cancel test).
    EXPECT_TRUE(d.CancelError);
    EXPECT_FALSE(d.PrinterDefault);
    EXPECT_EQ(d.Copies, 1);
    EXPECT_EQ(d.FromPage, 1);
    EXPECT_EQ(d.ToPage, 1);
    EXPECT_EQ(d.Min, 1);
    EXPECT_EQ(d.Max, 1);
    EXPECT_EQ(d.FontSize, 10);
    EXPECT_EQ(d.Flags, 0u);
    EXPECT_TRUE(d.Filter.isEmpty() && d.Filename.isEmpty() && d.DefaultExt.isEmpty());
}

TEST(clsCommonDialog, FilterConversionAndQtForm)
{
    struct Case {
        QString filter;
        QString converted; // '0' stands for NUL
        QStringList qt;
    };
    // ConvertFilter turns each '|' into a NUL and ends the result with exactly three NULs, so a
    // trailing '|' adds none of its own. QtNameFilters puts each pattern in brackets after its
    // description, turns ';' into a space and '*.*' into '*', and gives an empty list for an empty
    // filter.
    const Case cases[] = {
        {kHtmlFilter,
         nul("HTML-Dateien (*.html)0*.html0Textdateien (*.txt)0*.txt0Alle Dateien (*.*)0*.*000"),
         {QStringLiteral("HTML-Dateien (*.html) (*.html)"),
          QStringLiteral("Textdateien (*.txt) (*.txt)"),
          QStringLiteral("Alle Dateien (*.*) (*)")}},
        {QStringLiteral("Daten (*.ktf)|*.ktf|"), nul("Daten (*.ktf)0*.ktf000"),
         {QStringLiteral("Daten (*.ktf) (*.ktf)")}},
        {QStringLiteral("Web|*.htm;*.html"), nul("Web0*.htm;*.html000"),
         {QStringLiteral("Web (*.htm *.html)")}},
        {QString(), nul("000"), {}},
    };
    for (const Case &c : cases) {
        const QString converted = clsCommonDialog::ConvertFilter(c.filter);
        EXPECT_EQ(converted, c.converted) << c.filter.toStdString();
        EXPECT_EQ(clsCommonDialog::QtNameFilters(converted), c.qt) << c.filter.toStdString();
    }
    // FilterPiece counts the NUL-separated pieces from 1. Piece 2 is the first pattern, so filter
    // k's pattern is piece 2k (filter 3 gives piece 6, "*.*"). Both 0 and indexes past the last
    // piece give an empty string.
    const QString converted = clsCommonDialog::ConvertFilter(kHtmlFilter);
    EXPECT_EQ(clsCommonDialog::FilterPiece(converted, 0), QString());
    EXPECT_EQ(clsCommonDialog::FilterPiece(converted, 2), QStringLiteral("*.html"));
    EXPECT_EQ(clsCommonDialog::FilterPiece(converted, 6), QStringLiteral("*.*"));
    EXPECT_EQ(clsCommonDialog::FilterPiece(converted, 9), QString());
}

TEST(clsCommonDialog, SavedNameCompletion)
{
    struct Case {
        const char *returned;
        int filterIndex; // the pattern chosen in the dialog, 1-based
        const char *defaultExt;
        const char *expected;
        const char *expectedDefaultExt;
    };
    // Traces: "/tmp/tabelle" with filter 1 takes piece 2, "*.html", and gains ".html". "ab"
    // becomes "ab.html", which still lacks a three-letter extension and gains ".html" again, while
    // "abc.txt" passes the second check. The default extension is compared case-sensitively and
    // checked after the filter's extension, so "/tmp/daten" with filter 2 ends in ".txt.ktf".
    const Case cases[] = {
        {"/tmp/tabelle", 1, "", "/tmp/tabelle.html", ""},
        {"/tmp/tabelle.txt", 1, "", "/tmp/tabelle.txt", ""},
        // Only three-letter extensions are recognised.
        {"/tmp/tabelle.html", 1, "", "/tmp/tabelle.html.html", ""},
        {"/tmp/tabelle", 2, "", "/tmp/tabelle.txt", ""},
        // "*.*" has no extension to append.
        {"/tmp/tabelle", 3, "", "/tmp/tabelle", ""},
        {"ab", 3, "", "ab", ""},
        // Short names: completed, then checked again.
        {"abc", 2, "", "abc.txt", ""},
        {"ab", 1, "", "ab.html.html", ""},
        // The default extension, with its dot added.
        {"/tmp/daten", 3, "ktf", "/tmp/daten.ktf", ".ktf"},
        {"/tmp/daten.ktf", 3, ".ktf", "/tmp/daten.ktf", ".ktf"},
        {"/tmp/daten.KTF", 3, ".ktf", "/tmp/daten.KTF.ktf", ".ktf"},
        {"/tmp/daten", 2, ".ktf", "/tmp/daten.txt.ktf", ".ktf"},
        // Nothing chosen: nothing to complete.
        {"", 1, ".ktf", "", ".ktf"},
    };
    const QString converted = clsCommonDialog::ConvertFilter(kHtmlFilter);
    for (const Case &c : cases) {
        // A copy per case, because CompleteName takes the default extension by reference and
        // writes back the dotted form: "ktf" becomes ".ktf".
        QString defaultExt = QString::fromLatin1(c.defaultExt);
        EXPECT_EQ(clsCommonDialog::CompleteName(QString::fromLatin1(c.returned), converted,
                                                c.filterIndex, defaultExt),
                  QString::fromLatin1(c.expected))
            << c.returned << " " << c.filterIndex;
        EXPECT_EQ(defaultExt, QString::fromLatin1(c.expectedDefaultExt));
    }
}

TEST(clsCommonDialog, ConfirmedSaveAndOpen)
{
    test::ScriptedDialogs dialogs;
    // Confirmed, with no extension and a 0-based filter index, so entry 0 comes back as
    // FilterIndex 1 and its "*.html" completes the name.
    dialogs.fileAnswer = {true, QStringLiteral("/tmp/export/tabelle"), 0};
    clsCommonDialog save(&dialogs);
    save.Filter = kHtmlFilter;
    EXPECT_TRUE(save.ShowSave(QString()));
    EXPECT_EQ(save.Filename, QStringLiteral("/tmp/export/tabelle.html"));
    // The title is the last part of the name the dialog returned, not of the completed name; the
    // opened "alt.ktf" below keeps its extension.
    EXPECT_EQ(save.FileTitle, QStringLiteral("tabelle"));
    EXPECT_EQ(save.FilterIndex, 1);
    // Showing rewrites Filter in place into its NUL-separated form, and an empty InitDir sends the
    // current directory to the dialog.
    EXPECT_EQ(save.Filter, clsCommonDialog::ConvertFilter(kHtmlFilter));
    EXPECT_TRUE(dialogs.lastFile.Save);
    EXPECT_EQ(dialogs.lastFile.InitialDirectory, QDir::currentPath());
    EXPECT_EQ(dialogs.lastFile.NameFilters.size(), 3);

    dialogs.fileAnswer = {true, QStringLiteral("/daten/alt.ktf"), 1};
    clsCommonDialog open(&dialogs);
    open.Filter = kHtmlFilter;
    open.DialogTitle = QStringLiteral("Datei laden");
    // Set 1-based before showing: the request carries 1, and the dialog's answer of 1 maps back to
    // 2.
    open.FilterIndex = 2;
    EXPECT_TRUE(open.ShowOpen(QStringLiteral("/daten")));
    EXPECT_EQ(open.Filename, QStringLiteral("/daten/alt.ktf")) << "an opened name is not completed";
    EXPECT_EQ(open.FileTitle, QStringLiteral("alt.ktf"));
    EXPECT_EQ(open.FilterIndex, 2);
    EXPECT_EQ(open.InitDir, QStringLiteral("/daten"));
    EXPECT_FALSE(dialogs.lastFile.Save);
    EXPECT_EQ(dialogs.lastFile.Title, QStringLiteral("Datei laden"));
    EXPECT_EQ(dialogs.lastFile.FilterIndex, 1);
}

TEST(clsCommonDialog, CancelGivesFalseOnlyWithCancelError)
{
    test::ScriptedDialogs dialogs; // every dialog is cancelled
    for (bool cancelError : {true, false}) {
        clsCommonDialog d(&dialogs);
        d.CancelError = cancelError;
        d.Filename = QStringLiteral("vorher");
        // With CancelError false a cancel still returns true. A cancelled open clears Filename,
        // while a cancelled save leaves the earlier name untouched.
        EXPECT_EQ(d.ShowOpen(QString()), !cancelError);
        EXPECT_TRUE(d.Filename.isEmpty());
        d.Filename = QStringLiteral("/tmp/vorher.txt");
        EXPECT_EQ(d.ShowSave(QString()), !cancelError);
        EXPECT_EQ(d.Filename, QStringLiteral("/tmp/vorher.txt"));
        EXPECT_EQ(d.ShowPrinter(), !cancelError);
    }
}

TEST(clsCommonDialog, FailuresRaiseTheirCodeAndText)
{
    test::ScriptedDialogs dialogs;
    // A chosen name longer than the buffer of MaxFileSize characters.
    dialogs.fileAnswer = {true, QStringLiteral("/tmp/") + QString(300, u'x'), 0};
    // The five path characters plus 300 make 305, past the default MaxFileSize of 256, so the
    // confirmed save raises 12291 instead of returning.
    clsCommonDialog save(&dialogs);
    try {
        save.ShowSave(QString());
        FAIL() << "no error raised";
    } catch (const CommonDialogError &e) {
        EXPECT_EQ(e.Number, 12291);
        EXPECT_EQ(e.Description,
                  QStringLiteral("The function was provided with a filename buffer which was too small."));
    }

    struct Code {
        int number;
        const char *text;
    };
    const Code codes[] = {{-1, "The function could not open the dialog box."},
                          {12, "The function failed to successfully register a window message."},
                          {4108, "The function was told that the information provided described the "
                                 "default printer, but the default printer's actual settings were "
                                 "different."},
                          {16385, "The function was provided with an invalid buffer."},
                          {77, ""}};
    // dialogs.error stays set for the whole loop, so each new instance fails on its first dialog.
    // A code without a known text, here 77, keeps its number with an empty description, and Source
    // is the same for each code.
    for (const Code &c : codes) {
        dialogs.error = c.number;
        clsCommonDialog d(&dialogs);
        try {
            d.ShowOpen(QString());
            ADD_FAILURE() << c.number;
        } catch (const CommonDialogError &e) {
            EXPECT_EQ(e.Number, c.number);
            EXPECT_EQ(e.Description, QString::fromLatin1(c.text));
            EXPECT_EQ(e.Source, QStringLiteral("KTF.clsCommonDialog"));
        }
    }
}

TEST(clsCommonDialog, ActionRunsOnlyItsThreeDialogs)
{
    test::ScriptedDialogs dialogs;
    clsCommonDialog d(&dialogs);
    // Values other than 1, 2 and 5 open no file dialog and leave the printer request at its
    // initial copy count.
    for (int action : {0, 3, 4, 6, -1})
        d.Action(action);
    EXPECT_EQ(dialogs.fileDialogs, 0);
    EXPECT_EQ(dialogs.lastPrint.Copies, 1) << "untouched request";
    d.Action(1);
    EXPECT_FALSE(dialogs.lastFile.Save);
    d.Action(2);
    EXPECT_TRUE(dialogs.lastFile.Save);
    EXPECT_EQ(dialogs.fileDialogs, 2);
    d.Copies = 3;
    // Action(5) shows the printer dialog with the instance's Copies in the request.
    d.Action(5);
    EXPECT_EQ(dialogs.lastPrint.Copies, 3);
}

TEST(clsCommonDialog, ChosenPrinterBecomesTheProgramsPrinter)
{
    test::ScriptedDialogs dialogs;
    dialogs.printConfirmed = true;
    CurrentPrinter current;
    struct Case {
        bool printerDefault;
        const char *device;
        const char *file;
        bool replaced;
    };
    // The printer is replaced only when PrinterDefault is set and a device is found under the
    // returned name, or when the dialog chose printing to a file. DeviceName takes the returned
    // name in each case.
    const Case cases[] = {{true, "Testdrucker", "", true},
                          {true, "Testdrucker 2", "", false}, // not installed under that name
                          {false, "Testdrucker", "", false},
                          {true, "", "/tmp/druck.pdf", true}}; // the dialog's print to file
    for (const Case &c : cases) {
        dialogs.printerName = QString::fromLatin1(c.device);
        dialogs.printToFile = QString::fromLatin1(c.file);
        // The address of the program's printer before showing; a different address afterwards
        // means the chosen printer replaced it.
        QPrinter *before = &current.Printer();
        clsCommonDialog d(&dialogs, &current);
        d.PrinterDefault = c.printerDefault;
        EXPECT_TRUE(d.ShowPrinter());
        EXPECT_EQ(d.DeviceName, QString::fromLatin1(c.device));
        EXPECT_EQ(&current.Printer() != before, c.replaced) << c.device << c.file;
    }
    // The last case printed to a file, so the current printer keeps that output file.
    EXPECT_EQ(current.Printer().outputFileName(), QStringLiteral("/tmp/druck.pdf"));
}

// The system's save dialog, answered by typing a name and choosing a filter.
TEST(clsCommonDialog, RealSaveDialog)
{
    QTemporaryDir dir;
    QtDialogPlatform platform;
    clsCommonDialog d(&platform);
    d.Filter = kHtmlFilter;
    d.FilterIndex = 1;
    bool seen = false;
    // ShowSave blocks in the dialog's own event loop, so a zero-delay timer set before it runs
    // while the dialog is open and can act like a user.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Without a file dialog, seen stays false and the check after ShowSave fails.
        if (!dialog)
            return;
        seen = true;
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        // The type list shows the description as given, without the pattern QtNameFilters
        // appended.
        EXPECT_EQ(types ? types->itemText(2) : QString(), QStringLiteral("Alle Dateien (*.*)"));
        // Entry 1 is the text filter, so the typed name gains ".txt" and FilterIndex comes back as
        // 2.
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(QStringLiteral("spieltag"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_TRUE(d.ShowSave(dir.path()));
    EXPECT_TRUE(seen);
    EXPECT_EQ(d.Filename.toStdString(), dir.filePath(QStringLiteral("spieltag.txt")).toStdString());
    EXPECT_EQ(d.FilterIndex, 2);

    // Escape cancels the open dialog; with the default CancelError that makes ShowOpen return
    // false.
    QTimer::singleShot(0, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    clsCommonDialog cancelled(&platform);
    EXPECT_FALSE(cancelled.ShowOpen(dir.path()));
}

// The data file's save dialog: with the "*.ktf" filter chosen a typed name
// ends in ".ktf" whatever else it ends in, so that the filter shows the file
// afterwards; with "Alle Dateien" it stays as typed.
TEST(clsCommonDialog, RealSaveDialogOfTheDataFile)
{
    QTemporaryDir dir;
    // With AppendFilterExtension, the "*.ktf" choice appends ".ktf" to any other ending, even a
    // three-letter one like ".bak" or the ".12" of "11.12". It accepts ".KTF" in capitals, unlike
    // DefaultExt's case-sensitive check.
    const struct {
        const char *typed;
        int filter; // 0-based entry chosen in the dialog
        const char *saved;
    } cases[] = {{"daten", 0, "daten.ktf"},       {"daten.bak", 0, "daten.bak.ktf"},
                 {"Daten.KTF", 0, "Daten.KTF"},   {"saison 11.12", 0, "saison 11.12.ktf"},
                 {"daten.bak", 1, "daten.bak"},   {"d", 0, "d.ktf"}};
    for (const auto &c : cases) {
        QtDialogPlatform platform;
        clsCommonDialog d(&platform);
        d.Filter = QStringLiteral("KTF-Daten Datei (*.ktf)|*.ktf|Alle Dateien (*.*)|*.*");
        d.AppendFilterExtension = true;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            // The 0-based entry picked here is the filter whose extension, if any, gets appended.
            dialog->selectNameFilter(dialog->nameFilters().value(c.filter));
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setText(QString::fromLatin1(c.typed));
            QTest::keyClick(name, Qt::Key_Return);
        });
        EXPECT_TRUE(d.ShowSave(dir.path()));
        EXPECT_EQ(d.Filename.toStdString(), dir.filePath(QLatin1String(c.saved)).toStdString()) << c.typed;
    }
}
