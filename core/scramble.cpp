#include "scramble.h"

#include "cp1252.h"

namespace ktf {

const QByteArray &SettingsKey()
{
    static const QByteArray key = cp(u8"5k1wr&§72)/p;T=H);!^4");
    return key;
}

void XorBytes(QByteArray &bytes, const QByteArray &key, int lb)
{
    char *data = bytes.data();
    const qsizetype size = bytes.size();
    const qsizetype n = key.size();
    if (n == 0) {
        for (qsizetype k = 0; k < size; ++k) {
            const auto p = static_cast<unsigned char>(lb + k);
            data[k] = static_cast<char>(~static_cast<unsigned char>(data[k]) ^ p);
        }
        return;
    }
    const char *kd = key.constData();
    qsizetype kpos = 0; // (p - lb) mod n, kept as a running index
    for (qsizetype k = 0; k < size; ++k) {
        const auto p = static_cast<unsigned char>(lb + k);
        const auto notc = static_cast<unsigned char>(~static_cast<unsigned char>(kd[kpos]));
        data[k] = static_cast<char>(static_cast<unsigned char>(data[k]) ^ p ^ notc);
        if (++kpos == n)
            kpos = 0;
    }
}

QByteArray ScrambleText(const QByteArray &text)
{
    if (text.isEmpty())
        return QByteArray();
    QByteArray bytes = text;
    XorBytes(bytes, SettingsKey());
    return bytes;
}

QByteArray FlipHighBit(const QByteArray &text)
{
    QByteArray out = text;
    // v < 128 gives v + 128 and v > 128 gives v - 128; the open case 128
    // becomes 0, so the whole transform is a toggle of bit 7.
    for (char &c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x80);
    return out;
}

} // namespace ktf
