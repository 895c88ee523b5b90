#pragma once
// The few things the core asks of the user interface, declared here and
// implemented above: the status bar, message boxes and the processing of
// pending window events. Tests replace them with recorders.
#include <QByteArray>

namespace ktf {

// The status text and progress bar of the main window.
class StatusPort {
public:
    virtual ~StatusPort() = default;
    virtual void SetText(const QByteArray &text) = 0;
    virtual void SetMaxProgress(qint16 value) = 0;
    virtual void SetCurProgress(qint16 value) = 0;
};

enum class MessageIcon { Information, Exclamation };

class UiPort {
public:
    virtual ~UiPort() = default;
    // A modal message box with an OK button; `title` empty means the default title.
    virtual void ShowMessage(MessageIcon icon, const QByteArray &text,
                             const QByteArray &title = QByteArray()) = 0;
    // Lets the window system handle what is pending, once.
    virtual void ProcessPendingEvents() = 0;
};

// A question with Yes and No buttons and the information icon.
class QuestionPort {
public:
    virtual ~QuestionPort() = default;
    // True when the user answered Yes.
    virtual bool AskYesNo(const QByteArray &text) = 0;
};

// Stand-ins for callers without a window (tools, tests, benchmarks): the
// status is not shown, messages are dropped, there are no events to process.
class SilentStatus final : public StatusPort {
public:
    void SetText(const QByteArray &) override {}
    void SetMaxProgress(qint16) override {}
    void SetCurProgress(qint16) override {}
};

class SilentUi final : public UiPort {
public:
    void ShowMessage(MessageIcon, const QByteArray &, const QByteArray &) override {}
    void ProcessPendingEvents() override {}
};

} // namespace ktf
