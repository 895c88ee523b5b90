#pragma once
// The user agent of every request: "KTF1112-", the time, the system code, the
// adapter address, "°" and the computer name, passed through FlipHighBit.
#include <QByteArray>

namespace ktf {

class Clock;
struct ProgramSettings;

QByteArray ClientToken(const ProgramSettings &settings, const Clock &clock);

} // namespace ktf
