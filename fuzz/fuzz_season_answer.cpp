// A data server's answer to the season data request, from the bytes of its
// body to the league in the grid: FetchPage's cut to the first line, the
// decoding of FetchSeasonData, the store's classification and, for season
// data, the parse. The first input byte picks the league.
#include "fuzz_support.h"

#include "core/server_replies.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"

using namespace ktf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::LeagueInput in;
    if (!fuzz::SplitLeague(data, size, in))
        return 0;
    static fuzz::ParseOnlyStore parser;

    const QByteArray page = PageFetcher::PageText(in.text, true, NoConnectionText());
    FUZZ_CHECK(!page.contains('\n'));
    const SeasonAnswer answer = DecodeSeasonAnswer(page);
    FUZZ_CHECK(answer.text.size() <= page.size());
    if (answer.version)
        FUZZ_CHECK(answer.text != NoConnectionText());

    const SeasonReply reply = ClassifySeasonReply(answer.text);
    if (reply.result == SeasonNewData) {
        FUZZ_CHECK(reply.message.isEmpty());
        parser.store.ParseSeasonData(answer.text, parser.status, in.league);
    } else {
        FUZZ_CHECK(reply.result == SeasonUnchanged || !reply.message.isEmpty());
    }
    return 0;
}
