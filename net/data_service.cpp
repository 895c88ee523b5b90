#include "data_service.h"

#include "page_fetcher.h"

#include "core/cp1252.h"
#include "core/league_model.h"
#include "core/scramble.h"
#include "core/server_replies.h"
#include "core/version.h"

namespace ktf {

QByteArray DefaultTitleText()
{
    return QByteArrayLiteral("KTF - Die Kicktafel der Saison 2011 / 2012!");
}

bool IsNewerVersion(const QByteArray &ours, const QByteArray &latest)
{
    return latest != NoConnectionText() && latest.size() > 2 && ours < latest;
}

SeasonAnswer DecodeSeasonAnswer(const QByteArray &page)
{
    if (page == NoConnectionText())
        return {page, std::nullopt};
    // A server that ends its line in CR LF leaves the CR on the line; it
    // belongs neither to the last record nor to the data version.
    const QByteArray text = StripLineMarks(FlipHighBit(page));
    if (text == BlockedMarker())
        return {text, std::nullopt};
    // Split at every "<>".
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf("<>"); at >= 0; at = text.indexOf("<>", from)) {
        parts.append(text.mid(from, at - from));
        from = at + 2;
    }
    parts.append(text.mid(from));

    SeasonAnswer answer{parts.first(), std::nullopt};
    if (parts.size() == 2) {
        bool ok = false;
        const qint32 version = parts[1].toInt(&ok, 10);
        // A version that is no number is the server's fault; the old one stays.
        if (ok)
            answer.version = version;
    }
    return answer;
}

DataService::DataService(PageFetcher &fetcher) : m_fetcher(fetcher) {}

SeasonAnswer DataService::FetchSeasonData(StatusPort &status, int league, qint32 dataVersion)
{
    status.SetText("Download...");
    if (!IsLeague(league))
        return {NoConnectionText(), {}};
    const QByteArray path = "/ktf/ud/gd1112.php?l=" + QByteArray::number(league + 1) +
                            "&ui=" + QByteArray::number(dataVersion);
    return DecodeSeasonAnswer(m_fetcher.FetchPage(path, true, NoConnectionText()));
}

QByteArray DataService::FetchDeductions(StatusPort &, int league)
{
    if (!IsLeague(league))
        return NoConnectionText();
    bool reached = false;
    const QByteArray answer = m_fetcher.FetchPage(
        "/ktf/ud/ded1112.php?l=" + QByteArray::number(league + 1), true, NoConnectionText(), &reached);
    if (!reached)
        return NoConnectionText();
    // An empty answer and the not-found page of a server that does not know
    // the request both end as the fallback: no deductions.
    return answer == NoConnectionText() ? QByteArray() : StripLineMarks(FlipHighBit(answer));
}

QByteArray DataService::FetchNewsLine(bool *reached)
{
    const QByteArray fallback = DefaultTitleText();
    const QByteArray answer = m_fetcher.FetchPage("/ktf/ud/news1112.php", false, fallback, reached);
    return answer == fallback ? fallback : FlipHighBit(answer);
}

QByteArray DataService::FetchLatestVersion(bool *reached)
{
    QByteArray answer = m_fetcher.FetchPage("/ktf/dl/fw1112.php?s=2", true, NoConnectionText(), reached);
    // Spaces only: a carriage return stays part of the compared text.
    qsizetype first = 0;
    qsizetype last = answer.size();
    while (first < last && answer[first] == ' ')
        ++first;
    while (last > first && answer[last - 1] == ' ')
        --last;
    return answer.mid(first, last - first);
}

QByteArray DataService::FetchVersionHistory()
{
    return m_fetcher.FetchPage("/ktf/dl/fw1112.php?s=1", false, NoConnectionText());
}

QByteArray DataService::FetchDownloadLink()
{
    return m_fetcher.FetchPage("/ktf/dl/fw1112.php?s=0", false, NoConnectionText());
}

bool DataService::IsOnline() const { return m_fetcher.IsOnline(); }

void DataService::Abandon() { m_fetcher.Abandon(); }

bool DataService::CheckForNewVersion(UiPort &ui, bool *reached)
{
    return TellOfVersion(ui, FetchLatestVersion(reached));
}

bool DataService::TellOfVersion(UiPort &ui, const QByteArray &latest)
{
    if (latest == NoConnectionText()) {
        ui.ShowMessage(MessageIcon::Exclamation,
                       cp(u8"Konnte keine Verbindung zum Internet herstellen, um die aktuellste "
                          u8"Version zu prüfen."));
        return false;
    }
    if (!IsNewerVersion(ProgramVersion(), latest))
        return false;
    ui.ShowMessage(MessageIcon::Information, cp(u8"Eine neue Version des Programms ist verfügbar."));
    return true;
}

} // namespace ktf
