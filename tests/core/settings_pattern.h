#pragma once
// The values the churning child writes, and how the test recognises them.
#include <QByteArray>

namespace ktf::test {

inline constexpr int kChurnKeys = 10;

inline QByteArray churnKey(int k) { return "k" + QByteArray::number(k); }

// 40 KB: the generation as 8 digits, then every byte 0..255 shifted by gen and key.
inline QByteArray churnValue(int gen, int k)
{
    QByteArray v = QByteArray::number(gen).rightJustified(8, '0');
    v.resize(40000);
    for (int i = 8; i < v.size(); ++i)
        v[i] = static_cast<char>((i + gen * 7 + k * 13) & 0xFF);
    return v;
}

// The generation the value belongs to; -1 when it is not a whole value.
inline int churnGeneration(const QByteArray &v, int k)
{
    bool ok = false;
    const int gen = v.left(8).toInt(&ok);
    return ok && v == churnValue(gen, k) ? gen : -1;
}

} // namespace ktf::test
