/*
 * Checks two text helpers with data-driven QtTest cases: AsciiLower against fixed expected
 * strings, and IntegerOf against QStringView::toInt in base 10, which is the reference for every
 * input, including those that fail to read.
 */
#include "platform/Text.h"

#include <QtTest>

// Lower-casing that touches A to Z only.
class TstText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void asciiLower_data();
    void asciiLower();
    void integerOf_readsAsToInt_data();
    void integerOf_readsAsToInt();
};

void TstText::asciiLower_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ASCII") << u"Hello WORLD 42"_qs << u"hello world 42"_qs;
    // Only the ASCII letters K, O and L are lowered; the accented Ú stays a capital.
    QTest::newRow("accented capital kept") << u"ÚKOL Úkol"_qs << u"Úkol Úkol"_qs;
    QTest::newRow("other scripts kept") << u"ΑΒΓ ЖИЗНЬ İ"_qs << u"ΑΒΓ ЖИЗНЬ İ"_qs;
    // Each neighbour sits one code point outside A–Z or a–z, so an off-by-one range check would
    // change it.
    QTest::newRow("neighbours of A and Z") << u"@AZ[`az{"_qs << u"@az[`az{"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void TstText::asciiLower()
{
    QFETCH(QString, text);
    QTEST(AsciiLower(text), "expected");
}

// Plain digits are read by a shortcut; every text must read as QStringView::toInt reads it.
void TstText::integerOf_readsAsToInt_data()
{
    QTest::addColumn<QString>("text");
    // 2147483647 fits an int, while 2147483648 and -2147483649 overflow; other cases cover signs,
    // blanks, other bases and non-ASCII digits.
    for (const QString& text : {u"0"_qs,           u"7"_qs,           u"42"_qs,
                                u"007"_qs,         u"123456789"_qs,   u"999999999"_qs,
                                u"1234567890"_qs,  u"2147483647"_qs,  u"2147483648"_qs,
                                u"99999999999"_qs, u"-5"_qs,          u"+5"_qs,
                                u"-2147483648"_qs, u"-2147483649"_qs, u" 12"_qs,
                                u"12 "_qs,         u"1 2"_qs,         u""_qs,
                                u"-"_qs,           u"abc"_qs,         u"12a"_qs,
                                u"0x1F"_qs,        u"1e3"_qs,         u"1,000"_qs,
                                u"٣"_qs,           u"１"_qs})
        QTest::newRow(qPrintable(u'"' + text + u'"')) << text;
}

void TstText::integerOf_readsAsToInt()
{
    QFETCH(QString, text);
    bool ok = false;
    // Base 10 keeps "0x1F" from being read as hexadecimal.
    const int value = QStringView(text).toInt(&ok, 10);
    // A failed read must give nullopt rather than any value.
    QCOMPARE(IntegerOf(text), ok ? std::optional(value) : std::nullopt);
}

QTEST_GUILESS_MAIN(TstText)
#include "tst_text.moc"
