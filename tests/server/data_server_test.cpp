// The data server's connection limit: silent connections cannot lock out the
// clients that ask.
#include "server/data_server.h"
#include "server/request_router.h"
#include "server/season_library.h"
#include "tests/support/wait_for.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

using namespace ktf;

namespace {

using test::WaitFor;

struct Server {
    Server()
    {
        server.SetConnectionLimit(4);
        server.Listen(QHostAddress::LocalHost, 0);
    }
    std::unique_ptr<QTcpSocket> connect()
    {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, server.port());
        return s;
    }
    SeasonLibrary library;
    RequestRouter router{library};
    DataServer server{router, [](const QByteArray &) {}};
};

bool Open(const QTcpSocket &s) { return s.state() == QAbstractSocket::ConnectedState; }

} // namespace

TEST(DataServer, AtItsLimitTheLongestSilentConnectionMakesRoom)
{
    Server s;
    auto a = s.connect();
    ASSERT_TRUE(WaitFor([&] { return s.server.connectionCount() == 1; }));
    auto b = s.connect();
    ASSERT_TRUE(WaitFor([&] { return s.server.connectionCount() == 2; }));
    b->write("GET /ktf/ HT"); // has begun its request
    ASSERT_TRUE(WaitFor([&] { return s.server.silentCount() == 1; }));
    auto c = s.connect();
    auto d = s.connect();
    ASSERT_TRUE(WaitFor([&] { return s.server.connectionCount() == 4; }));

    // Two more: the two silent ones that came first are dropped, not the one
    // that has begun to ask.
    auto e = s.connect();
    ASSERT_TRUE(WaitFor([&] { return !Open(*a); }));
    auto f = s.connect();
    ASSERT_TRUE(WaitFor([&] { return !Open(*c); }));
    EXPECT_TRUE(Open(*b) && Open(*d));
    EXPECT_LE(s.server.connectionCount(), 4);

    // A whole request is answered, and so is the one that was begun.
    f->write("GET /ktf/ HTTP/1.1\r\n\r\n");
    b->write("TP/1.1\r\n\r\n");
    ASSERT_TRUE(WaitFor([&] { return !Open(*f) && !Open(*b); }));
    EXPECT_TRUE(f->readAll().startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(b->readAll().startsWith("HTTP/1.1 200 OK\r\n"));
}
