#pragma once
// Stand-ins for the status bar and the user interface that record what the
// core asks of them. The silent ones live beside the interfaces in core.
#include "core/ui_ports.h"

#include <QByteArray>
#include <QList>

namespace ktf::test {

class RecordingStatus final : public StatusPort {
public:
    void SetText(const QByteArray &text) override { texts.append(text); }
    void SetMaxProgress(qint16 value) override { maxima.append(value); }
    void SetCurProgress(qint16 value) override { progress.append(value); }

    QList<QByteArray> texts;
    QList<qint16> maxima;
    QList<qint16> progress;
};

class RecordingUi final : public UiPort {
public:
    struct Message {
        MessageIcon icon;
        QByteArray text;
        QByteArray title;
    };
    void ShowMessage(MessageIcon icon, const QByteArray &text, const QByteArray &title) override
    {
        messages.append({icon, text, title});
    }
    void ProcessPendingEvents() override { ++pendingEvents; }

    QList<Message> messages;
    int pendingEvents = 0;
};

// Answers every question with `answer` and keeps the questions.
class RecordingQuestions final : public QuestionPort {
public:
    bool AskYesNo(const QByteArray &text) override
    {
        questions.append(text);
        return answer;
    }

    bool answer = false;
    QList<QByteArray> questions;
};

} // namespace ktf::test
