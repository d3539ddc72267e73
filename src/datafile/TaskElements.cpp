/*
 * Maps the fields of a stored item to and from the elements of the data file. Writing goes through
 * PutTaskElements, which hands each field in its own type to a sink; TaskElements collects the
 * fields as text, with dates in the regional forms. Reading uses the elementEntries table:
 * SetTaskElement applies an entry's lenient setter by number. SetTaskElementStrictly finds the
 * entry by name and checks the text against the entry's form (DateValueOf for dates and stamps,
 * Mismatch for the rest), and it raises TError before anything is set. Context lookups, regional
 * forms, the clock and the sibling order all come from Core().
 */
#include "datafile/TaskElements.h"

#include "app/AppCore.h"
#include "datafile/DataFileWriter.h"
#include "model/Contexts.h"
#include "model/Tasks.h"
#include "platform/Error.h"
#include "platform/Guid.h"
#include "platform/Text.h"
#include "views/OutlineTree.h"

#include <QStringList>
#include <array>
#include <optional>

namespace {

QString FlagText(bool on)
{
    return on ? u"true"_qs : u"false"_qs;
}

int RequiredIntegerOf(QStringView text)
{
    const std::optional<int> value = IntegerOf(text);
    // An empty optional means the text is not an integer; the message quotes the text, e.g. 'abc'
    // is not a valid integer value.
    if (!value)
        throw TError(u"'" + text.toString() + u"' is not a valid integer value");
    return *value;
}

// While the program runs the expanded state lives in the outline; an item that has no node (the
// views are not there) keeps the state it was read with.
bool IsExpandedInOutline(const TTask& item)
{
    const TOutlineNode* node = item.OutlineNode();
    // With no node, the flag stored on the item is used.
    return node ? node->IsExpanded() : item.Expanded();
}

// Each element the reader takes, in the order it sets them: its text form and its setter, which
// returns false when the text did not fit and the field fell back.
struct TElementEntry {
    const char* name;
    TElementForm form;
    bool (*set)(TTask& item, QStringView text);
    // Dates and stamps: the value, whichever form it was read in.
    void (*setValue)(TTask& item, TDateTime value) = nullptr;
    // Integers: the range the item editor offers.
    int minimum = 0;
    int maximum = 0;
};

bool IsFlag(QStringView text)
{
    return text == u"true" || text == u"false";
}

// A flag is true exactly for "true"; a text that is neither word did not fit.
template <void (TTask::*setFlag)(bool)> bool SetFlagText(TTask& item, QStringView text)
{
    (item.*setFlag)(text == u"true");
    // Any text other than "true" still sets the flag, to false, and returns false; "yes", for
    // example, leaves the flag false and reports that the text did not fit.
    return IsFlag(text);
}

using TForm = TElementForm;

// The order must match the number the reader passes to SetTaskElement, and the count must equal
// readTaskElementCount. The written elements parentid, parentexpanded and sortorder are absent, so
// they can be neither set nor found by name.
constexpr std::array<TElementEntry, readTaskElementCount> elementEntries = {{
    {"id", TForm::Id,
     [](TTask& item, QStringView text) {
         item.SetIdText(text);
         return true;
     }},
    {"context_id", TForm::ContextId,
     [](TTask& item, QStringView text) { return item.SetContextIdText(text); }},
    {"name", TForm::Text,
     [](TTask& item, QStringView text) {
         item.SetName(text.toString());
         return true;
     }},
    {"importance", TForm::Integer,
     [](TTask& item, QStringView text) {
         item.SetImportance(RequiredIntegerOf(text));
         return true;
     },
     nullptr, 0, 100},
    {"effort", TForm::Integer,
     [](TTask& item, QStringView text) {
         item.SetEffort(RequiredIntegerOf(text));
         return true;
     },
     nullptr, 0, 100},
    {"note", TForm::Text,
     [](TTask& item, QStringView text) {
         item.SetNote(text.toString());
         return true;
     }},
    {"tasktype", TForm::TaskType,
     [](TTask& item, QStringView text) { return item.SetTypeText(text); }},
    {"accomplishtype", TForm::AccomplishType,
     [](TTask& item, QStringView text) { return item.SetAccomplishText(text); }},
    {"checked", TForm::Flag, SetFlagText<&TTask::SetChecked>},
    {"repeattype", TForm::PeriodType,
     [](TTask& item, QStringView text) { return item.SetRepeatTypeText(text); }},
    {"repeatvalue", TForm::Integer,
     [](TTask& item, QStringView text) { return item.SetRepeatValueText(text); }, nullptr, 1, 99},
    {"nextdate", TForm::Date,
     [](TTask& item, QStringView text) { return item.SetNextDateText(text); },
     [](TTask& item, TDateTime value) { item.SetNextDate(value); }},
    {"leadtype", TForm::PeriodType,
     [](TTask& item, QStringView text) { return item.SetLeadTypeText(text); }},
    {"leadvalue", TForm::Integer,
     [](TTask& item, QStringView text) { return item.SetLeadValueText(text); }, nullptr, 0, 99},
    {"status", TForm::Status,
     [](TTask& item, QStringView text) { return item.SetStatusText(text); }},
    {"dependonprevious", TForm::Flag, SetFlagText<&TTask::SetDependOnPrevious>},
    {"created", TForm::Stamp,
     [](TTask& item, QStringView text) { return item.SetCreatedText(text); },
     [](TTask& item, TDateTime value) { item.SetCreated(value); }},
    {"lastmodified", TForm::Stamp,
     [](TTask& item, QStringView text) { return item.SetLastModifiedText(text); },
     [](TTask& item, TDateTime value) { item.SetLastModified(value); }},
    {"expanded", TForm::Flag, SetFlagText<&TTask::SetExpanded>},
}};

// The position of "id" in elementEntries; it has to change if that entry moves.
constexpr std::size_t idIndex = 0;

std::optional<std::size_t> EntryIndexOf(QStringView element)
{
    // A linear, case-sensitive search over the 19 names; an unknown name gives nullopt.
    for (std::size_t index = 0; index < elementEntries.size(); ++index) {
        if (element == QLatin1StringView(elementEntries[index].name))
            return index;
    }
    return std::nullopt;
}

// "one of A, B or C", from the enumeration's words.
template <typename T, std::size_t N>
QString OneOf(const std::array<T, N>& values, QString (*nameOf)(T))
{
    QStringList words;
    for (T value : values)
        words.append(nameOf(value));
    // Needs at least one word, since the last word is split off. For three words A, B and C this
    // gives "one of A, B or C".
    const QString last = words.takeLast();
    return u"one of " + words.join(u", ") + u" or " + last;
}

// What the text of a strictly set element must be; empty when it is that.
QString Mismatch(const TElementEntry& entry, QStringView text)
{
    switch (entry.form) {
    case TForm::Flag:
        return IsFlag(text) ? QString() : u"true or false"_qs;
    case TForm::Integer: {
        const std::optional<int> value = IntegerOf(text);
        // Uses the entry's own range: a repeatvalue of 0 gives "a whole number from 1 to 99".
        return value && *value >= entry.minimum && *value <= entry.maximum
                   ? QString()
                   : u"a whole number from " + QString::number(entry.minimum) + u" to " +
                         QString::number(entry.maximum);
    }
    case TForm::TaskType:
        return TaskTypeFromName(text) ? QString() : OneOf(AllTaskTypes, TaskTypeName);
    case TForm::AccomplishType:
        return AccomplishTypeFromName(text) ? QString()
                                            : OneOf(AllAccomplishTypes, AccomplishTypeName);
    case TForm::PeriodType:
        return PeriodTypeFromName(text) ? QString() : OneOf(AllPeriodTypes, PeriodTypeName);
    case TForm::Status:
        return TaskStatusFromName(text) ? QString() : OneOf(AllTaskStatuses, TaskStatusName);
    case TForm::ContextId: {
        const std::optional<QUuid> id = Guid::FromRegistryText(text);
        // The text must parse as an id and also name a context that exists in the registry now.
        return id && Core().Contexts()->FindById(*id) ? QString() : u"the id of a context"_qs;
    }
    // These forms give no mismatch here: ids are refused before this is called, dates and stamps
    // take the setValue path instead, and text takes any value.
    case TForm::Id:
    case TForm::Text:
    case TForm::Date:
    case TForm::Stamp:
        break;
    }
    return {};
}

[[noreturn]] void Refuse(QStringView element, QStringView text, const QString& expected)
{
    // E.g. importance: "abc" is not a whole number from 0 to 100.
    throw TError(element + u": \"" + text + u"\" is not " + expected);
}

// A date or stamp in the regional form, else in the ISO form.
std::optional<TDateTime> DateValueOf(TElementForm form, QStringView text)
{
    const TRegionalSettings& regional = Core().Regional();
    if (form == TForm::Date) {
        // The regional parser is tried first and is given the current year; ISO is the fallback
        // only when it fails.
        const std::optional<TDateTime> date =
            regional.ParseDate(text, Core().Clock().CurrentYear());
        return date ? date : DateTime::FromIsoDate(text);
    }
    const std::optional<TDateTime> stamp =
        regional.ParseDateTime(text, Core().Clock().CurrentYear());
    return stamp ? stamp : DateTime::FromIsoStamp(text);
}

QString DateFormsOf(TElementForm form)
{
    const TRegionalSettings& regional = Core().Regional();
    if (form == TForm::Date)
        return u"a date in the form " + regional.ShortDateForm() + u" or yyyy-MM-dd";
    return u"a date and time in the form " + regional.ShortDateForm() + u' ' +
           regional.LongTimeForm() + u" or yyyy-MM-dd HH:mm:ss";
}

} // namespace

const char* ReadTaskElementName(std::size_t index)
{
    // at() throws std::out_of_range for an index of 19 or more.
    return elementEntries.at(index).name;
}

TElementForm ReadTaskElementForm(std::size_t index)
{
    return elementEntries.at(index).form;
}

void PutTaskElements(const TTask& item, ITaskElementSink& sink)
{
    // A top-level item has no parent, so the text "root" is written under parentid instead of an
    // id.
    const TTask* parent = item.Parent();
    sink.Id("id", item.Id());
    if (parent)
        sink.Id("parentid", parent->Id());
    else
        sink.Text("parentid", u"root");
    sink.Id("context_id", item.ContextId());
    sink.Text("name", item.Name());
    sink.Number("importance", item.Importance());
    sink.Number("effort", item.Effort());
    sink.Text("note", item.Note());
    sink.Text("tasktype", item.TypeName());
    sink.Text("accomplishtype", item.AccomplishName());
    sink.Text("repeattype", item.RepeatTypeName());
    sink.Number("repeatvalue", item.RepeatValue());
    sink.Date("nextdate", item.NextDate());
    sink.Text("leadtype", item.LeadTypeName());
    sink.Number("leadvalue", item.LeadValue());
    sink.Text("status", item.StatusName());
    sink.DateTime("created", item.Created());
    sink.DateTime("lastmodified", item.LastModified());
    sink.Flag("checked", item.Checked());
    sink.Flag("dependonprevious", item.DependOnPrevious());
    // parentexpanded comes only from an item with a parent.
    if (parent)
        sink.Flag("parentexpanded", IsExpandedInOutline(*parent));
    sink.Flag("expanded", IsExpandedInOutline(item));
    // The position among siblings is asked of the task registry rather than stored on the item.
    sink.Number("sortorder", Core().Tasks()->IndexAmongSiblings(item));
}

QList<TTaskElement> TaskElements(const TTask& item)
{
    // Turns each typed value into the same text the lenient setters read: ids in the registry
    // form, dates and stamps in the regional forms.
    class TTextSink final : public ITaskElementSink {
    public:
        QList<TTaskElement> elements;

        void Text(const char* name, QStringView text) override
        {
            elements.append({name, text.toString()});
        }
        void Id(const char* name, const QUuid& id) override
        {
            elements.append({name, Guid::ToRegistryText(id)});
        }
        void Number(const char* name, int number) override
        {
            elements.append({name, QString::number(number)});
        }
        void Flag(const char* name, bool on) override { elements.append({name, FlagText(on)}); }
        void Date(const char* name, TDateTime value) override
        {
            elements.append({name, Core().Regional().FormatDate(value)});
        }
        void DateTime(const char* name, TDateTime value) override
        {
            elements.append({name, Core().Regional().FormatDateTime(value)});
        }
    } sink;
    PutTaskElements(item, sink);
    return std::move(sink.elements);
}

bool SetTaskElement(TTask& item, std::size_t index, QStringView text)
{
    return elementEntries.at(index).set(item, text);
}

bool IsSettableTaskElement(QStringView element)
{
    const std::optional<std::size_t> index = EntryIndexOf(element);
    // An unknown name and the id are both refused.
    return index && *index != idIndex; // the id names the item
}

bool SetTaskElementStrictly(TTask& item, QStringView element, QStringView text)
{
    const std::optional<std::size_t> index = EntryIndexOf(element);
    // The id is refused here too, so an item cannot be renamed to another item's id by this path.
    if (!index || *index == idIndex)
        throw TError(u"Not an element that can be set: " + element);
    const TElementEntry& entry = elementEntries[*index];
    // Dates and stamps skip Mismatch: the parsed value goes straight to setValue, whether the
    // regional form or the ISO form read it.
    if (entry.setValue) {
        const std::optional<TDateTime> value = DateValueOf(entry.form, text);
        if (!value)
            Refuse(element, text, DateFormsOf(entry.form));
        entry.setValue(item, *value);
        return true;
    }
    // Refuse throws before any setter runs, so a refused text leaves the item as it was.
    if (const QString expected = Mismatch(entry, text); !expected.isEmpty())
        Refuse(element, text, expected);
    // The text already passed Mismatch, so the lenient setter's result is not needed.
    entry.set(item, text);
    // Only free text can carry characters that the writer drops; every other form has already been
    // checked against its values.
    return entry.form != TForm::Text || TDataFileWriter::Holds(text);
}
