// The two byte transforms: both are their own inverse on every byte string
// and keep its length. The input's first byte is the start index of
// XorBytes, the next bytes up to the first NUL its key.
#include "fuzz_support.h"

#include "core/scramble.h"

using namespace ktf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::Bytes(data, size);

    const QByteArray flipped = FlipHighBit(text);
    FUZZ_CHECK(flipped.size() == text.size() && FlipHighBit(flipped) == text);
    for (qsizetype i = 0; i < text.size(); ++i)
        FUZZ_CHECK((uchar(flipped[i]) ^ uchar(text[i])) == 0x80);

    const QByteArray scrambled = ScrambleText(text);
    FUZZ_CHECK(scrambled.size() == text.size() && ScrambleText(scrambled) == text);

    if (!text.isEmpty()) {
        const int lb = uchar(text[0]);
        const qsizetype nul = text.indexOf('\0', 1);
        const QByteArray key = text.mid(1, nul < 0 ? 3 : nul - 1);
        QByteArray bytes = text;
        XorBytes(bytes, key, lb);
        FUZZ_CHECK(bytes.size() == text.size());
        XorBytes(bytes, key, lb);
        FUZZ_CHECK(bytes == text);
    }
    return 0;
}
