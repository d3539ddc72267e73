#include "datafile/DataFileWriter.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "datafile/AtomicFile.h"
#include "datafile/TaskElements.h"
#include "model/Contexts.h"
#include "model/SubContexts.h"
#include "model/Tasks.h"
#include "platform/Guid.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace {

bool IsXmlChar(char32_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c < 0xD800) ||
           (c >= 0xE000 && c < 0xFFFE) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference that stands for the character in element text; none for a character that
// stands as itself. A carriage return is one too, as every reader would otherwise turn it into a
// line feed.
const char* ReferenceFor(char32_t c)
{
    switch (c) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'\r':
        return "&#13;";
    default:
        return nullptr;
    }
}

// Calls onCharacter(character, position, width in UTF-16 units) for each character of the text;
// a lone surrogate comes as itself, which XML cannot hold.
template <typename OnCharacter> void ForEachCharacter(QStringView text, OnCharacter&& onCharacter)
{
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
            width = 2;
        }
        if (!onCharacter(c, i, width))
            return;
        i += width;
    }
}

// A character that stands in element text as itself, in one byte.
bool IsPlainAscii(char32_t c)
{
    return c < 0x80 && (c >= 0x20 || c == u'\t' || c == u'\n') && c != u'&' && c != u'<' &&
           c != u'>';
}

// One character of element text as it stands in the file, in UTF-8; left out where XML 1.0
// cannot hold it.
void AppendCharacter(std::string& out, char32_t c)
{
    if (IsPlainAscii(c)) {
        out += char(c);
    } else if (const char* reference = ReferenceFor(c)) {
        out += reference;
    } else if (!IsXmlChar(c)) {
        // left out
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The element text as it stands in the file. Most texts (dates, numbers, names in English) are
// plain ASCII for a long way: each such run goes in at once instead of a byte at a time.
void AppendEscaped(std::string& out, QStringView text)
{
    while (!text.isEmpty()) {
        const char16_t* const run = text.utf16();
        const auto runEnd =
            std::find_if_not(run, run + text.size(), [](char16_t c) { return IsPlainAscii(c); });
        const std::size_t start = out.size();
        out.resize(start + std::size_t(runEnd - run));
        std::transform(run, runEnd, out.begin() + std::ptrdiff_t(start),
                       [](char16_t c) { return char(c); });
        text = text.sliced(runEnd - run);
        // Then the one character after the run, a surrogate pair taken whole.
        ForEachCharacter(text, [&out, &text](char32_t c, qsizetype, qsizetype width) {
            AppendCharacter(out, c);
            text = text.sliced(width);
            return false;
        });
    }
}

void OpenElement(std::string& out, std::string_view name)
{
    out += '<';
    out += name;
    out += '>';
}

// Every element is written with its end tag, so that a value reads the same in every reader.
void CloseElement(std::string& out, std::string_view name)
{
    out += "</";
    out += name;
    out += '>';
}

void AddText(std::string& out, std::string_view name, QStringView text)
{
    OpenElement(out, name);
    AppendEscaped(out, text);
    CloseElement(out, name);
}

void AddNumber(std::string& out, std::string_view name, int number)
{
    OpenElement(out, name);
    char digits[16];
    const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), number);
    out.append(digits, end.ptr);
    CloseElement(out, name);
}

// The date of each day in the file's form, worked out once per day: a save writes three dates
// for every item, on a few thousand days.
class TDateTexts {
public:
    explicit TDateTexts(const TRegionalSettings& regional) : regional_(regional) {}

    // The date part of the value, escaped.
    const std::string& Of(TDateTime value)
    {
        const QDate date = DateTime::ToDate(value);
        auto [text, made] = texts_.try_emplace(date.toJulianDay());
        if (made) {
            formatted_.resize(0);
            regional_.AppendDate(formatted_, value);
            AppendEscaped(text->second, formatted_);
        }
        return text->second;
    }

private:
    const TRegionalSettings& regional_;
    std::unordered_map<qint64, std::string> texts_;
    QString formatted_;
};

// Puts an item's elements straight into the document: numbers, flags and ids without a text of
// their own, dates from the texts of their days.
class TElementWriter final : public ITaskElementSink {
public:
    explicit TElementWriter(std::string& out)
        : out_(out), regional_(Core().Regional()), dates_(regional_)
    {}

    void Text(const char* name, QStringView text) override { AddText(out_, name, text); }
    void Id(const char* name, const QUuid& id) override
    {
        OpenElement(out_, name);
        const Guid::TRegistryChars chars = Guid::ToRegistryChars(id);
        out_.append(chars.data(), chars.size());
        CloseElement(out_, name);
    }
    void Number(const char* name, int number) override { AddNumber(out_, name, number); }
    void Flag(const char* name, bool on) override
    {
        OpenElement(out_, name);
        out_ += on ? "true" : "false";
        CloseElement(out_, name);
    }
    void Date(const char* name, TDateTime value) override
    {
        OpenElement(out_, name);
        out_ += dates_.Of(value);
        CloseElement(out_, name);
    }
    // As the regional settings put a date and time: the date alone at midnight, else the date,
    // a blank and the time.
    void DateTime(const char* name, TDateTime value) override
    {
        if (DateTime::IsMidnight(value)) {
            Date(name, value);
            return;
        }
        OpenElement(out_, name);
        out_ += dates_.Of(value);
        out_ += ' ';
        time_.resize(0);
        regional_.AppendTime(time_, value);
        AppendEscaped(out_, time_);
        CloseElement(out_, name);
    }

private:
    std::string& out_;
    const TRegionalSettings& regional_;
    TDateTexts dates_;
    QString time_;
};

constexpr char rootName[] = "document";

} // namespace

TDataFileWriter::TDataFileWriter() : content_("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
{
    OpenElement(content_, rootName);
}

TDataFileWriter::~TDataFileWriter() = default;

TDataFileWriter::TDataFileWriter(TDataFileWriter&&) noexcept = default;

TDataFileWriter& TDataFileWriter::operator=(TDataFileWriter&&) noexcept = default;

bool TDataFileWriter::Holds(QStringView text)
{
    bool holds = true;
    ForEachCharacter(text, [&holds](char32_t c, qsizetype, qsizetype) {
        holds = IsXmlChar(c);
        return holds;
    });
    return holds;
}

TDataFileWriter TDataFileWriter::WriteAll()
{
    TDataFileWriter writer;
    writer.WriteHeader();
    writer.WriteItems();
    writer.WriteContexts();
    writer.WriteIncludedContexts();
    return writer;
}

void TDataFileWriter::WriteHeader()
{
    const TRegionalSettings& regional = Core().Regional();
    OpenElement(content_, "header");
    AddText(content_, "application", TCore::GetAppName());
    AddText(content_, "appversion", TCore::GetVersion());
    AddText(content_, "fileversion", u"1");
    AddText(content_, "saved", regional.FormatDateTime(Core().Clock().Now()));
    AddNumber(content_, "nextbackupno", Core().Config()->NextBackupNo());
    // The forms the dates are written in, so that a reader under other regional settings still
    // reads them right.
    AddText(content_, "dateform", regional.ShortDateForm());
    AddText(content_, "timeform", regional.LongTimeForm());
    if (regional.UsesDayPeriod()) {
        AddText(content_, "amdesignator", regional.AmDesignator());
        AddText(content_, "pmdesignator", regional.PmDesignator());
    }
    CloseElement(content_, "header");
}

void TDataFileWriter::WriteItems()
{
    // Room for items of a usual size at once: growing tens of megabytes step by step copies
    // them each time, while room that is never written takes no memory.
    constexpr std::size_t usualItemBytes = 1024;
    content_.reserve(content_.size() + std::size_t(Core().Tasks()->Count()) * usualItemBytes);
    OpenElement(content_, "tasks");
    TElementWriter elements(content_);
    Core().Tasks()->ForEachInOutline([&](const TTask& item) {
        OpenElement(content_, "task");
        PutTaskElements(item, elements);
        CloseElement(content_, "task");
    });
    CloseElement(content_, "tasks");
}

void TDataFileWriter::WriteContexts()
{
    OpenElement(content_, "contexts");
    const TContexts& list = *Core().Contexts();
    for (int i = 0; i < list.Count(); ++i) {
        const TKavContext& context = *list.Get(i);
        if (context.ContextType() == TContextType::Anywhere)
            continue;
        OpenElement(content_, "context");
        AddText(content_, "id", context.IdText());
        AddText(content_, "name", context.Name());
        AddText(content_, "contexttype", context.TypeName());
        CloseElement(content_, "context");
    }
    CloseElement(content_, "contexts");
}

void TDataFileWriter::WriteIncludedContexts()
{
    OpenElement(content_, "subcontexts");
    const TSubContexts& relation = *Core().SubContexts();
    for (int i = 0; i < relation.Count(); ++i) {
        const TSubContext& pair = relation.At(i);
        OpenElement(content_, "subcontext");
        AddText(content_, "parentid", pair.including->IdText());
        AddText(content_, "childid", pair.included->IdText());
        CloseElement(content_, "subcontext");
    }
    CloseElement(content_, "subcontexts");
}

TFileIdentity TDataFileWriter::SaveTo(const QString& path) const
{
    TAtomicFile file(path);
    file.Write(content_.data(), content_.size());
    std::string end;
    CloseElement(end, rootName);
    file.Write(end.data(), end.size());
    return file.Commit();
}

QByteArray TDataFileWriter::ToBytes() const
{
    std::string end;
    CloseElement(end, rootName);
    QByteArray bytes;
    bytes.reserve(qsizetype(content_.size() + end.size()));
    bytes.append(content_.data(), qsizetype(content_.size()));
    bytes.append(end.data(), qsizetype(end.size()));
    return bytes;
}
