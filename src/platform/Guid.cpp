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
    return QString::fromLatin1(chars.data(), qsizetype(chars.size()));
}

std::optional<QUuid> FromRegistryText(QStringView text)
{
    constexpr qsizetype length = 38;
    if (text.size() != length || text.front() != u'{' || text.back() != u'}')
        return std::nullopt;
    // The value of each hex digit, -1 for any other character below 128.
    static constexpr std::array<qint8, 128> digitValues = [] {
        std::array<qint8, 128> values{};
        for (qint8& value : values)
            value = -1;
        for (int c = '0'; c <= '9'; ++c)
            values[std::size_t(c)] = qint8(c - '0');
        for (int c = 'a'; c <= 'f'; ++c)
            values[std::size_t(c)] = values[std::size_t(c - 'a' + 'A')] = qint8(c - 'a' + 10);
        return values;
    }();
    // The 32 digits go straight into the 128 bits, as QUuid::fromString would put them.
    quint8 bytes[16] = {};
    int digitCount = 0;
    for (qsizetype i = 1; i < length - 1; ++i) {
        const char16_t c = text[i].unicode();
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != u'-')
                return std::nullopt;
            continue;
        }
        const int digit = c < 128 ? digitValues[c] : -1;
        if (digit < 0)
            return std::nullopt;
        bytes[digitCount / 2] = quint8(bytes[digitCount / 2] << 4 | digit);
        ++digitCount;
    }
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes), 16));
}

} // namespace Guid
