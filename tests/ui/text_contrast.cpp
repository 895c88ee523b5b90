/*
 * Finds controls whose text or keyboard focus a user could not make out, by looking at grabbed
 * pictures of the window in device pixels. The text check grabs the window once and, for each
 * visible enabled control with non-blank text, compares the luminance of its palette text colour
 * with the median luminance of the pixels under it. The focus check moves the focus to each
 * control Tab reaches, grabbing the window before and after. It then counts the pixels in and
 * around the control that changed by at least the threshold. It moves the application's focus as
 * it goes.
 */
#include "text_contrast.h"

#include "ui/common/control_helpers.h"
#include "ui/main/TableRowControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace ktf::test {
namespace {

double luminance(const QColor &c) { return RelativeLuminance(c); }

// The text a control shows and the palette role it draws it in.
bool textOf(const QWidget *w, QString *text, QPalette::ColorRole *role)
{
    // The first cast that matches decides the text and role. A widget of none of these types is
    // skipped, and its outputs are left untouched.
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        *text = l->text();
        *role = l->foregroundRole();
    } else if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        *text = e->text();
        *role = QPalette::Text;
    } else if (const auto *t = qobject_cast<const QTextEdit *>(w)) {
        *text = t->toPlainText();
        *role = QPalette::Text;
    } else if (const auto *p = qobject_cast<const QPlainTextEdit *>(w)) {
        *text = p->toPlainText();
        *role = QPalette::Text;
    } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        *text = b->text();
        *role = QPalette::ButtonText;
    } else if (const auto *line = qobject_cast<const TableLine *>(w)) {
        *text = line->text(TableLine::Team); // a table row: its cells share one colour
        *role = line->foregroundRole();
    } else if (const auto *c = qobject_cast<const QComboBox *>(w)) {
        *text = c->currentText();
        *role = c->isEditable() ? QPalette::Text : QPalette::ButtonText;
    } else {
        return false;
    }
    // Whitespace-only text counts as none, so such a control is never compared even though its
    // text and role were filled in.
    return !text->trimmed().isEmpty();
}

// The luminance most of the area shows, the median: text and frames cover the
// smaller part of a control, and the median holds across a gradient fill.
double backgroundLuminance(const QImage &image, const QRect &area)
{
    std::vector<double> values;
    values.reserve(size_t(area.width()) * size_t(area.height()));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            values.push_back(luminance(image.pixelColor(x, y)));
    // For an even count this takes the upper median without averaging. For example, 100 pixels
    // give index 50.
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    // Only places the median at `middle` in sorted order, which is cheaper than sorting every
    // pixel.
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double contrast(double la, double lb)
{
    // Argument order does not matter. White (1.0) against black (0.0) gives 1.05/0.05 = 21, and
    // equal luminances give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

std::vector<IllegibleText> FindIllegibleTexts(QWidget *window, double minContrast)
{
    const QImage image = window->grab().toImage();
    // Widget geometry is in logical pixels; at a ratio of 2, a control at (10,20) sized 50x30
    // covers (20,40) sized 100x60 in the picture.
    const qreal ratio = image.devicePixelRatio();
    std::vector<IllegibleText> found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QString text;
        QPalette::ColorRole role{};
        if (!w->isVisibleTo(window) || !w->isEnabled() || !textOf(w, &text, &role))
            continue;
        const QRect logical(w->mapTo(window, QPoint(0, 0)), w->size());
        // Clipping to the picture keeps pixelColor from reading outside it.
        QRect area = QRect((logical.topLeft() * ratio), logical.size() * ratio) & image.rect();
        // Only areas wider and taller than 8 pixels are shrunk, so at least 5x5 remains; for
        // example, 9x9 becomes 5x5.
        if (area.width() > 8 && area.height() > 8)
            area.adjust(2, 2, -2, -2); // inside a frame or button edge
        if (area.isEmpty())
            continue;
        // The text colour comes from the palette's Active group rather than from drawn pixels;
        // only the background is measured.
        const double seen = contrast(luminance(w->palette().color(QPalette::Active, role)),
                                     backgroundLuminance(image, area));
        if (seen < minContrast) {
            const QString name = w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className())
                                                            : w->objectName();
            found.push_back({name, text, seen});
        }
    }
    return found;
}

std::vector<UnmarkedFocus> FindUnmarkedFocus(QWidget *window, double minContrast)
{
    std::vector<UnmarkedFocus> found;
    // The focus mark comes and goes with the focus: held by pointers that see it go.
    std::vector<QPointer<QWidget>> controls;
    // Collected into guarded pointers first, because the focus changes and event processing below
    // can delete a control; deleted ones read as null and are skipped.
    for (QWidget *w : window->findChildren<QWidget *>())
        controls.emplace_back(w);
    for (QWidget *w : controls) {
        // A control with a focus proxy hands its focus on, so only the proxy, if Tab reaches it,
        // is checked.
        if (!w || !w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy() != nullptr)
            continue;
        // Clearing the focus makes the first picture show the control unfocused.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        const QImage before = window->grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        // Delivers the focus events, so the second picture shows the focused state.
        QApplication::processEvents();
        const QImage after = window->grab().toImage();
        const qreal ratio = after.devicePixelRatio();
        const QRect logical(w->mapTo(window, QPoint(0, 0)), w->size());
        // The area reaches 2 pixels past each edge, so a mark drawn just outside the control still
        // counts.
        const QRect area = QRect(logical.topLeft() * ratio, logical.size() * ratio)
                               .adjusted(-2, -2, 2, 2) & after.rect();
        int marked = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (ContrastRatio(before.pixelColor(x, y), after.pixelColor(x, y)) >= minContrast)
                    ++marked;
        // Worked example: a 100x30 control at ratio 1 needs 2*130-12 = 248 pixels, and at ratio 2
        // it needs 520-12 = 508.
        const int needed = int(2 * (logical.width() + logical.height()) * ratio) - 12;
        // A control that did not take the focus is reported whatever its count.
        if (!w->hasFocus() || marked < needed)
            found.push_back({w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className())
                                                       : w->objectName(),
                             marked, needed});
    }
    return found;
}

} // namespace ktf::test
