/*
 * Builds the main window's right-hand column. Every control is made as a child of the window and
 * placed by a Stack at the column's fixed left and width, its top counted down from the top of the
 * first table row. The three title words get the flag's colours, the program and table commands
 * are WrapButtons, and cmdShowCurTable becomes the default button. Positions and sizes are in
 * twips.
 */
#include "CommandColumn.h"

#include "ui/common/control_helpers.h"
#include "ui/common/fit_text.h"
#include "pictures/fonts.h"
#include "ui/common/twips.h"
#include "ui/common/WideListComboBox.h"
#include "ui/common/WrapButton.h"

#include <QComboBox>
#include <QLabel>

namespace ktf {
namespace {



// Places the column's controls one below the other: each control's top is a
// fixed distance below the top of the control before it.
class Stack {
public:
    explicit Stack(int firstTop) : m_top(firstTop) {}
    template <typename W> W *put(W *w, int below, int height)
    {
        // below counts from the previous control's top, not its bottom: the title words are 360
        // high and 360 apart, so they touch.
        m_top += below;
        PlaceTw(w, CommandColumn::kLeft, m_top, CommandColumn::kWidth, height);
        return w;
    }

private:
    int m_top;
};

QLabel *label(QWidget *window, const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, window);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QComboBox *list(QWidget *window, const char *name)
{
    // The day items of the other list are 3300 twips long.
    auto *c = new WideListComboBox(Tw(3300), window);
    c->setObjectName(QLatin1String(name));
    c->setFont(SansFont());
    return c;
}

} // namespace

CommandColumn::CommandColumn(QWidget *window)
{
    // The title words in the colours of the flag.
    const char8_t *const words[] = {u8"Deutsche", u8"Fußball", u8"Bundesliga"};
    // Indexed together with words: white on black for the first word, black on red for the second,
    // black on yellow for the third.
    const QColor backs[] = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(255, 255, 0)};
    const QColor fores[] = {QColor(255, 255, 255), QColor(0, 0, 0), QColor(0, 0, 0)};
    // Starting 360 above 1575 lets the first put() land on 1575. The words then stand at 1575,
    // 1935 and 2295, and lblSaison at 2655.
    Stack stack(1575 - 360); // the first word stands at the top of table row 0
    for (int i = 0; i < 3; ++i) {
        QLabel *word = label(window, QStringLiteral("Label1_%1").arg(i), Utf8(words[i]));
        word->setFont(SansFont(16, true));
        SetColours(word, backs[i], fores[i]);
        stack.put(word, 360, 360);
    }
    lblSaison = stack.put(label(window, QStringLiteral("lblSaison"), QStringLiteral("2011 / 2012")),
                          360, 300);
    lblSaison->setFont(SansFont(13, true));
    SetColours(lblSaison, QColor(), QColor(255, 255, 255));

    // Gaps wider than 360, such as 420 here and 480 before cmdPreferences and the league list,
    // leave space between groups of controls.
    cmdInfo = stack.put(WrapButton::Make(window, "cmdInfo", u8"Info", u8"Info über KTF"), 420, 330);
    cmdReportBug = stack.put(
        WrapButton::Make(window, "cmdReportBug", u8"Fehler melden...", u8"Fehler zum Programm melden"), 360,
        330);
    cmdPreferences = stack.put(
        WrapButton::Make(window, "cmdPreferences", u8"Einstellungen...", u8"Einstellungen zum Programm"),
        480, 330);
    cmdExport = stack.put(
        WrapButton::Make(window, "cmdExport", u8"Daten im-/exportieren...",
               u8"Daten und Einstellungen von Datei importieren bzw. in Datei exportieren"),
        360, 330);
    cmdUpdateProgram = stack.put(WrapButton::Make(window, "cmdUpdateProgram", u8"Update suchen...",
                                        u8"Neue Updates des Programms suchen"),
                                 360, 330);
    cmdHTMLExport = stack.put(WrapButton::Make(window, "cmdHTMLExport", u8"HTML-Export...",
                                     u8"Export von Tabelle und Spieltag für HTML-Seiten"),
                              360, 330);

    // Its height of 465 leaves room for the two-line notice that SetFittingText sets below.
    lblWait = stack.put(label(window, QStringLiteral("lblWait"), QString()), 360, 465);
    // Bold, the first line is wider than the column: a smaller size fits it.
    SetFittingText(lblWait, SansFont(11, true),
                   QStringLiteral("Tabelle wird aktualisiert\nBitte warten..."), 8);
    SetColours(lblWait, QColor(224, 224, 224), QColor(192, 0, 0));

    // The day panel has copies of these two lists; DayMenuSlider enables these only while the
    // panel is closed.
    cmbLiga = stack.put(list(window, "cmbLiga_1"), 480, 315);
    cmbDays = stack.put(list(window, "cmbDays_1"), 360, 315);
    cmdShowCurTable = stack.put(WrapButton::Make(window, "cmdShowCurTable", u8"Aktuelle Tabelle",
                                       u8"Tabelle zu aktuellem Spieltag anzeigen"),
                                480, 330);
    cmdDownloadDays = stack.put(
        WrapButton::Make(window, "cmdDownloadDays_0", u8"Aktuellste Daten aus dem Internet laden",
               u8"Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"),
        360, 495);
    cmdPrintTable = stack.put(
        WrapButton::Make(window, "cmdPrintTable", u8"Tabelle drucken...", u8"Aktuelle Tabelle drucken lassen"),
        540, 330);
    cmdStatistics = stack.put(WrapButton::Make(window, "cmdStatistics", u8"Statistiken...",
                                     u8"Statistiken zu Spieltag und Mannschaften aufrufen"),
                              360, 330);
    // Enter presses cmdShowCurTable while the day panel is closed. DayMenuSlider hands the default
    // to the panel's update button on opening and gives it back on closing.
    cmdShowCurTable->setDefault(true);
}

} // namespace ktf
