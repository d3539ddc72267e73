#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Lower-cases the letters A to Z only; every other character, accented capitals included, stays.
QString AsciiLower(const QString& text);

// The whole number the text reads as in base 10, as QStringView::toInt reads it (blanks around
// it and a sign allowed); none for a text that is no such number or lies outside int. A few
// plain digits, as every item of a data file holds several times, are read directly.
std::optional<int> IntegerOf(QStringView text);
