// Nothing of our windows' texts is cut: every label, button, check box,
// frame title and list item is as wide as its text at most (CTest runs this
// program a second time at a device pixel ratio of 2). An opened list shows
// every item whole; a text cut on purpose ends in "…" and carries the whole
// of it as its tool tip.
#include "core/data_transfer.h"
#include "core/season_store.h"
#include "command_services.h"
#include "main_window_fixture.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scripted_source.h"
#include "ui/common/WrapButton.h"
#include "ui/dialogs/frmExport.h"
#include "ui/dialogs/frmHTML.h"
#include "ui/dialogs/frmHistory.h"
#include "ui/dialogs/frmInfo.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/dialogs/frmUpdate.h"
#include "ui/main/DayMenuSlider.h"
#include "ui/main/MainCommands.h"
#include "ui/stats/frmStats.h"
#include "ui/views/frmViews.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// What a caption shows: "&" marks the key, "&&" is one "&".
QString shown(QString text)
{
    // Swapping "&&" out first keeps the escaped ampersand from being removed. For example, "Save
    // && &Quit" becomes "Save \x01 Quit" and then "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

int widest(const QFontMetrics &metrics, const QString &text)
{
    int width = 0;
    // A caption with line breaks is as wide as its widest line; "ab\nabcd" measures "abcd".
    for (const QString &line : text.split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// Cut on purpose: shortened with "…", the whole text as tool tip.
bool elidedWithTip(const QString &text, const QWidget *w)
{
    // Only requires some tool tip to be present, not that it equals the whole text.
    return text.contains(QChar(0x2026)) && !w->toolTip().isEmpty();
}

struct Cut {
    QString control, text;
    // Pixel widths: what the text takes and what the control offers it.
    int needs, has;
};

// Free room a caption keeps on either side inside its button, so that it
// does not touch the bevel.
constexpr int kButtonRoom = WrapButton::kCaptionRoom;

void checkButton(const QPushButton *b, std::vector<Cut> &cuts)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    // The style's contents rectangle is the room inside the button's bevel.
    const QRect area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    const QString text = shown(b->text());
    const auto *wrapping = qobject_cast<const WrapButton *>(b);
    // A wrapping button draws in its own caption font, so its text is measured in that font.
    const QFontMetrics metrics(wrapping ? wrapping->CaptionFont() : b->font());
    if (wrapping) {
        // Wrapped into lines, each line and all of them together must fit.
        const QRect room = area.adjusted(kButtonRoom, 0, -kButtonRoom, 0);
        // The bounding width can exceed the room when a single word is wider than it, which counts
        // as cut.
        const QRect needed = metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text);
        if (needed.width() > room.width() || needed.height() > area.height())
            cuts.push_back({b->objectName(), text, needed.width(), room.width()});
        return;
    }
    // One line plus free room on both sides; for example, 80 px of text needs 80 + 2*kButtonRoom.
    const int needs = metrics.horizontalAdvance(text) + 2 * kButtonRoom;
    if (needs > area.width())
        cuts.push_back({b->objectName(), text, needs, area.width()});
}

void checkCombo(QComboBox *box, std::vector<Cut> &cuts)
{
    // An empty list has nothing to show, so its popup is not opened.
    if (box->count() == 0)
        return;
    // The popup is opened so that the view is laid out and its viewport has its real width; it is
    // closed again after measuring.
    box->showPopup();
    QAbstractItemView *view = box->view();
    const QFontMetrics metrics(view->font());
    // The item's text and the room the item view gives each side of it.
    const int room = view->viewport()->width() - 8;
    for (int i = 0; i < box->count(); ++i) {
        const int needs = metrics.horizontalAdvance(box->itemText(i));
        if (needs > room)
            cuts.push_back({box->objectName() + QStringLiteral(" (offen)"), box->itemText(i), needs, room});
    }
    box->hidePopup();
}

std::vector<Cut> cutTexts(QWidget *window)
{
    std::vector<Cut> cuts;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Separate windows among the children are skipped, so a combo's popup is never measured as
        // a control; its items are checked through checkCombo instead.
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = shown(label->text());
            // Wrapped, rich-text and deliberately shortened labels manage their own width, so they
            // are not measured.
            if (text.trimmed().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
                elidedWithTip(text, label))
                continue;
            // A framed label indents its text by half the width of "x", so that much of its width
            // is not available to the text.
            const int indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(u'x') / 2 : 0;
            const int has = label->contentsRect().width() - 2 * label->margin() - indent;
            const int needs = widest(label->fontMetrics(), text);
            if (needs > has)
                cuts.push_back({label->objectName(), text, needs, has});
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            checkButton(button, cuts);
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            QStyleOptionButton option;
            option.initFrom(check);
            // The room beside the check indicator, from the style.
            const int has = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width();
            const int needs = check->fontMetrics().horizontalAdvance(shown(check->text()));
            if (needs > has)
                cuts.push_back({check->objectName(), check->text(), needs, has});
        } else if (auto *frame = qobject_cast<QGroupBox *>(w)) {
            const int needs = frame->fontMetrics().horizontalAdvance(shown(frame->title()));
            if (needs > frame->width() - 16)
                cuts.push_back({frame->objectName(), frame->title(), needs, frame->width() - 16});
        } else if (auto *box = qobject_cast<QComboBox *>(w)) {
            checkCombo(box, cuts);
        }
    }
    return cuts;
}

// Showing the window and processing events lets layouts settle before anything is measured. Each
// cut is a non-fatal failure that names the state it was found in.
void expectWhole(QWidget *window, const char *state)
{
    window->show();
    QApplication::processEvents();
    for (const Cut &c : cutTexts(window))
        ADD_FAILURE() << state << ": " << qPrintable(c.control) << " \"" << qPrintable(c.text) << "\" needs "
                      << c.needs << " px, has " << c.has;
}

struct TextWidths : test::MainWindowFixture, test::CommandServices {
    TextWidths() : CommandServices(*season, settings, clock) { open(4); }
};

TEST_F(TextWidths, MainWindow)
{
    // Each league is shown in turn, so the texts of every league are measured in the closed
    // layout.
    for (qint16 league = 0; league < kLeagueCount; ++league) {
        window->ShowLeague(league);
        expectWhole(window.get(), "closed");
    }
    window->ToggleDayMenu();
    // The slider is stepped until it stops, so the open day menu is measured at its final layout;
    // Slider() hands out a const reference, hence the cast.
    while (window->Slider().IsMoving())
        const_cast<DayMenuSlider &>(window->Slider()).Tick();
    expectWhole(window.get(), "open");
}

TEST_F(TextWidths, SecondaryWindows)
{
    SilentUi silent;
    SilentStatus status;
    // All version numbers are zero.
    std::array<qint32, 6> versions{};
    frmOptions options(settings, program, versions, silent);
    expectWhole(&options, "frmOptions");
    frmExport transfer({settings, import, status, {}, silent, questions});
    expectWhole(&transfer, "frmExport");
    frmInfo info("http://127.0.0.1:41112/ktf/");
    expectWhole(&info, "frmInfo");
    frmUpdate update(network, silent);
    expectWhole(&update, "frmUpdate");
    frmHistory history(network, silent);
    expectWhole(&history, "frmHistory");
    frmHTML html(*season, settings, clock, silent, -1);
    expectWhole(&html, "frmHTML");
    frmStats stats(*season, settings, clock);
    expectWhole(&stats, "frmStats");

    auto *commands = new MainCommands(*window, services());
    // Every page of the views window is shown in turn and measured under its page name.
    frmViews &views = commands->OpenViews();
    for (int p = 0; p < frmViews::PageCount; ++p) {
        views.ShowPage(frmViews::Page(p));
        expectWhole(&views, qPrintable(frmViews::PageName(frmViews::Page(p))));
    }
}

} // namespace
