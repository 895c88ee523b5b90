#include "file_names.h"

#include "cp1252.h"

namespace ktf {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are
// none (a stray continuation byte, a cut sequence, an overlong form, an
// encoded surrogate or a code point above U+10FFFF).
qsizetype sequenceLength(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = at + 2; i < at + length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

bool isEscapedByte(char16_t unit) { return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF; }

// Hands the text between escaped bytes to `text` and each escaped byte to
// `byte`, in their order.
template <class OnText, class OnByte>
void walkEscapes(const QString &name, OnText text, OnByte byte)
{
    qsizetype runStart = 0; // the start of the text not yet handed on
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t unit = name[at].unicode();
        // A low surrogate right after a high one is half of a character.
        if (!isEscapedByte(unit) || (at > 0 && name[at - 1].isHighSurrogate()))
            continue;
        text(QStringView(name).mid(runStart, at - runStart));
        byte(static_cast<unsigned char>(unit - kEscapeBase));
        runStart = at + 1;
    }
    text(QStringView(name).mid(runStart));
}

} // namespace

QString DecodeFileName(const QByteArray &bytes)
{
    QString name;
    qsizetype runStart = 0; // the start of the bytes not yet decoded
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + runStart, at - runStart);
        name += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[at])));
        runStart = ++at;
    }
    return name + QString::fromUtf8(bytes.constData() + runStart, bytes.size() - runStart);
}

QByteArray EncodeFileName(const QString &name)
{
    QByteArray bytes;
    walkEscapes(
        name, [&](QStringView text) { bytes += text.toUtf8(); },
        [&](unsigned char byte) { bytes += static_cast<char>(byte); });
    return bytes;
}

QByteArray FileNameText(const QString &name)
{
    QByteArray text;
    walkEscapes(
        name, [&](QStringView run) { text += toCp1252(run); },
        [&](unsigned char byte) { text += "\\x" + QByteArray::number(byte, 16).toUpper(); });
    return text;
}

} // namespace ktf
