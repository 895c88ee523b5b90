// A program that starts its own data server as ktf does (beside the program
// folder KTF_APP_DIR, on KTF_OWN_SERVER_PORT), writes "PID ADDRESS" of the
// server on a line and then waits until its standard input closes; it ends
// normally then, or is killed before.
#include "net/own_server.h"

#include <QCoreApplication>

#include <cstdio>

#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const auto files = ktf::OwnServer::FindBeside(QStringLiteral(KTF_APP_DIR));
    if (!files)
        return 2;
    ktf::OwnServer server(*files, ktf::OwnServer::PreferredPort());
    const bool abandoned = false;
    const QByteArray address = server.Start(abandoned);
    if (address.isEmpty())
        return 3;
    std::printf("%lld %s\n", server.ProcessId(), address.constData());
    std::fflush(stdout);
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
