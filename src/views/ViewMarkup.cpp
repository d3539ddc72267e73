/*
 * Parses the strict row markup into styled pieces. FindTags visits each "<", and ReadTag accepts
 * only an exact construct, returning its length. Per-kind stacks pair closing tags with the latest
 * open tag of the same kind. ReadPieces then walks the found tags: unmatched tags stay inside the
 * surrounding text, images and breaks go straight to the sink, and matched paired tags change a
 * TStyleState. Text between tags is sent with the style in force. ParseMarkup, ReadMarkup and
 * PlainText all share ReadPieces and differ only in the collector: merged runs, virtual sink
 * calls, or a flat string.
 */
#include "views/ViewMarkup.h"

#include "views/Icons.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>

// The final return covers only an enum value outside the listed colours.
std::optional<quint32> MarkupColorRgb(TMarkupColor color)
{
    switch (color) {
    case TMarkupColor::Default:
        return std::nullopt;
    case TMarkupColor::Black:
        return 0x000000;
    case TMarkupColor::Silver:
        return 0xC0C0C0;
    case TMarkupColor::Red:
        return 0xFF0000;
    case TMarkupColor::Green:
        return 0x008000;
    }
    return std::nullopt;
}

namespace {

enum class TTagKind : quint8 {
    Image,
    Break,
    FontOpen,
    FontClose,
    LinkOpen,
    LinkClose,
    BoldOpen,
    BoldClose
};

// length is the number of characters the tag covers, and the scan jumps past them. target views
// into the parsed markup, which is why Apply copies it into a QString.
struct TTag {
    TTag() = default;
    TTag(TTagKind tagKind, qsizetype tagLength) : kind(tagKind), length(tagLength) {}

    TTagKind kind = TTagKind::Image;
    qsizetype length = 0;
    int image = -1;
    TMarkupColor color = TMarkupColor::Default;
    bool smallFont = false;
    QStringView target;
};

// The value of attr="value"> when rest continues so at valueStart; a value holds no quote.
std::optional<QStringView> QuotedValue(QStringView rest, qsizetype valueStart)
{
    // The first quote after valueStart must be followed at once by ">". For rest `<a href="x">`
    // and valueStart 9, the quote is at 10 and ">" at 11, giving "x".
    const qsizetype quote = rest.indexOf(u'"', valueStart);
    if (quote < 0 || quote + 1 >= rest.size() || rest[quote + 1] != u'>')
        return std::nullopt;
    return rest.sliced(valueStart, quote - valueStart);
}

std::optional<TTag> ReadImage(QStringView rest)
{
    // ReadTag calls this only after matching the opening, so the digits start right after it.
    constexpr QStringView opening = u"<img src=\"idx:";
    const std::optional<QStringView> digits = QuotedValue(rest, opening.size());
    if (!digits || digits->isEmpty())
        return std::nullopt;
    int index = 0;
    for (const QChar digit : *digits) {
        if (digit.unicode() < u'0' || digit.unicode() > u'9')
            return std::nullopt;
        // The digits "12" build 1, then 12. Any non-digit makes the whole construct plain text.
        index = index * 10 + (digit.unicode() - u'0');
        // Only the icon list's pictures are images; a larger number is text, and stopping here
        // keeps a long run of digits from overflowing.
        if (index >= IconImageCount)
            return std::nullopt;
    }
    // The 2 covers the closing quote and ">". For `<img src="idx:3">` that is 14 + 1 + 2 = 17
    // characters.
    TTag tag{TTagKind::Image, opening.size() + digits->size() + 2};
    tag.image = index;
    return tag;
}

std::optional<TTag> ReadFontColor(QStringView rest)
{
    constexpr QStringView opening = u"<font color=\"";
    struct TNamedColor {
        QStringView name;
        TMarkupColor color;
    };
    static constexpr std::array<TNamedColor, 4> names = {{{u"clBlack", TMarkupColor::Black},
                                                          {u"clSilver", TMarkupColor::Silver},
                                                          {u"clRed", TMarkupColor::Red},
                                                          {u"clGreen", TMarkupColor::Green}}};
    const std::optional<QStringView> value = QuotedValue(rest, opening.size());
    if (!value)
        return std::nullopt;
    for (const TNamedColor& named : names) {
        // Names compare exactly and case-sensitively. An unknown colour leaves the whole opening
        // as text.
        if (*value == named.name) {
            TTag tag{TTagKind::FontOpen, opening.size() + value->size() + 2};
            tag.color = named.color;
            return tag;
        }
    }
    return std::nullopt;
}

std::optional<TTag> ReadLink(QStringView rest)
{
    constexpr QStringView opening = u"<a href=\"";
    const std::optional<QStringView> target = QuotedValue(rest, opening.size());
    if (!target)
        return std::nullopt;
    // An empty target is accepted and still opens a link.
    TTag tag{TTagKind::LinkOpen, opening.size() + target->size() + 2};
    tag.target = *target;
    return tag;
}

// QStringView::startsWith, compared in place: the tags are tried on every "<" of every cell.
bool StartsWith(QStringView text, QStringView prefix)
{
    // The size check comes first so memcmp never reads past text. The comparison is over UTF-16
    // units.
    return text.size() >= prefix.size() &&
           std::memcmp(text.data(), prefix.data(), std::size_t(prefix.size()) * sizeof(QChar)) == 0;
}

// The construct at the start of rest (which begins with "<"), if it is exactly one. The
// character after "<" tells which constructs can be there.
std::optional<TTag> ReadTag(QStringView rest)
{
    struct TFixedTag {
        QStringView text;
        TTagKind kind;
    };
    static constexpr std::array<TFixedTag, 5> fixedTags = {{{u"<br>", TTagKind::Break},
                                                            {u"<b>", TTagKind::BoldOpen},
                                                            {u"</b>", TTagKind::BoldClose},
                                                            {u"</a>", TTagKind::LinkClose},
                                                            {u"</font>", TTagKind::FontClose}}};
    // A "<" as the last character cannot begin any construct.
    if (rest.size() < 2)
        return std::nullopt;
    const QChar second = rest[1];
    for (const TFixedTag& fixed : fixedTags) {
        // Comparing the second character first skips the memcmp for most fixed tags.
        if (fixed.text[1] == second && StartsWith(rest, fixed.text))
            return TTag{fixed.kind, fixed.text.size()};
    }
    switch (second.unicode()) {
    case u'f': {
        // Only size "6" is recognised. Any other size is text.
        constexpr QStringView smallFont = u"<font size=\"6\">";
        if (StartsWith(rest, smallFont)) {
            TTag tag{TTagKind::FontOpen, smallFont.size()};
            tag.smallFont = true;
            return tag;
        }
        if (StartsWith(rest, u"<font color=\""))
            return ReadFontColor(rest);
        return std::nullopt;
    }
    case u'i':
        return StartsWith(rest, u"<img src=\"idx:") ? ReadImage(rest) : std::nullopt;
    case u'a':
        return StartsWith(rest, u"<a href=\"") ? ReadLink(rest) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// A well-formed tag at its place, and whether it takes effect.
struct TFoundTag {
    // matched starts true for images and breaks, which need no partner.
    qsizetype position = 0;
    TTag tag;
    bool matched = false;
};
// A cell's few tags need no allocation.
using TFoundTags = QVarLengthArray<TFoundTag, 16>;

// Every well-formed tag, left to right, and which take effect. Each pair kind nests on its own,
// so "<b>x<font color="clRed">y</b>z</font>" is bold "xy" and red "yz", and an opening tag
// without its closing tag (or a closing tag without an opening one) stays text.
TFoundTags FindTags(QStringView markup)
{
    using TOpenTags = QVarLengthArray<qsizetype, 8>;
    TFoundTags found;
    TOpenTags openFonts, openLinks, openBolds;
    // close runs after the closing tag is pushed, so found.back() is that closing tag and it pairs
    // with the latest open tag of its kind. With nothing open, the closing tag stays unmatched.
    // Open tags still on a stack at the end stay unmatched too.
    const auto close = [&found](TOpenTags& open) {
        if (open.empty())
            return;
        found[open.back()].matched = true;
        found.back().matched = true;
        open.pop_back();
    };
    qsizetype position = markup.indexOf(u'<');
    while (position >= 0) {
        // A "<" that starts no tag is text, so scanning resumes at the next character. A
        // recognised tag is skipped whole, so a "<" inside an href value is never read as a tag.
        qsizetype next = position + 1;
        if (const std::optional<TTag> tag = ReadTag(markup.sliced(position))) {
            next = position + tag->length;
            const qsizetype number = found.size();
            found.push_back(
                {position, *tag, tag->kind == TTagKind::Image || tag->kind == TTagKind::Break});
            switch (tag->kind) {
            case TTagKind::Image:
            case TTagKind::Break:
                break;
            case TTagKind::FontOpen:
                openFonts.push_back(number);
                break;
            case TTagKind::LinkOpen:
                openLinks.push_back(number);
                break;
            case TTagKind::BoldOpen:
                openBolds.push_back(number);
                break;
            case TTagKind::FontClose:
                close(openFonts);
                break;
            case TTagKind::LinkClose:
                close(openLinks);
                break;
            case TTagKind::BoldClose:
                close(openBolds);
                break;
            }
        }
        position = markup.indexOf(u'<', next);
    }
    return found;
}

// The style in force while reading: each matched opening tag saves what its closing tag restores.
class TStyleState {
public:
    const TMarkupStyle& Style() const { return style_; }

    void Apply(const TTag& tag)
    {
        switch (tag.kind) {
        case TTagKind::FontOpen:
            // A colour font keeps the current small size and a size font keeps the current colour.
            // Once inside a small font, nested fonts stay small.
            savedFonts_.push_back({style_.color, style_.smallFont});
            if (tag.color != TMarkupColor::Default)
                style_.color = tag.color;
            style_.smallFont = style_.smallFont || tag.smallFont;
            break;
        case TTagKind::FontClose:
            // Only matched tags reach Apply, and FindTags pairs each closing tag with an earlier
            // open tag of its kind in last-in-first-out order, so the saved stack is not empty
            // here.
            style_.color = savedFonts_.back().color;
            style_.smallFont = savedFonts_.back().smallFont;
            savedFonts_.pop_back();
            break;
        case TTagKind::LinkOpen:
            savedLinks_.push_back(style_.link);
            style_.link = tag.target.toString();
            break;
        case TTagKind::LinkClose:
            style_.link = savedLinks_.back();
            savedLinks_.pop_back();
            break;
        case TTagKind::BoldOpen:
            // A depth count rather than a flag keeps "<b><b>x</b>y</b>" bold through "y".
            ++boldDepth_;
            style_.bold = true;
            break;
        case TTagKind::BoldClose:
            --boldDepth_;
            style_.bold = boldDepth_ > 0;
            break;
        case TTagKind::Image:
        case TTagKind::Break:
            break;
        }
    }

private:
    struct TSavedFont {
        TMarkupColor color;
        bool smallFont;
    };
    TMarkupStyle style_;
    QVarLengthArray<TSavedFont, 4> savedFonts_;
    QVarLengthArray<std::optional<QString>, 2> savedLinks_;
    int boldDepth_ = 0;
};

// Reads the markup into a sink that takes Text(text, style), Image(index, style), Break(style);
// text only when there is some.
template <typename Sink> void ReadPieces(QStringView markup, Sink& sink)
{
    TStyleState state;
    qsizetype textStart = 0;
    const auto text = [&](QStringView piece) {
        if (!piece.isEmpty())
            sink.Text(piece, state.Style());
    };
    // Skipping an unmatched tag leaves textStart in place, so its characters become part of the
    // next text slice.
    for (const TFoundTag& found : FindTags(markup)) {
        if (!found.matched)
            continue; // stays part of the text around it
        // The text between the previous consumed tag and this one goes out with the style in force
        // before this tag.
        text(markup.sliced(textStart, found.position - textStart));
        textStart = found.position + found.tag.length;
        if (found.tag.kind == TTagKind::Image)
            sink.Image(found.tag.image, state.Style());
        else if (found.tag.kind == TTagKind::Break)
            sink.Break(state.Style());
        else
            state.Apply(found.tag);
    }
    // Whatever follows the last consumed tag, which is the whole input when no tag matched.
    text(markup.sliced(textStart));
}

class TRunCollector {
public:
    QList<TMarkupRun> runs;

    // Adjacent text of equal style merges into one run. For `a<font size="6"></font>b`, "a" and
    // "b" share a style and become the single run "ab".
    void Text(QStringView text, const TMarkupStyle& style)
    {
        if (!runs.isEmpty() && runs.last().kind == TMarkupRun::TKind::Text &&
            runs.last().style == style) {
            runs.last().text += text;
            return;
        }
        runs.append({TMarkupRun::TKind::Text, text.toString(), -1, style});
    }
    void Image(int index, const TMarkupStyle& style)
    {
        runs.append({TMarkupRun::TKind::Image, QString(), index, style});
    }
    void Break(const TMarkupStyle& style)
    {
        runs.append({TMarkupRun::TKind::LineBreak, QString(), -1, style});
    }
};

class TPlainCollector {
public:
    QString text;

    // Only text and breaks add characters; an image adds nothing.
    void Text(QStringView part, const TMarkupStyle&) { text += part; }
    void Image(int, const TMarkupStyle&) {}
    void Break(const TMarkupStyle&) { text += u'\n'; }
};

} // namespace

QList<TMarkupRun> ParseMarkup(QStringView markup)
{
    TRunCollector collector;
    ReadPieces(markup, collector);
    return collector.runs;
}

void ReadMarkup(QStringView markup, IMarkupSink& sink)
{
    // The template is instantiated with the abstract sink, so each piece goes out through a
    // virtual call, and nothing merges neighbouring text.
    ReadPieces(markup, sink);
}

QString PlainText(QStringView markup)
{
    TPlainCollector collector;
    ReadPieces(markup, collector);
    return collector.text;
}
