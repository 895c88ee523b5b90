#pragma once
// What a screen reader hears of a table row that draws its own cells: one
// row, named like "Platz 3, FC Schalke 04, 34 Spiele, 64 Punkte", with the
// remaining numbers as its description.
#include <QAccessibleWidget>

namespace ktf {

class TableLine;

class TableLineAccessible : public QAccessibleWidget {
public:
    explicit TableLineAccessible(TableLine *line);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // Lets Qt make one for every table row; once is enough.
    static void Register();
    // The row's spoken name and description from its cells.
    static QString Name(const TableLine &line);
    static QString Description(const TableLine &line);
};

} // namespace ktf
