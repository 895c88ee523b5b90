#include "settings_file.h"

#include <QList>

#include <algorithm>
#include <array>

namespace ktf {
namespace {

const QByteArray kBase64Open = QByteArrayLiteral("@Base64(");
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

bool isPlain(const QByteArray &v)
{
    if (v.startsWith('@') || v.startsWith(' ') || v.endsWith(' '))
        return false;
    for (char c : v) {
        if (c < 0x20 || c > 0x7E || c == '\\' || c == '"')
            return false;
    }
    return true;
}

// The values the writer codes: the standard alphabet, padded with "=" to
// whole groups of four. They make up most of the file (the season copies), so
// they are read by table; anything else (a hand-edited value with blanks or
// without padding) goes to Qt's tolerant reader and reads as it always did.
QByteArray decodeBase64(QByteArrayView coded)
{
    static constexpr auto kValue = [] {
        std::array<qint8, 256> v{};
        v.fill(-1);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            v[static_cast<unsigned char>(alphabet[i])] = static_cast<qint8>(i);
        return v;
    }();
    const auto tolerant = [&] {
        return QByteArray::fromBase64(QByteArray::fromRawData(coded.data(), coded.size()));
    };
    const qsizetype n = coded.size();
    if (n % 4 != 0)
        return tolerant();
    const qsizetype padding = n == 0 ? 0 : (coded[n - 1] == '=') + (coded[n - 2] == '=');
    QByteArray out(n / 4 * 3 - padding, Qt::Uninitialized);
    char *o = out.data();
    const char *const end = o + out.size();
    const auto value = [&](qsizetype i) { return kValue[static_cast<unsigned char>(coded[i])]; };
    for (qsizetype i = 0; i < n; i += 4) {
        const bool last = i + 4 == n;
        const int a = value(i), b = value(i + 1);
        const int c = last && padding == 2 ? 0 : value(i + 2);
        const int d = last && padding >= 1 ? 0 : value(i + 3);
        if ((a | b | c | d) < 0)
            return tolerant();
        const quint32 bits = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6 | quint32(d);
        *o++ = char(bits >> 16);
        if (o < end)
            *o++ = char(bits >> 8);
        if (o < end)
            *o++ = char(bits);
    }
    return out;
}

} // namespace

SettingsValues ParseSettingsFile(const QByteArray &text)
{
    SettingsValues values;
    QByteArray sectionName;
    std::map<QByteArray, QByteArray> *section = nullptr; // made at its first key
    // A file saved by an editor may start with a UTF-8 byte order mark.
    QByteArrayView body(text);
    if (body.startsWith(kUtf8Bom))
        body = body.sliced(kUtf8Bom.size());
    // Lines are read in place; only keys and values are copied (the season
    // copies make up most of the file).
    for (qsizetype start = 0; start <= body.size();) {
        qsizetype end = body.indexOf('\n', start);
        if (end < 0)
            end = body.size();
        // Blanks around a line, a key or a value are layout, as in any INI
        // file; the writer never produces a plain value that starts or ends
        // in one.
        const QByteArrayView line = body.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            sectionName = line.sliced(1, line.size() - 2).trimmed().toByteArray();
            section = nullptr;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        const QByteArrayView key = line.first(std::max<qsizetype>(eq, 0)).trimmed();
        if (key.isEmpty())
            continue;
        const QByteArrayView value = line.sliced(eq + 1).trimmed();
        if (!section)
            section = &values[sectionName];
        QByteArray &stored = (*section)[key.toByteArray()];
        if (value.startsWith(kBase64Open) && value.endsWith(')')) {
            const QByteArrayView coded = value.sliced(kBase64Open.size()).chopped(1);
            stored = decodeBase64(coded);
        } else {
            stored = value.toByteArray();
        }
    }
    return values;
}

QByteArray SerializeSettingsFile(const SettingsValues &values)
{
    QByteArray out;
    for (const auto &[section, keys] : values) {
        out += '[' + section + "]\n";
        for (const auto &[key, value] : keys) {
            out += key + '=';
            out += isPlain(value) ? value : kBase64Open + value.toBase64() + ')';
            out += '\n';
        }
        out += '\n';
    }
    return out;
}

} // namespace ktf
