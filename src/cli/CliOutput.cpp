#include "cli/CliOutput.h"

#include "views/Icons.h"
#include "views/ViewMarkup.h"

#include <QJsonDocument>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

QString ImageText(int index)
{
    if (index == TIconProvider::IconIndex(TIconKind::NotDone))
        return u"[ ]"_qs;
    if (index == TIconProvider::IconIndex(TIconKind::Done))
        return u"[x]"_qs;
    if (index == TIconProvider::IconIndex(TIconKind::Notes))
        return u"(n)"_qs;
    if (index == TIconProvider::IconIndex(TIconKind::Repeats))
        return u"(r)"_qs;
    return {};
}

QString ColourCode(const TMarkupStyle& style)
{
    QString code;
    if (style.bold)
        code += u"\x1b[1m";
    switch (style.color) {
    case TMarkupColor::Red:
        code += u"\x1b[31m";
        break;
    case TMarkupColor::Green:
        code += u"\x1b[32m";
        break;
    case TMarkupColor::Silver:
        code += u"\x1b[2m";
        break;
    case TMarkupColor::Black:
    case TMarkupColor::Default:
        break;
    }
    return code;
}

// Markup as the terminal shows it: images as their marks, and with colour, each stretch of
// text of one style (or image) between its style's codes.
class TReadableText final : public IMarkupSink {
public:
    explicit TReadableText(bool colour) : colour_(colour) {}

    void Text(QStringView text, const TMarkupStyle& style) override
    {
        if (!colour_) {
            text_ += text;
            return;
        }
        if (!pending_.isEmpty() && pendingStyle_ != style)
            PutPending();
        pending_ += text;
        pendingStyle_ = style;
    }
    void Image(int index, const TMarkupStyle& style) override
    {
        PutPending();
        Put(ImageText(index), style);
    }
    void Break(const TMarkupStyle&) override
    {
        PutPending();
        text_ += u'\n';
    }

    QString Take()
    {
        PutPending();
        return std::move(text_).trimmed();
    }

private:
    void PutPending()
    {
        if (pending_.isEmpty())
            return;
        Put(pending_, pendingStyle_);
        pending_.clear();
    }
    void Put(QStringView piece, const TMarkupStyle& style)
    {
        const QString code = colour_ ? ColourCode(style) : QString();
        if (code.isEmpty() || piece.isEmpty())
            text_ += piece;
        else
            text_ += code + piece + u"\x1b[0m";
    }

    const bool colour_;
    QString text_;
    QString pending_; // text of one style, not yet put
    TMarkupStyle pendingStyle_;
};

// The width a cell takes on the terminal: colour codes take none.
qsizetype VisibleWidth(const QString& text)
{
    qsizetype width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\x1b') {
            while (i < text.size() && text.at(i) != u'm')
                ++i;
            continue;
        }
        if (!text.at(i).isLowSurrogate())
            ++width;
    }
    return width;
}

} // namespace

TCliOutput::TCliOutput(bool json, bool colour) : json_(json), colour_(colour), out_(stdout) {}

bool TCliOutput::ColourWanted()
{
    return isatty(STDOUT_FILENO) && !qEnvironmentVariableIsSet("NO_COLOR");
}

QString TCliOutput::Readable(QStringView markup) const
{
    // Without a tag the markup is its own text in the default style, which has no colour code:
    // numbers, dates and most names.
    if (!markup.contains(u'<'))
        return markup.trimmed().toString();
    TReadableText text(colour_);
    ReadMarkup(markup, text);
    return text.Take();
}

void TCliOutput::PrintTable(const QList<QStringList>& rows)
{
    // Each cell's width is taken once, in the order the cells are printed.
    std::vector<qsizetype> cellWidths;
    QList<qsizetype> widths;
    for (const QStringList& row : rows) {
        for (qsizetype column = 0; column < row.size(); ++column) {
            if (widths.size() <= column)
                widths.append(0);
            cellWidths.push_back(VisibleWidth(row.at(column)));
            widths[column] = qMax(widths[column], cellWidths.back());
        }
    }
    auto cellWidth = cellWidths.cbegin();
    QString line;
    for (const QStringList& row : rows) {
        line.resize(0);
        for (qsizetype column = 0; column < row.size(); ++column, ++cellWidth) {
            line += row.at(column);
            // Padded in place: a blank string per cell would cost an allocation each.
            if (column + 1 < row.size())
                line.resize(line.size() + widths[column] - *cellWidth + 2, u' ');
        }
        out_ << QStringView(line).trimmed() << u'\n';
    }
    out_.flush();
}

void TCliOutput::PrintLine(const QString& line)
{
    out_ << line << u'\n';
    out_.flush();
}

void TCliOutput::PrintJson(const QJsonObject& object)
{
    out_ << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << u'\n';
    out_.flush();
}
