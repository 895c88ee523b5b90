#include "settings_file.h"

#include <QList>

#include <algorithm>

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

} // namespace

SettingsValues ParseSettingsFile(const QByteArray &text)
{
    SettingsValues values;
    QByteArray section;
    // A file saved by an editor may start with a UTF-8 byte order mark.
    const QByteArray body = text.startsWith(kUtf8Bom) ? text.mid(kUtf8Bom.size()) : text;
    for (const QByteArray &raw : body.split('\n')) {
        // Blanks around a line, a key or a value are layout, as in any INI
        // file; the writer never produces a plain value that starts or ends
        // in one.
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        const QByteArray key = line.left(std::max<qsizetype>(eq, 0)).trimmed();
        if (key.isEmpty())
            continue;
        QByteArray value = line.mid(eq + 1).trimmed();
        if (value.startsWith(kBase64Open) && value.endsWith(')'))
            value = QByteArray::fromBase64(value.mid(kBase64Open.size()).chopped(1));
        values[section][key] = value;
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
