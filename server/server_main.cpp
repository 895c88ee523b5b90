// ktf-server: the data server the program talks to by default.
//   ktf-server [--data ORDNER] [--bind ADRESSE] [--port PORT] [--latest-version VERSION]
//              [--end-with-stdin]
// Without --data it serves the season 2011/12 installed with it.
// Prints "listening on ADDRESS:PORT" on stdout once it accepts connections
// (with --port 0 the system picks a free port). Logs one line per request to
// stderr. Stops on SIGINT and SIGTERM. Exit status 2 for a wrong data directory,
// a malformed league file or a port it cannot listen on.
#include "command_help.h"
#include "data_server.h"
#include "request_router.h"
#include "season_library.h"

#include "core/server_port.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QDir>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "ktf-server: %s\n", qPrintable(message));
    return 2;
}

// The season 2011/12 beside the program: share/ktf/season-2011-12 of its prefix.
QString defaultDataDir()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" KTF_SEASON_FROM_BIN));
}

} // namespace

int main(int argc, char *argv[])
{
    // The web site's pictures are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ktf-server"));
    QCommandLineParser parser;
    const QString seasonDir = defaultDataDir();
    const QCommandLineOption helpOpt = ktf::HelpOption();
    const QCommandLineOption dataOpt(QStringLiteral("data"), QStringLiteral("Ordner mit league0.txt bis league5.txt (Vorgabe: die mitgelieferte Saison 2011/12, %1).").arg(seasonDir), QStringLiteral("ORDNER"), seasonDir);
    const QCommandLineOption bindOpt(QStringLiteral("bind"), QStringLiteral("Adresse, an der der Server Verbindungen annimmt (Vorgabe 127.0.0.1)."), QStringLiteral("ADRESSE"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Port, an dem der Server Verbindungen annimmt (Vorgabe %1, 0: ein freier Port).").arg(ktf::kDefaultServerPort), QStringLiteral("PORT"), QString::number(ktf::kDefaultServerPort));
    const QCommandLineOption latestOpt(QStringLiteral("latest-version"), QStringLiteral("Neueste Programmversion, die der Versionsdienst meldet (Vorgabe: die eigene)."), QStringLiteral("VERSION"));
    const QCommandLineOption stdinOpt(QStringLiteral("end-with-stdin"), QStringLiteral("Endet, sobald die Standardeingabe geschlossen wird (so endet der Server mit dem Programm, das ihn gestartet hat)."));
    parser.addOptions({helpOpt, dataOpt, bindOpt, portOpt, latestOpt, stdinOpt});
    if (!parser.parse(app.arguments()))
        return fail(ktf::OptionErrorText(parser) + QStringLiteral(" (Aufruf: ktf-server --help)"));
    if (parser.isSet(helpOpt)) {
        const QString help = ktf::CommandHelp(
            QStringLiteral("ktf-server [--data ORDNER] [--bind ADRESSE] [--port PORT] [--latest-version VERSION] [--end-with-stdin]"),
            QStringLiteral("Der Datenserver von KTF: die Saisondaten und Punktabzüge der sechs Ligen, die "
                           "Nachrichtenzeile, der Versionsdienst und die Webseite des Programms mit den Bildern "
                           "des HTML-Exports."),
            {helpOpt, dataOpt, bindOpt, portOpt, latestOpt, stdinOpt});
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (!parser.isSet(dataOpt) && !QDir(seasonDir).exists())
        return fail(QStringLiteral("no --data DIR given and no season at %1").arg(seasonDir));
    bool portOk = false;
    const uint port = parser.value(portOpt).toUInt(&portOk);
    if (!portOk || port > 65535)
        return fail(QStringLiteral("--port: keine Portnummer: %1").arg(parser.value(portOpt)));
    const QHostAddress bind(parser.value(bindOpt));
    if (bind.isNull())
        return fail(QStringLiteral("--bind: keine Adresse: %1").arg(parser.value(bindOpt)));

    ktf::SeasonLibrary library([](const QString &line) {
        std::fprintf(stderr, "ktf-server: %s\n", qPrintable(line));
    });
    QString error;
    if (!library.Load(parser.value(dataOpt), &error))
        return fail(error);

    ktf::RequestRouter router(library);
    if (parser.isSet(latestOpt)) {
        const QByteArray latest = parser.value(latestOpt).toLatin1();
        if (latest.isEmpty() || latest.contains('\n') || latest.contains('\r'))
            return fail(QStringLiteral("--latest-version: keine Version: %1").arg(parser.value(latestOpt)));
        router.SetLatestVersion(latest);
    }
    ktf::DataServer server(router);
    if (!server.Listen(bind, quint16(port)))
        return fail(QStringLiteral("cannot listen on %1:%2: %3").arg(bind.toString()).arg(port).arg(server.errorString()));

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return fail(QStringLiteral("cannot set up signal handling"));
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
        std::fprintf(stderr, "ktf-server: stopping\n");
        app.quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Started by a program as its own server: its standard input is a pipe
    // from that program, which closes when the program ends in any way.
    std::unique_ptr<QSocketNotifier> lifeline;
    if (parser.isSet(stdinOpt)) {
        lifeline = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(lifeline.get(), &QSocketNotifier::activated, &app, [&] {
            char bytes[256];
            const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (n > 0 || (n < 0 && errno == EINTR))
                return; // anything written to it means nothing
            lifeline->setEnabled(false);
            std::fprintf(stderr, "ktf-server: standard input closed, stopping\n");
            app.quit();
        });
    }

    std::printf("listening on %s:%u\n", qPrintable(bind.toString()), unsigned(server.port()));
    std::fflush(stdout);
    std::fprintf(stderr, "ktf-server: serving %s on %s:%u\n", qPrintable(parser.value(dataOpt)),
                 qPrintable(bind.toString()), unsigned(server.port()));
    return app.exec();
}
