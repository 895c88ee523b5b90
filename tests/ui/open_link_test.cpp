#include "ui/common/open_link.h"

#include <gtest/gtest.h>

using namespace ktf;

// Stored link texts are handed to the desktop only when they are web or mail
// addresses; anything that could start a program or open a local file is refused.
TEST(OpenLink, RefusesEverythingButWebAndMailAddresses)
{
    const char *const refused[] = {
        "", "   ", "file:///etc/passwd", "/usr/bin/xterm", "C:\\Windows\\system32\\cmd.exe",
        "javascript:alert(1)", "ftp://example.org/a", "smb://server/share", "www.example.org",
    };
    for (const char *address : refused)
        EXPECT_FALSE(OpenLink(QByteArray(address))) << address;
}
