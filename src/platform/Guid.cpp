/*
 * Converts ids between QUuid and the 38-character braced registry text. Writing puts each QUuid
 * field out as upper-case hex digits into a fixed array, which the QString form wraps. Reading
 * checks the length, braces and dashes, then turns digit pairs into 16 bytes and builds the QUuid
 * from them, giving none on any mismatch.
 */
#include "platform/Guid.h"

namespace Guid {

QUuid Create()
{
    return QUuid::createUuid();
}

TRegistryChars ToRegistryChars(const QUuid& id)
{
    constexpr char hexDigits[] = "0123456789ABCDEF";
    TRegistryChars chars{};
    std::size_t at = 0;
    // Writes the value's lowest digits, most significant first: put(0x2A, 4) takes shifts 12, 8, 4
    // and 0 and gives 002A.
    const auto put = [&](quint64 value, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
            chars[at++] = hexDigits[(value >> shift) & 0xF];
    };
    chars[at++] = '{';
    put(id.data1, 8);
    chars[at++] = '-';
    put(id.data2, 4);
    chars[at++] = '-';
    put(id.data3, 4);
    chars[at++] = '-';
    // The first two bytes of data4 make one four-digit group; the other six make the last group of
    // twelve digits.
    put(quint64(id.data4[0]) << 8 | id.data4[1], 4);
    chars[at++] = '-';
    for (std::size_t i = 2; i < 8; ++i)
        put(id.data4[i], 2);
    chars[at++] = '}';
    return chars;
}

QString ToRegistryText(const QUuid& id)
{
    const TRegistryChars chars = ToRegistryChars(id);
    // Every character is ASCII, so the Latin-1 conversion keeps each one.
    return QString::fromLatin1(chars.data(), qsizetype(chars.size()));
}

std::optional<QUuid> FromRegistryText(QStringView text)
{
    constexpr qsizetype length = 38;
    // Checking the length first keeps front, back and every fixed index below inside the text.
    if (text.size() != length || text.front() != u'{' || text.back() != u'}')
        return std::nullopt;
    // The value of each hex digit, -1 for any other character below 128.
    static constexpr std::array<qint8, 128> digitValues = [] {
        std::array<qint8, 128> values{};
        for (qint8& value : values)
            value = -1;
        for (int c = '0'; c <= '9'; ++c)
            values[std::size_t(c)] = qint8(c - '0');
        // Upper-case letters get the same values as lower case, so either case reads alike.
        for (int c = 'a'; c <= 'f'; ++c)
            values[std::size_t(c)] = values[std::size_t(c - 'a' + 'A')] = qint8(c - 'a' + 10);
        return values;
    }();
    for (const qsizetype dash : {9, 14, 19, 24}) {
        if (text[dash] != u'-')
            return std::nullopt;
    }
    // Characters from 128 up lie outside the table and count as no digit.
    const auto valueOf = [](QChar c) { return c.unicode() < 128 ? digitValues[c.unicode()] : -1; };
    // The 32 digits go straight into the 128 bits, as QUuid::fromString would put them: each
    // byte from the two digits that begin at its place.
    static constexpr std::array<qsizetype, 16> bytePlaces = {1,  3,  5,  7,  10, 12, 15, 17,
                                                             20, 22, 25, 27, 29, 31, 33, 35};
    quint8 bytes[16] = {};
    for (std::size_t i = 0; i < bytePlaces.size(); ++i) {
        const int high = valueOf(text[bytePlaces[i]]);
        const int low = valueOf(text[bytePlaces[i] + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = quint8(high << 4 | low);
    }
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes), 16));
}

} // namespace Guid
