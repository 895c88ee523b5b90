#pragma once
// The three client identifiers that name this installation in every request:
// adapter address ("id"), computer name ("id0") and system code ("id1"). They
// are determined once per user and kept scrambled in section "Start".
#include <QByteArray>

#include <optional>

namespace ktf {

class SettingsStore;
struct ProgramSettings;

// The operating system's version record, as far as the platform can tell it.
struct SystemVersion {
    int platformId = 0;
    int major = 0;
    int minor = 0;
    QByteArray servicePack;
    int productType = 0;
    quint32 suiteMask = 0;
};

// The system code 0..18, or 99 when no version record could be read.
qint16 SystemCode(const std::optional<SystemVersion> &version);

// Six bytes as upper-case hex pairs joined by "-"; "00-00-00-00-00-00"
// unless exactly six bytes are given.
QByteArray FormatAdapterAddress(const QByteArray &sixBytes);

// At most 15 characters of the computer's network name.
QByteArray ClipComputerName(const QByteArray &name);

// What the platform can tell about this machine. The network layer reads
// the real values; tests hand in fixed ones.
class ClientPlatform {
public:
    virtual ~ClientPlatform() = default;
    virtual QByteArray AdapterAddress() const = 0; // already formatted
    virtual QByteArray ComputerName() const = 0;   // already clipped
    virtual std::optional<SystemVersion> ReadSystemVersion() const = 0;
};

// Determines every identifier that is still missing (empty text, or -1 for the
// system code), stores it scrambled and puts it into `settings`. Identifiers
// already known are left alone.
void EnsureClientIds(SettingsStore &store, ProgramSettings &settings, const ClientPlatform &platform);

} // namespace ktf
