// Helper process of the settings store tests.
//   settings_child dump INI SECTION KEY   prints the value as hex on one line
//   settings_child churn INI              rewrites ten keys generation after
//                                         generation, printing "gen key" after
//                                         each write, until it is killed
//   settings_child hold INI               takes the file's write lock, prints
//                                         "locked" and waits to be killed
#include "core/settings.h"
#include "settings_pattern.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QStringLiteral("dump")) {
        ktf::SettingsStore store(args[2]);
        const QByteArray v = store.ReadSetting(args[3].toInt(), args[4].toLatin1(), "<missing>");
        std::fwrite(v.toHex().constData(), 1, size_t(v.size() * 2), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    if (args.size() >= 3 && args[1] == QStringLiteral("churn")) {
        ktf::SettingsStore store(args[2]);
        for (int gen = 1;; ++gen) {
            for (int k = 0; k < ktf::test::kChurnKeys; ++k) {
                store.WriteSetting(ktf::SecData, ktf::test::churnKey(k), ktf::test::churnValue(gen, k));
                std::printf("%d %d\n", gen, k);
                std::fflush(stdout);
            }
        }
    }
    if (args.size() >= 3 && args[1] == QStringLiteral("hold")) {
        QLockFile lock(args[2] + QStringLiteral(".lock"));
        if (!lock.lock())
            return 1;
        std::printf("locked\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    return 2;
}
