/*
 * Builds the shared parts of the secondary windows, with positions and sizes given in twips and
 * converted through Tw and PlaceTw. Each helper creates its widget under the given parent and
 * names it, so the widget can be found by object name.
 */
#include "dialog_parts.h"

#include "pictures/fonts.h"
#include "ui/common/title_line.h"
#include "ui/common/twips.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace ktf {

void SetUpWindow(QDialog *window, const char *name, const QString &title, int innerWidth,
                 int innerHeight)
{
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(WindowCaption(title));
    window->setFixedSize(Tw(innerWidth), Tw(innerHeight));
    window->setFont(SansFont());
    // Qt deletes the window when it closes, so the caller must not use the pointer after closing
    // it.
    window->setAttribute(Qt::WA_DeleteOnClose);
}

QLabel *PlaceLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                   int width, int height)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Texts may come from the data server: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    PlaceTw(label, left, top, width, height);
    return label;
}

QPushButton *PlaceButton(QWidget *parent, const char *name, const QString &caption, int left,
                         int top, int width, int height)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    PlaceTw(button, left, top, width, height);
    return button;
}

} // namespace ktf
