#include "control_helpers.h"

#include <QWidget>

namespace ktf {

void SetColours(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette pal = widget->palette();
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::Base, background); // text boxes fill with Base
        widget->setAutoFillBackground(true);
    }
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    widget->setPalette(pal);
}

QColor TextColourOn(const QColor &background)
{
    return qGray(background.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

void KeepLightFace(QWidget *window)
{
    if (qGray(window->palette().color(QPalette::Window).rgb()) < 128)
        window->setPalette(QPalette(QColor(240, 240, 240))); // a whole light palette from its face
}

QString IndexedName(const char *name, int index)
{
    return QLatin1String(name) + QLatin1Char('_') + QString::number(index);
}

} // namespace ktf
