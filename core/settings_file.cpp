#include "settings_file.h"

#include <QList>

namespace ktf {
namespace {

const QByteArray kBase64Open = QByteArrayLiteral("@Base64(");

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

} // namespace

SettingsValues ParseSettingsFile(const QByteArray &text)
{
    SettingsValues values;
    QByteArray section;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        QByteArray value = line.mid(eq + 1);
        if (value.startsWith(kBase64Open) && value.endsWith(')'))
            value = QByteArray::fromBase64(value.mid(kBase64Open.size()).chopped(1));
        values[section][line.left(eq)] = value;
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
