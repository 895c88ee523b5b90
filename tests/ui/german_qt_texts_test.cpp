// Qt's own texts in the program's dialogs: the buttons of a question, the
// labels and columns of the file dialog and the buttons of the print dialog
// read German once the program has installed Qt's German texts.
#include "ui/common/german_qt_texts.h"

#include "modal_driver.h"
#include "ui/common/WidgetUiPort.h"
#include "ui/dialogs/QtDialogPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// Runs once before the suite's tests; when InstallGermanQtTexts returns false, every test in the
// suite is skipped instead of failing on English captions.
struct GermanQtTexts : ::testing::Test {
    static void SetUpTestSuite()
    {
        if (!InstallGermanQtTexts())
            GTEST_SKIP() << "Qt's German texts are not installed (qt6-translations-l10n)";
    }
};

// Every button's caption in a dialog's button boxes, mnemonics removed.
QStringList buttonTexts(const QWidget &dialog)
{
    // Collects captions from every QDialogButtonBox in the dialog, so it also works where a dialog
    // has more than one box. "&Ja" becomes "Ja".
    QStringList texts;
    for (const QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>())
        for (const QAbstractButton *b : box->buttons())
            texts.append(b->text().remove(QLatin1Char('&')));
    // Sorting makes the result independent of the platform's button order, so tests compare
    // against alphabetical lists such as {"Abbrechen", "Speichern"}.
    texts.sort();
    return texts;
}

// The suite setup has already installed the texts, so this is a second call: it must still succeed
// and must leave exactly one QTranslator among the application's children.
TEST_F(GermanQtTexts, InstalledOnce)
{
    EXPECT_TRUE(InstallGermanQtTexts());
    EXPECT_EQ(QApplication::instance()->findChildren<QTranslator *>().size(), 1);
}

TEST_F(GermanQtTexts, QuestionAndMessageButtons)
{
    WidgetUiPort ui;
    QStringList question, message;
    // Starts as true, so EXPECT_FALSE below proves that clicking No reached AskYesNo's return
    // value.
    bool answer = true;
    test::DriveModal([&] { answer = ui.AskYesNo("Ordner anlegen?"); },
                     [&](QWidget &box) {
                         question = buttonTexts(box);
                         // The shown widget is taken to be a QMessageBox; clicking No ends the
                         // modal loop with a negative answer.
                         static_cast<QMessageBox &>(box).button(QMessageBox::No)->click();
                     });
    EXPECT_EQ(question, QStringList({QStringLiteral("Ja"), QStringLiteral("Nein")}));
    EXPECT_FALSE(answer);

    test::DriveModal([&] { ui.ShowMessage(MessageIcon::Information, "Fertig.", {}); },
                     [&](QWidget &box) {
                         message = buttonTexts(box);
                         // Accepting closes the information box so that DriveModal can return.
                         static_cast<QMessageBox &>(box).accept();
                     });
    EXPECT_EQ(message, QStringList({QStringLiteral("OK")}));
}

TEST_F(GermanQtTexts, FileDialogColumnsAndButtons)
{
    QTemporaryDir dir;
    QtDialogPlatform platform;
    QStringList columns, buttons;
    FileDialogRequest request;
    request.Save = true;
    request.InitialDirectory = dir.path();
    test::DriveModal([&] { platform.RunFileDialog(request); },
                     [&](QWidget &dialog) {
                         // Looked up by object name; if no such view exists, the columns stay
                         // empty and the comparison below fails instead of crashing.
                         if (const auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView")))
                             for (int c = 0; c < view->model()->columnCount(view->rootIndex()); ++c)
                                 columns.append(view->model()->headerData(c, Qt::Horizontal).toString());
                         buttons = buttonTexts(dialog);
                         dialog.close();
                     });
    EXPECT_EQ(columns, QStringList({QStringLiteral("Name"), QString::fromUtf8("Größe"),
                                    QStringLiteral("Typ"), QString::fromUtf8("Änderungsdatum")}));
    EXPECT_EQ(buttons, QStringList({QStringLiteral("Abbrechen"), QStringLiteral("Speichern")}));
}

TEST_F(GermanQtTexts, PrintDialog)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&printer);
    QString title;
    QStringList buttons;
    test::DriveModal([&] { dialog.exec(); },
                     [&](QWidget &shown) {
                         title = shown.windowTitle();
                         buttons = buttonTexts(shown);
                         shown.close();
                     });
    EXPECT_EQ(title, QStringLiteral("Drucken"));
    // Only containment is checked, because the print dialog may show more buttons; on failure all
    // captions are printed, separated by '|'.
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Drucken"))) << buttons.join(u'|').toStdString();
}

} // namespace
