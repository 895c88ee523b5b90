#pragma once
// Two self-inverse byte transforms that keep stored values and server traffic
// from being read at a glance. Obfuscation, not encryption.
#include <QByteArray>

namespace ktf {

// The fixed key of ScrambleText, as Windows-1252 bytes.
const QByteArray &SettingsKey();

// XOR of every byte with its (low 8 bits of the) index and the inverted key
// character; with an empty key, the inverted byte XOR the index. `lb` is the
// index of the first byte. Applying it twice with the same key restores the array.
void XorBytes(QByteArray &bytes, const QByteArray &key, int lb = 0);

// XorBytes with SettingsKey(); "" stays "". Any byte 0..255 may result.
QByteArray ScrambleText(const QByteArray &text);

// Toggles the top bit of every byte. The code 128, which would map onto
// itself in the original transform, is exchanged with 0 so that the transform
// is its own inverse on every byte.
QByteArray FlipHighBit(const QByteArray &text);

} // namespace ktf
