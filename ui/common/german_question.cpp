/*
 * Shows a modal question over the active window, gives the Yes, No and Cancel buttons German
 * captions, and maps every way of closing the box to one standard button.
 */
#include "german_question.h"

#include "WidgetUiPort.h"

#include <QApplication>
#include <QAbstractButton>

namespace ktf {

QMessageBox::StandardButton AskGerman(const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Information, WidgetUiPort::DefaultTitle(), text, buttons,
                    QApplication::activeWindow());
    const struct {
        QMessageBox::StandardButton button;
        const char *caption;
    } captions[] = {{QMessageBox::Yes, "&Ja"}, {QMessageBox::No, "&Nein"}, {QMessageBox::Cancel, "Abbrechen"}};
    // Only the buttons the caller asked for exist in the box, so the others give null here and
    // their captions are skipped.
    for (const auto &c : captions)
        if (QAbstractButton *b = box.button(c.button))
            b->setText(QString::fromLatin1(c.caption));
    box.setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No);
    box.exec();
    // Closed without a button (the window system's close box): the escape answer.
    QAbstractButton *clicked = box.clickedButton();
    // Example: with Yes|No, closing the window clicks no button, so the escape button No is
    // returned.
    return box.standardButton(clicked ? clicked : box.escapeButton());
}

} // namespace ktf
