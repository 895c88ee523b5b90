#pragma once
// The names a screen reader speaks for the main window's controls whose
// caption does not say what they are: the lists, the pictures that act as
// links or switches, the status bar. Buttons speak their captions, the table
// rows their cells (TableLineAccessible), the goal boxes their match
// (DayPanel).
class QWidget;

namespace ktf {

void NameMainWindowControls(QWidget *window);

} // namespace ktf
