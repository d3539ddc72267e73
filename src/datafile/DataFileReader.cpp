#include "datafile/DataFileReader.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "datafile/TaskElements.h"
#include "model/Contexts.h"
#include "model/IdText.h"
#include "model/SubContexts.h"
#include "model/Tasks.h"
#include "platform/DateFormDetector.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "views/Outline.h"

#include <QLocale>
#include <pugixml.hpp>

#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Escapes (the five predefined entities and character references) and line ends as XML wants;
// whitespace-only text is kept, so a name of blanks stays one. Without parse_doctype a document
// type, with any entities it defines, is skipped unread: pugixml never expands an entity of its
// own definition and never opens anything outside the buffer. An element's first text is kept
// with the element itself rather than in a node of its own, which halves the nodes of a file of
// items.
constexpr unsigned parseFlags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                pugi::parse_ws_pcdata | pugi::parse_embed_pcdata;

bool IsText(const pugi::xml_node& node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The element's text in UTF-8: the text kept with the element, then that of its text children,
// as character data sections or skipped comments split it. `joined` holds the pieces when there
// are several.
std::string_view Utf8TextOf(const pugi::xml_node& element, QByteArray& joined)
{
    const std::string_view own = element.value();
    if (!element.first_child())
        return own;
    joined.resize(0);
    joined.append(own.data(), qsizetype(own.size()));
    for (const pugi::xml_node& child : element.children()) {
        if (IsText(child))
            joined += child.value();
    }
    return {joined.constData(), std::size_t(joined.size())};
}

// The element's text; the null text when it has none.
QString TextOf(const pugi::xml_node& element)
{
    QByteArray joined;
    const std::string_view text = Utf8TextOf(element, joined);
    return text.empty() ? QString()
                        : QString::fromUtf8(QByteArrayView(text.data(), qsizetype(text.size())));
}

// Widens the text into out, one UTF-16 unit per byte, when it is all ASCII; false when it is
// not, out then holding a part of it. Eight bytes are looked at together where they can be.
bool WidenAscii(std::string_view text, char16_t* out)
{
    constexpr quint64 highBits = 0x8080808080808080;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((word & highBits) != 0)
            return false;
        for (std::size_t k = 0; k < 8; ++k)
            out[i + k] = static_cast<unsigned char>(text[i + k]);
    }
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80)
            return false;
        out[i] = byte;
    }
    return true;
}

// Element texts decoded into one buffer, reused for every element of every item: most are short
// ASCII words, numbers, ids and dates, which need no string of their own. A view lasts until the
// next text is taken.
class TTextBuffer {
public:
    QStringView Of(const pugi::xml_node& element)
    {
        const std::string_view text = Utf8TextOf(element, joined_);
        if (ascii_.size() < text.size())
            ascii_.resize(text.size());
        if (WidenAscii(text, ascii_.data()))
            return QStringView(ascii_.data(), qsizetype(text.size()));
        decoded_ = QString::fromUtf8(QByteArrayView(text.data(), qsizetype(text.size())));
        return decoded_;
    }

private:
    std::vector<char16_t> ascii_;
    QString decoded_;
    QByteArray joined_;
};

// The text of the first child element of that name; the empty text when there is none.
QString ValueOf(const pugi::xml_node& parent, const char* name)
{
    return TextOf(parent.child(name));
}

// pugixml counts in bytes; a person counts lines.
QString Position(const QByteArray& content, std::ptrdiff_t offset)
{
    const QByteArray before = content.left(offset);
    const qsizetype line = before.count('\n') + 1;
    const qsizetype column = offset - (before.lastIndexOf('\n') + 1) + 1;
    return u"line " + QString::number(line) + u", column " + QString::number(column);
}

// The registry's regional settings for as long as an item's values are read; the item parsers
// take their forms from there, while its rows show dates in the user's own.
class TRegionalScope {
public:
    explicit TRegionalScope(const TRegionalSettings& settings) : previous_(Core().Regional())
    {
        Core().SetRegionalSettings(settings);
    }
    ~TRegionalScope() { Core().SetRegionalSettings(previous_); }
    TRegionalScope(const TRegionalScope&) = delete;
    TRegionalScope& operator=(const TRegionalScope&) = delete;

private:
    TRegionalSettings previous_;
};

// The one moment the items of a load are read at: what an item lacks (a date, a stamp) and the
// year two-digit years fall around come from it. Asking the system clock six times for every
// item cost more than the numbers it read.
class TReadingMoment {
public:
    TReadingMoment() : previous_(Core().Clock()), moment_(previous_.Now())
    {
        Core().SetClock(&moment_);
    }
    ~TReadingMoment() { Core().SetClock(&previous_); }
    TReadingMoment(const TReadingMoment&) = delete;
    TReadingMoment& operator=(const TReadingMoment&) = delete;

private:
    const IClock& previous_;
    const TFixedClock moment_;
};

// Each step shows what it does and clears the status at its end.
void StepBegins(const QString& key)
{
    Core().ShowStatus(Core().Translate(key));
}

void StepEnds()
{
    Core().ShowStatus(QString());
}

constexpr std::size_t idSlot = 0;
constexpr std::size_t parentIdSlot = readTaskElementCount;

// The slot of each element of a task that the reader looks at: the read elements by their
// number, then the parent's id.
const std::unordered_map<std::string_view, std::size_t>& TaskElementSlots()
{
    static const std::unordered_map<std::string_view, std::size_t> slotOf = [] {
        std::unordered_map<std::string_view, std::size_t> names{{"parentid", parentIdSlot}};
        for (std::size_t index = 0; index < readTaskElementCount; ++index)
            names.emplace(ReadTaskElementName(index), index);
        return names;
    }();
    return slotOf;
}

// The first child element of each name, as child(name) would find it, in one pass over the
// children instead of one per name; a null node for a name that is missing.
using TTaskChildren = std::array<pugi::xml_node, readTaskElementCount + 1>;

// Finds the slots of a task's children by name. Every task of a file names its children in the
// same order, so each child is first compared with the name that stood in its place in the task
// before; only a name that differs is looked up.
class TChildSlots {
public:
    TTaskChildren ChildrenOf(const pugi::xml_node& task)
    {
        TTaskChildren children;
        std::size_t place = 0;
        for (const pugi::xml_node& child : task.children()) {
            if (place == previous_.size())
                previous_.push_back({"", notRead});
            TNamed& before = previous_[place++];
            const char* name = child.name();
            if (std::strcmp(name, before.name) != 0)
                before = {name, SlotOf(name)};
            if (before.slot != notRead && !children[before.slot])
                children[before.slot] = child;
        }
        return children;
    }

private:
    static constexpr std::size_t notRead = std::size_t(-1);
    struct TNamed {
        const char* name; // in the text parsed in place, which outlives the reading
        std::size_t slot;
    };

    static std::size_t SlotOf(std::string_view name)
    {
        const std::unordered_map<std::string_view, std::size_t>& slotOf = TaskElementSlots();
        const auto slot = slotOf.find(name);
        return slot == slotOf.end() ? notRead : slot->second;
    }

    std::vector<TNamed> previous_;
};

bool IsDateForm(std::size_t index)
{
    const TElementForm form = ReadTaskElementForm(index);
    return form == TElementForm::Date || form == TElementForm::Stamp;
}

// Sets the element of the item; true when it held a date that could not be read. A missing date
// is no damage: it is today, as the format says.
bool SetElementLosingDate(TTask& item, std::size_t index, QStringView text)
{
    return !SetTaskElement(item, index, text) && IsDateForm(index) && !text.trimmed().isEmpty();
}

// The date elements of the items read, kept for a second look at the dates of a file that
// records no date forms: for each item in the order read, its element (or none) of each date slot.
class TItemDates {
public:
    void Keep(const TTaskChildren& children)
    {
        for (std::size_t slot : Slots())
            elements_.push_back(children[slot]);
    }

    TDateFormDetector::TResult FindForms() const
    {
        TDateFormDetector detector(Core().Regional(), Core().Clock().CurrentYear());
        detector.Reserve(qsizetype(elements_.size()));
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            if (ReadTaskElementForm(SlotOf(i)) == TElementForm::Stamp)
                detector.AddStamp(TextOf(elements_[i]));
            else
                detector.AddDate(TextOf(elements_[i]));
        }
        return detector.Detect();
    }

    // Sets every item's dates again in the forms given; returns those not read.
    int ReadAgain(const TRegionalSettings& forms) const
    {
        int unread = 0;
        std::size_t i = 0;
        for (TTask& item : Core().Tasks()->Items()) {
            {
                const TRegionalScope scope(forms);
                for (std::size_t slot : Slots()) {
                    unread += SetElementLosingDate(item, slot, TextOf(elements_[i])) ? 1 : 0;
                    ++i;
                }
            }
            // The outline row shows the dates it was built with.
            Core().Outline()->UpdateOutlineRow(item);
        }
        return unread;
    }

private:
    static const std::vector<std::size_t>& Slots()
    {
        static const std::vector<std::size_t> slots = [] {
            std::vector<std::size_t> dateSlots;
            for (std::size_t index = idSlot + 1; index < readTaskElementCount; ++index) {
                if (IsDateForm(index))
                    dateSlots.push_back(index);
            }
            return dateSlots;
        }();
        return slots;
    }
    static std::size_t SlotOf(std::size_t element) { return Slots()[element % Slots().size()]; }

    std::vector<pugi::xml_node> elements_;
};

// Reads one item, its dates in the forms given, and keeps its date elements when asked; returns
// how many of its dates could not be read.
int ReadItem(const pugi::xml_node& task, const TRegionalSettings& forms, TItemDates* dates,
             TChildSlots& slots, TTextBuffer& text)
{
    TTasks& tasks = *Core().Tasks();
    const TTaskChildren children = slots.ChildrenOf(task);
    // "root", text that is not an id and an id not read yet all give a top-level item.
    TTask* parent = tasks.FindByIdText(text.Of(children[parentIdSlot]));
    // The id, the first element set, comes with the item: no random id to make and replace.
    TTask& item = *tasks.Add(parent, IdFromText(text.Of(children[idSlot])));
    int unreadDates = 0;
    {
        const TRegionalScope scope(forms);
        for (std::size_t index = idSlot + 1; index < readTaskElementCount; ++index)
            unreadDates += SetElementLosingDate(item, index, text.Of(children[index])) ? 1 : 0;
    }
    if (dates)
        dates->Keep(children);
    Core().Outline()->AddItemNode(item);
    return unreadDates;
}

QString FormsText(const TRegionalSettings& forms)
{
    return forms.ShortDateForm() + u' ' + forms.LongTimeForm();
}

// The items of a file that records no date forms were read in the regional forms. Where those
// left dates unread, the dates may be written in other forms: then every date is read again in
// the forms that read the most of them. That is what finding the forms first would give, without
// a look at the dates of the files the regional forms read whole.
int ReadDatesInTheirForms(const TItemDates& dates, int unreadRegionally)
{
    const QString noForms = u"The data file records no date forms; "_qs;
    if (unreadRegionally == 0) {
        Core().Log(noForms + u"the regional forms " + FormsText(Core().Regional()) +
                   u" read all its dates");
        return 0;
    }
    const TDateFormDetector::TResult found = dates.FindForms();
    Core().Log(noForms + u"its dates are read in " + FormsText(found.forms) +
               (found.regional ? u" (the regional forms): "_qs : u": "_qs) +
               QString::number(found.texts - found.unreadable) + u" of " +
               QString::number(found.texts) + u" read");
    return found.regional ? unreadRegionally : dates.ReadAgain(found.forms);
}

} // namespace

struct TDataFileReader::TDocument {
    QByteArray content; // pugixml parses in place, so the text lives as long as the document
    pugi::xml_document xml;
    pugi::xml_node header;
    pugi::xml_node contexts;
    pugi::xml_node tasks;
    pugi::xml_node subcontexts;

    pugi::xml_node Required(const pugi::xml_node& section, const char* name) const
    {
        if (!section)
            throw TError(u"The element \"" + QString::fromLatin1(name) + u"\" is missing");
        return section;
    }

    // The forms recorded in the header; none for a file that records none.
    std::optional<TRegionalSettings> RecordedForms() const
    {
        const QString dateForm = ValueOf(header, "dateform");
        const QString timeForm = ValueOf(header, "timeform");
        if (dateForm.isEmpty() && timeForm.isEmpty())
            return std::nullopt;
        return TRegionalSettings::FromForms(dateForm, timeForm, QLocale::system(),
                                            ValueOf(header, "amdesignator"),
                                            ValueOf(header, "pmdesignator"));
    }
};

TDataFileReader::TDataFileReader(QByteArray content) : document_(std::make_unique<TDocument>())
{
    document_->content = std::move(content);
    QByteArray& buffer = document_->content;
    const pugi::xml_parse_result result = document_->xml.load_buffer_inplace(
        buffer.data(), std::size_t(buffer.size()), parseFlags, pugi::encoding_auto);
    if (!result) {
        throw TError(QString::fromUtf8(result.description()) + u" (" +
                     Position(buffer, result.offset) + u')');
    }
    const pugi::xml_node root = document_->xml.document_element();
    document_->header = root.child("header");
    document_->contexts = root.child("contexts");
    document_->tasks = root.child("tasks");
    document_->subcontexts = root.child("subcontexts");
}

TDataFileReader::~TDataFileReader() = default;

TDataFileReader::TDataFileReader(TDataFileReader&&) noexcept = default;

TDataFileReader& TDataFileReader::operator=(TDataFileReader&&) noexcept = default;

void TDataFileReader::ReadAll()
{
    ReadHeader();
    ReadContexts();
    ReadItems();
    ReadIncludedContexts();
}

void TDataFileReader::ReadHeader()
{
    if (const std::optional<int> number = IntegerOf(ValueOf(document_->header, "nextbackupno"))) {
        Core().Config()->SetNextBackupNo(*number);
        Core().Log(u"NextBackupNo set to " + QString::number(*number));
    } else {
        Core().Config()->SetNextBackupNo(1);
        Core().Log(u"Unable to get NextBackupNo from data file - set to 1"_qs);
    }
}

void TDataFileReader::ReadContexts()
{
    StepBegins(u"Reading contexts"_qs);
    const pugi::xml_node section = document_->Required(document_->contexts, "contexts");
    // The relation points at the contexts about to go.
    Core().SubContexts()->Clear();
    TContexts& contexts = *Core().Contexts();
    contexts.Reset();
    for (const pugi::xml_node& element : section.children("context")) {
        TKavContext& context = *contexts.Add();
        context.SetIdText(ValueOf(element, "id"));
        context.SetName(ValueOf(element, "name"));
        context.SetTypeText(ValueOf(element, "contexttype"));
    }
    // Where inserting each in its place would put them, in one sort.
    contexts.SortByName();
    StepEnds();
}

void TDataFileReader::ReadItems()
{
    StepBegins(u"Reading items"_qs);
    pugi::xml_node section = document_->Required(document_->tasks, "tasks");
    const TReadingMoment moment;
    Core().ClearViews();
    Core().Tasks()->Clear();
    const std::optional<TRegionalSettings> recorded = document_->RecordedForms();
    const TRegionalSettings forms = recorded.value_or(Core().Regional());
    std::optional<TItemDates> dates; // without recorded forms, for a second look
    if (!recorded)
        dates.emplace();
    unreadDates_ = 0;
    const auto taskElements = section.children("task");
    Core().Tasks()->Reserve(qsizetype(std::distance(taskElements.begin(), taskElements.end())));
    TChildSlots slots;
    TTextBuffer text;
    for (pugi::xml_node task = section.child("task"); task;) {
        const pugi::xml_node next = task.next_sibling("task");
        unreadDates_ += ReadItem(task, forms, dates ? &*dates : nullptr, slots, text);
        // The parsed elements of the items are about as large as the file itself: each goes once
        // read, and its memory makes room for the items built after it. A second look at the
        // dates needs them all.
        if (!dates)
            section.remove_child(task);
        task = next;
    }
    if (dates)
        unreadDates_ = ReadDatesInTheirForms(*dates, unreadDates_);
    StepEnds();
}

void TDataFileReader::ReadIncludedContexts()
{
    StepBegins(u"Reading included contexts"_qs);
    const pugi::xml_node section = document_->Required(document_->subcontexts, "subcontexts");
    TSubContexts& relation = *Core().SubContexts();
    relation.Clear();
    const TContexts& contexts = *Core().Contexts();
    for (const pugi::xml_node& element : section.children("subcontext")) {
        const QUuid includedId = IdFromText(ValueOf(element, "childid"));
        const QUuid includingId = IdFromText(ValueOf(element, "parentid"));
        TKavContext* including = contexts.FindById(includingId);
        TKavContext* included = contexts.FindById(includedId);
        if (including && included)
            relation.SetIncluded(*including, *included, true);
    }
    StepEnds();
}
