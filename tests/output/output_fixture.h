#pragma once
// The small season the output tests share: match days 1 to 3 of the
// 1. Bundesliga with a 10:0 on day 1 and four matches of day 3 without
// result (tests/data/output/season-league0.txt), and the golden files beside it.
#include "core/clock.h"
#include "core/league_model.h"
#include "core/season_records.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace ktf::test {

inline QString OutputDataPath(const QString &name)
{
    return QStringLiteral(KTF_TEST_DATA_DIR "/output/") + name;
}

inline QByteArray ReadOutputData(const QString &name)
{
    QFile f(OutputDataPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline constexpr int kOutputLeague = 0;
inline constexpr const char *kOutputSiteUrl = "http://127.0.0.1:41112/ktf/";

// The printout's clock: the footer shows this moment.
inline QDateTime OutputMoment() { return QDateTime(QDate(2012, 3, 1), QTime(14, 5, 9)); }

inline std::unique_ptr<SeasonState> OutputSeason()
{
    auto season = std::make_unique<SeasonState>();
    InitPositionColours(season->Colours);
    season->CurrentLeague = kOutputLeague;
    SilentStatus status;
    SilentUi ui;
    ParseSeasonRecords(season->Grid, season->MainTable,
                       ReadOutputData(QStringLiteral("season-league0.txt")).trimmed(),
                       kOutputLeague, status, ui);
    return season;
}

// Compares with a golden file; KTF_UPDATE_GOLDEN=1 writes it instead.
inline ::testing::AssertionResult MatchesGolden(const QString &name, const QByteArray &actual)
{
    if (qEnvironmentVariableIsSet("KTF_UPDATE_GOLDEN")) {
        QFile f(OutputDataPath(name));
        if (f.open(QIODevice::WriteOnly) && f.write(actual) == actual.size())
            return ::testing::AssertionSuccess() << "written";
        return ::testing::AssertionFailure() << "cannot write " << name.toStdString();
    }
    const QByteArray expected = ReadOutputData(name);
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const QList<QByteArray> e = expected.split('\n'), a = actual.split('\n');
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i)
        if (e.value(i) != a.value(i))
            return ::testing::AssertionFailure()
                   << name.toStdString() << " differs in line " << i + 1 << "\nexpected: "
                   << e.value(i).toStdString() << "\nactual:   " << a.value(i).toStdString();
    return ::testing::AssertionFailure() << name.toStdString() << " differs";
}

} // namespace ktf::test
