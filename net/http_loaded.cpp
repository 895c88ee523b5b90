#include "http_loaded.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include <dlfcn.h>

namespace ktf {

HttpGetFunction LoadHttpGet(const QStringList &folders)
{
    QByteArray errors;
    for (const QString &folder : folders) {
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(kHttpModuleName));
        // Never unloaded: the stack keeps threads and caches for later requests.
        void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            errors += QByteArray(dlerror()) + '\n';
            continue;
        }
        using Entry = HttpGetFunction (*)();
        if (const auto entry = reinterpret_cast<Entry>(dlsym(module, "ktf_http_get_v1")))
            return entry();
        errors += path + ": no ktf_http_get_v1\n";
    }
    std::fprintf(stderr, "ktf: the network library cannot be loaded; no request can be made.\n%s",
                 errors.constData());
    return nullptr;
}

HttpGetFunction NetworkHttpGet()
{
    // Beside the program in the build, in the library folder when installed.
    static const HttpGetFunction get = [] {
        const QString programs = QCoreApplication::applicationDirPath();
        return LoadHttpGet({programs, programs + QStringLiteral("/" KTF_HTTP_MODULE_FROM_PROGRAM)});
    }();
    return get;
}

} // namespace ktf
