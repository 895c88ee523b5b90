// The main program's network stack: loaded from its library at the first
// request, never named by the program itself.
#include "net/http_loaded.h"
#include "tests/support/server_process.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// Reads this process's memory map. The result is true only if a mapped file's path contains
// libQt6Network, and false also when the map cannot be opened.
bool networkLibraryMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Network");
}

} // namespace

TEST(HttpLoaded, TheStackComesWithTheFirstRequestFromTheFirstFolderThatHasIt)
{
    QFile season(QStringLiteral(KTF_SEASON_DATA_DIR "/league0.txt"));
    ASSERT_TRUE(season.open(QIODevice::ReadOnly));
    test::ServerProcess server;
    ASSERT_TRUE(server.start({{0, season.readAll()}})) << server.process.readAllStandardError().constData();
    // The library must not be mapped before the load, so the later check shows that the load
    // itself maps it.
    EXPECT_FALSE(networkLibraryMapped());
    const QString missing = QStringLiteral("/nonexistent");
    // A folder list without the library yields null.
    EXPECT_EQ(LoadHttpGet({missing}), nullptr);

    // The first folder lacks the library, so the load has to fall through to the second one.
    const HttpGetFunction get = LoadHttpGet({missing, QStringLiteral(KTF_NETWORK_MODULE_FOLDER)});
    ASSERT_NE(get, nullptr);
    EXPECT_TRUE(networkLibraryMapped());
    HttpGetRequest request;
    request.url = QUrl(QStringLiteral("http://%1/ktf/").arg(QLatin1String(server.address)));
    request.userAgent = "KTF test";
    request.timeoutMs = 10000;
    // 1 << 20 caps the answer at 1 MiB.
    request.maxBytes = 1 << 20;
    const HttpGetResult page = get(request);
    EXPECT_TRUE(page.answered);
    EXPECT_FALSE(page.failed);
    EXPECT_TRUE(page.answer.contains("KTF 11/12")) << page.answer.constData();
}

TEST(HttpLoaded, TheProgramNamesNoNetworkLibrary)
{
    QProcess readelf;
    // readelf -d lists the program's dynamic section. Its needed libraries must include the
    // widgets library but not the network one.
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(KTF_PROGRAM)});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QByteArray dynamic = readelf.readAllStandardOutput();
    EXPECT_TRUE(dynamic.contains("libQt6Widgets")) << dynamic.constData();
    EXPECT_FALSE(dynamic.contains("libQt6Network")) << dynamic.constData();
}
