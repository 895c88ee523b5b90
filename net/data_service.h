#pragma once
// Every request the program makes to its data server: the season data of a
// league, the news line and the version service. Each goes through FetchPage.
#include "core/season_source.h"
#include "core/ui_ports.h"

#include <QByteArray>

#include <optional>

namespace ktf {

class PageFetcher;

// The main window's default title, also the news line's fallback.
QByteArray DefaultTitleText();

// True when `latest` is a real answer (not NoConnectionText, longer than two
// characters) and `ours` sorts before it as text, byte by byte.
bool IsNewerVersion(const QByteArray &ours, const QByteArray &latest);

// Decodes what FetchPage returned for a season data request: NoConnectionText
// stays as it is, everything else is taken out of its FlipHighBit form. The
// answer carries a data version when the decoded line splits at "<>" into
// exactly two pieces and the second is a decimal number.
SeasonAnswer DecodeSeasonAnswer(const QByteArray &page);

class DataService final : public SeasonSource {
public:
    DataService(PageFetcher &fetcher);

    // The answer and the data version it carries; the season store keeps that
    // version only with the data it belongs to.
    SeasonAnswer FetchSeasonData(StatusPort &status, int league, qint32 dataVersion) override;
    // "/ktf/ud/ded1112.php?l=" + (league + 1), first line, FlipHighBit form.
    QByteArray FetchDeductions(StatusPort &status, int league) override;
    // The news line to show: the decoded answer, or DefaultTitleText().
    // `reached`, when given, tells whether the server answered at all.
    QByteArray FetchNewsLine(bool *reached = nullptr);
    QByteArray FetchLatestVersion(bool *reached = nullptr);
    QByteArray FetchVersionHistory();
    QByteArray FetchDownloadLink();
    // Whether the machine counts as online for the data server; no request.
    bool IsOnline() const;
    // Ends the request under way and fails every later one: the program closes.
    void Abandon();

    // The start-up version check: tells the user of a newer version (true: the
    // update window is to open next) or of a failed connection.
    bool CheckForNewVersion(UiPort &ui, bool *reached = nullptr);
    // The same for a newest version already known (NoConnectionText: none).
    static bool TellOfVersion(UiPort &ui, const QByteArray &latest);

private:
    PageFetcher &m_fetcher;
};

} // namespace ktf
