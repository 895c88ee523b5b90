#pragma once
// Stand-ins for the status bar, the user interface and the data server: ones
// that record what the core asks of them, and silent ones for benchmarks and
// for tests that only need the data.
#include "core/season_source.h"
#include "core/server_replies.h"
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

// A data server that is never reached.
class UnreachableSource final : public SeasonSource {
public:
    QByteArray FetchSeasonData(StatusPort &, int, qint32) override { return NoConnectionText(); }
};

} // namespace ktf::test
