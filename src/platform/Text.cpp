/*
 * Helpers for reading data-file text: an integer reader that reads short runs of plain digits
 * itself before falling back to Qt's parser, and a lower-caser that changes ASCII capitals only.
 */
#include "platform/Text.h"

std::optional<int> IntegerOf(QStringView text)
{
    // Nine digits never overflow.
    if (!text.isEmpty() && text.size() <= 9) {
        int value = 0;
        bool digits = true;
        for (const QChar c : text) {
            if (c.unicode() < u'0' || c.unicode() > u'9') {
                digits = false;
                break;
            }
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return value;
    }
    // Signs, blanks, a tenth digit, any other character and empty text all end here; toInt gives
    // none when the text is empty or outside int.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

QString AsciiLower(const QString& text)
{
    // The copy stays shared with the text until a letter actually changes.
    QString result = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'A' && c <= u'Z')
            result[i] = QChar(char16_t(c + (u'a' - u'A')));
    }
    return result;
}
