// What a client may send the data server: the request head, fed in pieces as
// the socket delivers it, and the answer the router gives to a complete one.
// Splitting the bytes differently never changes the outcome; a complete head
// is answered with a page, a picture or "Seite nicht gefunden" (only a
// league's deductions may be empty), and no control byte of the request
// reaches a reply's text.
#include "fuzz_support.h"

#include "server/demo_season.h"
#include "server/request_head.h"
#include "server/request_router.h"
#include "server/season_library.h"

#include <QGuiApplication>

#include <cstdlib>

using namespace ktf;

namespace {

QGuiApplication *g_app = nullptr;
SeasonLibrary *g_library = nullptr;
RequestRouter *g_router = nullptr;

} // namespace

// Made before the first input, so that no input pays for the start of the
// application and the fonts. The site's pictures are drawn as by the server:
// offscreen.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_request_head";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_app = new QGuiApplication(argc, argv);
    g_library = new SeasonLibrary;
    g_router = new RequestRouter(*g_library);
    const QString dir = fuzz::ScratchDir().filePath(QStringLiteral("data"));
    QString error;
    FUZZ_CHECK(DemoSeason().WriteAll(dir, &error) && g_library->Load(dir, &error));
    // The first picture with text sets up Qt's font cache of this thread.
    FUZZ_CHECK(!g_router->Route("/ktf/img/ktf_logo.png", "127.0.0.1").body.isEmpty());
    // The application object frees that cache when it is destroyed, but only
    // while Qt's storage for it still exists: as a static it would go after
    // that storage, and the cache would be reported as a leak at exit. This
    // handler, registered after the storage was made, runs before it goes.
    std::atexit([] {
        delete g_router;
        delete g_library;
        delete g_app;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    RequestHead whole;
    whole.Feed(bytes);

    // The same bytes in pieces whose sizes the bytes themselves give.
    RequestHead pieces;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype n = 1 + uchar(bytes[at]) % 7;
        pieces.Feed(bytes.mid(at, n));
        at += n;
    }
    FUZZ_CHECK(pieces.state() == whole.state());
    FUZZ_CHECK(pieces.requestLine() == whole.requestLine());
    FUZZ_CHECK(pieces.target() == whole.target() && pieces.host() == whole.host());
    if (whole.state() != RequestHead::Complete)
        return 0;

    FUZZ_CHECK(whole.target().startsWith('/') && !whole.method().isEmpty());
    const HttpAnswer a = g_router->Route(whole.target(), whole.host());
    FUZZ_CHECK(a.status == 200 || a.status == 404);
    FUZZ_CHECK(!a.contentType.isEmpty());
    // Only the deductions of one of the six leagues may be empty (it has none).
    if (a.body.isEmpty()) {
        FUZZ_CHECK(a.status == 200 && a.contentType == kPlainText);
        FUZZ_CHECK(whole.target().startsWith("/ktf/ud/ded1112.php"));
    }
    // A picture is a PNG file.
    if (a.contentType == "image/png")
        FUZZ_CHECK(a.status == 200 && a.body.startsWith("\x89PNG\r\n\x1a\n"));
    // The download address echoes the Host header: it must stay one clean line.
    if (a.body.startsWith("http://")) {
        for (char c : a.body)
            FUZZ_CHECK(uchar(c) > 0x20 && uchar(c) < 0x7F);
    }
    return 0;
}
