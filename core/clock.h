#pragma once
// The one source of "today" and "now". The program uses SystemClock; tests and
// demonstrations fix the date, either with FixedClock or the KTF_TODAY variable.
#include <QDate>
#include <QDateTime>

namespace ktf {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

// The machine's local time, with the date replaced by KTF_TODAY (YYYY-MM-DD)
// when that variable holds a valid date.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    explicit FixedClock(QDate day) : m_at(day, QTime(12, 0)) {}
    QDateTime now() const override { return m_at; }
    void set(QDateTime at) { m_at = std::move(at); }

private:
    QDateTime m_at;
};

// Whole seconds from 1970-01-01 00:00:00 to the given local date-time, minus 7200.
qint64 UnixTime(const QDateTime &localDateTime);

} // namespace ktf
