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
            stored = QByteArray::fromBase64(QByteArray::fromRawData(coded.data(), coded.size()));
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
