#pragma once
// The user interface's side of the core's UiPort and QuestionPort: modal
// message boxes and questions over the active window and the processing of
// pending window events.
#include "core/ui_ports.h"

#include <QString>

class QWidget;

namespace ktf {

class WidgetUiPort final : public UiPort, public QuestionPort {
public:
    // The title a message box gets when its caller names none.
    static QString DefaultTitle();

    void ShowMessage(MessageIcon icon, const QByteArray &text, const QByteArray &title) override;
    void ProcessPendingEvents() override;
    // A Yes/No question with the information icon over the active window.
    bool AskYesNo(const QByteArray &text) override;
    // From now on messages are dropped and questions answered No: the
    // program is closing and has no window left to show them over.
    void Silence() { m_silent = true; }

private:
    bool m_silent = false;
};

} // namespace ktf
