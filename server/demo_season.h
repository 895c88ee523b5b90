#pragma once
// The project's own demo season: for every league the real team list, a
// double round robin on a 2011/12 calendar with kick-off dates and times, and
// invented results. Everything follows from fixed seeds, so the same options
// always give the same bytes.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace ktf {

class DemoSeason {
public:
    // Results for match days 1..playedUpTo (all days when it is larger than
    // the league's count, none when 0).
    explicit DemoSeason(int playedUpTo = 99);

    // The season record text of one league (index 0..5).
    QByteArray LeagueRecords(int league) const;
    // The news line; it says that the results are invented.
    static QByteArray NewsLine();
    // The one invented point deduction of the demo, in Regionalliga West
    // (the league the program opens with): the line of ded4.txt.
    static constexpr int kDeductionLeague = 4;
    static QByteArray DeductionLine();
    // The dates (Saturday or midweek day) of the league's match days.
    static QList<QDate> MatchDayDates(int league);

    // Writes league0.txt .. league5.txt, the deduction file and news.txt
    // into `dir` (created when missing). False with a message on any failure.
    bool WriteAll(const QString &dir, QString *error) const;

private:
    int m_playedUpTo;
};

} // namespace ktf
