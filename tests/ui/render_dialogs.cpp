// Pictures of the secondary windows in the states a user meets: the options
// on a first start and with a proxy, the update window for each outcome of
// the version comparison, the history from the server and the built-in one,
// and the about window. The version service is the project's data server,
// run in this process.
#include "render_dialogs.h"

#include "core/clock.h"
#include "core/program_settings.h"
#include "core/settings.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "server/data_server.h"
#include "server/request_router.h"
#include "server/season_library.h"
#include "ui/dialogs/frmHistory.h"
#include "ui/dialogs/frmInfo.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/dialogs/frmUpdate.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace ktf {
namespace {

// Shows the dialog, lets pending events run so that it is laid out and painted, saves a grab to
// the file and deletes the dialog. Returns 0 when the picture was written and 1 otherwise, so
// callers can add up failures.
int save(QDialog *window, const QString &file)
{
    // This keeps the dialog alive until the delete below, even if it closes itself while events
    // are processed; with delete-on-close set, Qt would also delete it on close.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QApplication::processEvents();
    const bool ok = window->grab().save(file);
    if (ok)
        std::printf("%s\n", qPrintable(file));
    delete window;
    return ok ? 0 : 1;
}

} // namespace

int RenderDialogs(const QString &out)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("KTF1112.ini")));
    ProgramSettings settings;
    std::array<qint32, 6> versions{};
    SilentUi ui;
    int failed = 0;

    failed += save(new frmOptions(store, settings, versions, ui), out + QStringLiteral("/frmOptions.png"));
    // The second options picture reads these entries from the same store, so it shows the proxy
    // and server fields filled in.
    store.WriteSettings({{SecProxy, "en", "1"},
                         {SecProxy, "Address", "proxy.example.org"},
                         {SecProxy, "Port", "3128"},
                         {SecProxy, "User", "fan"},
                         ScrambledEntry(SecProxy, "Pass", "geheim"),
                         {SecServer, "Timeout", "11"},
                         {SecServer, "Host", "daten.example.org:8080"},
                         {SecStart, "autodl", "0"}});
    failed += save(new frmOptions(store, settings, versions, ui),
                   out + QStringLiteral("/frmOptions-proxy.png"));

    SeasonLibrary library;
    RequestRouter router(library);
    DataServer server(router, [](const QByteArray &) {});
    // Port 0 lets the system choose a free port. The fetcher below is built from server.port(), so
    // Listen has to come first.
    server.Listen(QHostAddress::LocalHost, 0);
    const FixedClock clock(QDate(2011, 10, 1));
    bool online = true;
    // The fetcher gets fresh default program settings, whatever the options windows may have left
    // in settings.
    settings = ProgramSettings();
    // The callback reads online by reference, so changing the flag before each window changes its
    // answer without a new fetcher.
    PageFetcher fetcher(settings, "127.0.0.1:" + QByteArray::number(server.port()), clock,
                        [&online] { return online; });
    DataService service(fetcher);

    // The null entry is the offline case: online becomes false, the router gets an empty version,
    // and the picture is named frmUpdate-offline.png.
    const char *const latest[] = {"2.0.7", "2.0.6.1", "2.0.10", nullptr};
    for (const char *version : latest) {
        online = version != nullptr;
        router.SetLatestVersion(version ? QByteArray(version) : QByteArray());
        failed += save(new frmUpdate(service, ui),
                       out + QStringLiteral("/frmUpdate-%1.png")
                                 .arg(version ? QString::fromLatin1(version) : QStringLiteral("offline")));
    }
    online = true;
    failed += save(new frmHistory(service, ui), out + QStringLiteral("/frmHistory-server.png"));
    online = false;
    failed += save(new frmHistory(service, ui), out + QStringLiteral("/frmHistory-built-in.png"));
    failed += save(new frmInfo("http://127.0.0.1:41112/ktf/"), out + QStringLiteral("/frmInfo.png"));
    // This is the sum of the 0-or-1 results, which is the number of pictures that could not be
    // written.
    return failed;
}

} // namespace ktf
