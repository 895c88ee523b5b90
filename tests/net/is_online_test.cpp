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
