#pragma once
// Debian's chromium as the tests run it: headless, without a sandbox (root in
// CI), a GPU, its own network traffic or a first-run dialog, with a profile
// in the test's scratch folder.
#include <QString>
#include <QStringList>

namespace ktf::test {

inline QStringList HeadlessChromiumArguments(const QString &profileDir)
{
    return {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
            QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
            QStringLiteral("--user-data-dir=") + profileDir};
}

} // namespace ktf::test
