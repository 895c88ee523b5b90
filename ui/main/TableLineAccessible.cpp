/*
 * Gives each table row an accessible Row. Its name and description are built from the row's cell
 * texts unless the widget has its own. Its state reports the framed row as selected, and as
 * focused while the row's focus proxy has the focus.
 */
#include "TableLineAccessible.h"

#include "TableRowControls.h"

namespace ktf {
namespace {

QAccessibleInterface *makeFor(const QString &className, QObject *object)
{
    // A null result for every other class leaves the object to other factories or to Qt's default
    // interface.
    if (className == QLatin1String(TableLine::staticMetaObject.className()))
        if (auto *line = qobject_cast<TableLine *>(object))
            return new TableLineAccessible(line);
    return nullptr;
}

// "1 Spiel", "34 Spiele".
QString counted(const QString &number, const char *one, const char *many)
{
    // Singular only for the exact text "1": "1 Punkt", but "0 Punkte" and "2 Punkte".
    return number + QLatin1Char(' ') + QLatin1String(number == QLatin1String("1") ? one : many);
}

} // namespace

TableLineAccessible::TableLineAccessible(TableLine *line) : QAccessibleWidget(line, QAccessible::Row) {}

QString TableLineAccessible::text(QAccessible::Text t) const
{
    const auto &line = *static_cast<const TableLine *>(object());
    // A name or description set on the widget itself wins over the one built from the cells.
    if (t == QAccessible::Name && line.accessibleName().isEmpty())
        return Name(line);
    if (t == QAccessible::Description && line.accessibleDescription().isEmpty())
        return Description(line);
    return QAccessibleWidget::text(t);
}

QAccessible::State TableLineAccessible::state() const
{
    const auto &line = *static_cast<const TableLine *>(object());
    QAccessible::State s = QAccessibleWidget::state();
    s.selectable = true;
    s.selected = line.framed();
    const QWidget *table = line.focusProxy();
    // A row is focusable only through its focus proxy, the control that takes the focus for the
    // whole table.
    s.focusable = table != nullptr;
    s.focused = line.framed() && table && table->hasFocus();
    return s;
}

void TableLineAccessible::Register()
{
    // A function-local static runs installFactory once per process, however many rows call this.
    static const bool registered = (QAccessible::installFactory(makeFor), true);
    Q_UNUSED(registered);
}

QString TableLineAccessible::Name(const TableLine &line)
{
    using C = TableLine::Cell;
    return QStringLiteral("Platz ") + line.text(C::Rank) + QStringLiteral(", ") + line.text(C::Team) +
           QStringLiteral(", ") + counted(line.text(C::Days), "Spiel", "Spiele") + QStringLiteral(", ") +
           counted(line.text(C::Points), "Punkt", "Punkte");
}

QString TableLineAccessible::Description(const TableLine &line)
{
    using C = TableLine::Cell;
    return counted(line.text(C::Won), "Sieg", "Siege") + QStringLiteral(", ") +
           counted(line.text(C::Drawn), "Unentschieden", "Unentschieden") + QStringLiteral(", ") +
           counted(line.text(C::Lost), "Niederlage", "Niederlagen") + QStringLiteral(", Tore ") +
           line.text(C::GoalPlus) + QLatin1Char(':') + line.text(C::GoalMinus) +
           QStringLiteral(", Tordifferenz ") + line.text(C::GoalDiff);
}

} // namespace ktf
