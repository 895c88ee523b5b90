#pragma once
// Enter presses the focused push button of a window, as Space does. A button
// of a dialog does so by itself when it may become the dialog's default; the
// windows whose buttons must not (Enter in a text box would press them) and
// windows that are no dialogs install this instead.
class QWidget;

namespace ktf {

// From now on Enter on a focused, enabled push button of `window` clicks it.
void EnterPressesFocusedButton(QWidget *window);

} // namespace ktf
