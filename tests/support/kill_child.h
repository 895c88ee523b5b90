#pragma once
// Kills a child process in the middle of its work: the child writes a line
// after every unit of work it finished; after a varying number of units (1 to
// 4) it is killed at a random point of the next one, placed by the time one
// unit took. What it left behind is then the caller's to check.
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace ktf::test {

struct KilledChild {
    int wanted = 0;      // units of work waited for
    qsizetype done = -1; // units finished before the kill; -1 when it did not start
};

inline KilledChild KillDuringWork(const QString &program, const QStringList &args,
                                  QRandomGenerator &rng)
{
    KilledChild result;
    result.wanted = 1 + int(rng.bounded(4));
    QProcess child;
    child.start(program, args);
    if (!child.waitForStarted())
        return result;
    QByteArray done;
    QElapsedTimer clock;
    clock.start();
    while (done.count('\n') < result.wanted && child.waitForReadyRead(60000))
        done += child.readAll();
    const qint64 perUnitUs = clock.nsecsElapsed() / 1000 / std::max<qsizetype>(1, done.count('\n'));
    QThread::usleep(rng.bounded(quint64(perUnitUs)));
    child.kill();
    child.waitForFinished();
    result.done = done.count('\n');
    return result;
}

} // namespace ktf::test
