/*
 * Works out the three client identifiers and stores each one that is missing. EnsureClientIds asks
 * the platform port for the adapter address, the computer name and the version record. SystemCode
 * turns the record into a small code: it dispatches on platformId and the major version, and its
 * helpers look at the minor version, the cleaned service-pack text, the product type and the suite
 * bits. Each identifier is written scrambled to section Start as soon as it is set.
 */
#include "client_id.h"

#include "program_settings.h"
#include "settings.h"

namespace ktf {
namespace {

// Blanks, tabs and zero characters removed at both ends, in upper case.
QByteArray cleanServicePack(const QByteArray &text)
{
    // Trims padding from both ends and then upper-cases. Example: " sp6\0" becomes "SP6".
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto isPad = [](char c) { return c == ' ' || c == '\t' || c == '\0'; };
    while (first < last && isPad(text[first]))
        ++first;
    while (last > first && isPad(text[last - 1]))
        --last;
    return text.mid(first, last - first).toUpper();
}

qint16 codeOfPlatform1(int minor, const QByteArray &sp)
{
    switch (minor) {
    case 0:
        // On minor 0, "A" gives 1, "B" or "C" gives 2, and anything else, empty text included,
        // gives 3.
        if (sp == "A")
            return 1;
        return sp == "B" || sp == "C" ? 2 : 3;
    case 10:
        return sp == "A" ? 5 : 4;
    case 90:
        return 6;
    default:
        return 99;
    }
}

qint16 codeOfVersion4(const QByteArray &sp, int productType)
{
    // Only the last character counts: "SP6" ends in '6', which gives 8 or 9 by product type; '5',
    // any other ending or empty text gives 10.
    const char last = sp.isEmpty() ? '\0' : sp.back();
    if (last > '5' && last <= '9')
        return productType == 1 ? 8 : 9;
    return 10;
}

qint16 codeOfVersion5(int minor, int productType, quint32 suite)
{
    if (minor == 0) {
        if (productType == 1)
            return 11;
        // Bit 2 is tested before bit 128, so a mask holding both gives 12.
        if (suite & 2)
            return 12;
        if (suite & 128)
            return 13;
        return 14;
    }
    if (minor == 1 && productType == 1)
        return suite & 512 ? 15 : 16;
    return 17;
}

} // namespace

qint16 SystemCode(const std::optional<SystemVersion> &version)
{
    // Without a version record the code is 99, the value that marks it unread.
    if (!version)
        return 99;
    const SystemVersion &v = *version;
    const QByteArray sp = cleanServicePack(v.servicePack);
    switch (v.platformId) {
    case 0:
        return 0;
    case 1:
        return codeOfPlatform1(v.minor, sp);
    case 2:
        if (v.major == 3)
            return 7;
        if (v.major == 4)
            return codeOfVersion4(sp, v.productType);
        if (v.major == 5)
            return codeOfVersion5(v.minor, v.productType, v.suiteMask);
        return 18;
    default:
        return 18;
    }
}

QByteArray FormatAdapterAddress(const QByteArray &sixBytes)
{
    // Any other length gives the all-zero form rather than a shorter or longer text.
    if (sixBytes.size() != 6)
        return QByteArrayLiteral("00-00-00-00-00-00");
    return sixBytes.toHex('-').toUpper();
}

QByteArray ClipComputerName(const QByteArray &name)
{
    // Names of 15 bytes or fewer come back whole.
    return name.left(15);
}

void EnsureClientIds(SettingsStore &store, ProgramSettings &settings, const ClientPlatform &platform)
{
    if (settings.ClientId.isEmpty()) {
        settings.ClientId = platform.AdapterAddress();
        store.WriteScrambled(SecStart, "id", settings.ClientId);
    }
    if (settings.ClientId0.isEmpty()) {
        settings.ClientId0 = platform.ComputerName();
        store.WriteScrambled(SecStart, "id0", settings.ClientId0);
    }
    // -1 marks an unknown system code; the two text identifiers count as missing when they are
    // empty.
    if (settings.ClientId1 == -1) {
        settings.ClientId1 = SystemCode(platform.ReadSystemVersion());
        store.WriteScrambled(SecStart, "id1", QByteArray::number(settings.ClientId1));
    }
}

} // namespace ktf
