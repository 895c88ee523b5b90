/*
 * Checks that IsOnline treats loopback and localhost servers as reachable. It also checks that
 * IsLocalServer accepts only localhost, 127.x IPv4 forms, ::1 and IPv4-mapped loopback, with or
 * without a port.
 */
#include "net/is_online.h"

#include <gtest/gtest.h>

using namespace ktf;

// A data server on this machine is always reachable, whatever the interfaces.
TEST(IsOnline, ServerOnThisMachineCountsAsOnline)
{
    for (const char *address : {"127.0.0.1:41112", "127.0.0.1", "localhost:8080", "[::1]:41112",
                                "127.5.6.7:80"})
        EXPECT_TRUE(IsOnline(address)) << address;
}

TEST(IsOnline, OnlyLocalhostAndLoopbackAddressesAreThisMachine)
{
    // Link-local addresses, other hosts, lookalike names and the empty string are not local.
    const struct { const char *address; bool local; } cases[] = {
        {"localhost", true}, {"127.0.0.1:41112", true}, {"127.1:80", true},
        {"[::1]:41112", true}, {"::1", true}, {"[::ffff:127.0.0.1]:80", true},
        {"[fe80::1%lo]:80", false}, {"10.0.0.1:80", false}, {"128.0.0.1", false},
        {"[::2]:80", false}, {"ktf.example:80", false}, {"localhost.example", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsLocalServer(c.address), c.local) << c.address;
}
