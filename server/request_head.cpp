#include "request_head.h"

#include <QList>

namespace ktf {
namespace {

// The value of a header in a request head (case-insensitive name).
QByteArray headerValue(const QByteArray &head, const QByteArray &name)
{
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Absolute-form targets (as sent to a proxy) are cut to path and query.
QByteArray originForm(const QByteArray &target)
{
    if (target.startsWith('/'))
        return target;
    const qsizetype scheme = target.indexOf("://");
    if (scheme < 0)
        return {};
    const qsizetype slash = target.indexOf('/', scheme + 3);
    return slash < 0 ? QByteArrayLiteral("/") : target.mid(slash);
}

} // namespace

qsizetype RequestHead::Room() const
{
    return m_state == Incomplete ? kMaxBytes + 1 - m_buffer.size() : 0;
}

RequestHead::State RequestHead::Feed(const QByteArray &bytes)
{
    if (m_state != Incomplete)
        return m_state;
    m_buffer += bytes.left(Room());
    decide();
    return m_state;
}

void RequestHead::decide()
{
    // The head ends at the first empty line, whichever line ends are used,
    // so the outcome does not depend on how the bytes arrive. The search
    // resumes where an unfinished line end may still begin, so a head that
    // drips in byte by byte is still read in linear time.
    qsizetype end = -1;
    while (end < 0) {
        const qsizetype lf = m_buffer.indexOf('\n', m_scanFrom);
        if (lf < 0) {
            m_scanFrom = m_buffer.size();
            break;
        }
        const QByteArrayView rest = QByteArrayView(m_buffer).sliced(lf + 1);
        if (rest.startsWith('\n') || rest.startsWith("\r\n")) {
            end = lf;
        } else if (rest.size() < 2) {
            m_scanFrom = lf; // the empty line may still be on its way
            break;
        } else {
            m_scanFrom = lf + 1;
        }
    }
    if (end < 0) {
        if (m_buffer.size() > kMaxBytes)
            m_state = TooLarge;
        return;
    }
    const QByteArray head = m_buffer.left(end);
    m_buffer.clear();
    const qsizetype eol = head.indexOf('\n');
    m_requestLine = (eol < 0 ? head : head.left(eol)).trimmed();
    const QList<QByteArray> parts = m_requestLine.split(' ');
    const QByteArray target = parts.size() == 3 ? originForm(parts[1]) : QByteArray();
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.") || target.isEmpty()) {
        m_state = Malformed;
        return;
    }
    m_method = parts[0];
    m_target = target;
    m_host = headerValue(head, "host");
    m_state = Complete;
}

} // namespace ktf
